// SPDX-License-Identifier: Apache-2.0
// CreateFontW with the pixel height MulDiv(8, dots per inch, 72), negated
// so that it names the character height, not the cell height.
#include "interface_font.hpp"

#include "app/mul_div.hpp"

namespace dictionary {

HFONT CreateInterfaceFont(int32_t dotsPerInch) {
  return CreateFontW(-PointsToPixels(8, dotsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Verdana");
}

}  // namespace dictionary
