// SPDX-License-Identifier: Apache-2.0
// Where the user's text zoom is kept between runs: the setting zoom in the
// user's settings file (settings.vrn in the user's data folder, beside the
// favourites and the history), the same on every system.
#pragma once

#include <cstdint>

namespace dictionary {

// The settings file in the user's data folder.
inline constexpr const char* kSettingsFile = "settings.vrn";

// Returns the zoom last saved, in percent; 0 when none was saved or it
// cannot be read.
int32_t LoadTextZoom();

// Saves percent as the user's zoom; a failure leaves the old value and is
// not reported (the zoom shown is unaffected).
void SaveTextZoom(int32_t percent);

}  // namespace dictionary
