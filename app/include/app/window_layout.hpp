// SPDX-License-Identifier: Apache-2.0
// The main window's layout at 96 dots per inch: the client area and every
// control's rectangle in the window's creation order. Both window layers
// read it; the Win32 layer scales it to the monitor's dots per inch, Qt
// leaves that to its device pixel ratio.
#pragma once

#include <cstdint>

#include "app/events.hpp"
#include "app/mul_div.hpp"

namespace dictionary {

struct LayoutRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct ControlPlace {
  Control control;
  LayoutRect rect;
};

// The dots per inch at which the layout is given.
inline constexpr int32_t kLayoutDotsPerInch = 96;

inline constexpr int32_t kClientWidth = 350;
inline constexpr int32_t kClientHeight = 263;

// Every control, in creation order (which is also the stacking and Tab order).
inline constexpr ControlPlace kControlPlaces[] = {
    {kBanner, {0, 0, 350, 37}},          {kEntryPane, {151, 39, 198, 197}},   {kSearchFrame, {2, 33, 147, 203}},
    {kExitButton, {269, 240, 80, 20}},   {kSearchBox, {35, 62, 111, 18}},     {kSearchLabel, {4, 64, 27, 18}},
    {kInitialsOption, {4, 43, 66, 18}},  {kMeaningOption, {76, 43, 66, 18}},  {kResultList, {5, 86, 141, 147}},
    {kSiteLink, {40, 242, 140, 20}},
};

// Returns the rectangle of control at 96 dots per inch; an empty one for a
// number that names no control.
constexpr LayoutRect PlaceOf(int32_t control) {
  for (const ControlPlace& place : kControlPlaces) {
    if (place.control == control) return place.rect;
  }
  return LayoutRect{};
}

// Returns a length of the layout at dotsPerInch.
inline int32_t ScaleToDpi(int32_t length, int32_t dotsPerInch) {
  return MulDiv(length, dotsPerInch, kLayoutDotsPerInch);
}

// Returns rect at dotsPerInch: each edge scaled, so that neighbours that
// touch at 96 dots per inch still touch.
inline LayoutRect ScaleToDpi(const LayoutRect& rect, int32_t dotsPerInch) {
  const int32_t left = ScaleToDpi(rect.x, dotsPerInch);
  const int32_t top = ScaleToDpi(rect.y, dotsPerInch);
  return LayoutRect{left, top, ScaleToDpi(rect.x + rect.width, dotsPerInch) - left,
                    ScaleToDpi(rect.y + rect.height, dotsPerInch) - top};
}

}  // namespace dictionary
