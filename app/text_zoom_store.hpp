// SPDX-License-Identifier: Apache-2.0
// Where the user's text zoom is kept between runs: the system's own place
// for a program's settings (QSettings' file under the XDG configuration
// folder on Linux, HKEY_CURRENT_USER\Software\Chengyu on Windows). Each
// window layer defines these two functions for its system.
#pragma once

#include <cstdint>

namespace dictionary {

// Returns the zoom last saved, in percent; 0 when none was saved or it
// cannot be read.
int32_t LoadTextZoom();

// Saves percent as the user's zoom; a failure leaves the old value and is
// not reported (the zoom shown is unaffected).
void SaveTextZoom(int32_t percent);

}  // namespace dictionary
