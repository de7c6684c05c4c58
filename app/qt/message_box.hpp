// SPDX-License-Identifier: Apache-2.0
// Engine messages shown to the user as modal Qt message boxes.
#pragma once

#include "recorddb/recorddb.hpp"

namespace dictionary {

// Shows message in a modal box owned by no window, with its title and text,
// an OK button and the error icon when asked for (no icon otherwise);
// returns when the user closes it.
void ShowMessageBox(const DbMessage& message);

}  // namespace dictionary
