// SPDX-License-Identifier: Apache-2.0
// The site link: a STATIC control whose window procedure is replaced by one
// that paints the text itself (black, or the hover colour while the pointer
// is over it), shows the hand pointer, tracks hovering by capturing the
// mouse, and reports a left-button release over it to its parent as a
// WM_COMMAND with notification code 0.
#pragma once

#include <windows.h>

namespace dictionary {

inline constexpr COLORREF kSiteLinkHoverColor = RGB(151, 125, 181);

// Creates the link as a child of parent with the given identifier, place and
// text, and shows it; nullptr when it cannot be created.
HWND CreateSiteLink(HWND parent, int id, int x, int y, int width, int height, const wchar_t* text);

// Returns true while the pointer hovers over link.
bool SiteLinkHovered(HWND link);

}  // namespace dictionary
