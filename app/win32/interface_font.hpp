// SPDX-License-Identifier: Apache-2.0
// The interface font on Win32: Verdana, 8 points, normal weight, made for
// the dots per inch of the monitor that shows the window.
#pragma once

#include <windows.h>

#include <cstdint>

namespace dictionary {

// Returns a new interface font whose height is 8 points at dotsPerInch
// (-11 pixels at 96); nullptr when it cannot be made. The caller deletes it.
HFONT CreateInterfaceFont(int32_t dotsPerInch);

}  // namespace dictionary
