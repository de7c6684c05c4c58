// SPDX-License-Identifier: Apache-2.0
// The folders a program starts from: its own, the working folder, and the
// one where the installed dictionary keeps its database. Each is spelt as
// the engine spells file names (native_names.hpp).
#pragma once

#include <string>

namespace paths {

// Returns the folder that holds the running program; "" when the system
// cannot tell.
std::string ProgramFolder();

// Returns the current working folder; "." when it cannot be read or has no
// spelling of the engine's.
std::string WorkingFolder();

// Returns the folder where the installed dictionary keeps data.vrn: on
// Windows the program's own folder (the installer and the ZIP put it beside
// the program), elsewhere CHENGYU_DATA_DIR_FROM_PROGRAM from the program's
// folder (share/chengyu beside bin/, in an install and in a build folder);
// "" when the program's folder is unknown.
std::string InstalledDataFolder();

}  // namespace paths
