// SPDX-License-Identifier: Apache-2.0
// The interface font of the window's controls: Verdana, 8 points, normal
// weight, its pixel size scaled to the screen's logical dots per inch.
#pragma once

#include <QFont>

namespace dictionary {

// Returns the interface font for the primary screen: pixel size
// MulDiv(8, logical dots per inch vertically, 72). Where Verdana is missing
// or lacks a character, Qt's font fallback draws it.
QFont InterfaceFont();

}  // namespace dictionary
