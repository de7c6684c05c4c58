// SPDX-License-Identifier: Apache-2.0
// Names for screen readers on Win32 (Microsoft Active Accessibility). A
// control whose standard accessible object has no name of its own (an
// edit, a list box, a picture) answers WM_GETOBJECT with that standard
// object wrapped under the name, description, role and value given here;
// everything else (state, location, actions) stays the standard object's,
// and so do its children, whose names may be given too.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace dictionary {

struct AccessibleText {
  std::wstring name;
  std::wstring description;  // "" leaves the standard one
  std::wstring value;        // "" leaves the standard one
  LONG role = 0;             // 0 leaves the standard one
  // The name of child number child (1 for the first item of a list), ""
  // for the standard one; none leaves every child's name standard. It may
  // be called after the control is gone, and must then answer "".
  std::function<std::wstring(LONG child)> childName;
};

// Makes control answer screen readers with text from now on, until it is
// destroyed. Returns false when control cannot hold them or be subclassed.
bool GiveAccessibleText(HWND control, AccessibleText text);

// Makes control, given text by GiveAccessibleText, answer description from
// now on ("" for the standard one), and tells screen readers when it changed.
void SetAccessibleDescription(HWND control, const std::wstring& description);

}  // namespace dictionary
