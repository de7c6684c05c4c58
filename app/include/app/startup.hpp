// SPDX-License-Identifier: Apache-2.0
// Start-up of the dictionary: the steps before the event loop, in their
// fixed order, over a Platform that the window layer provides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/companion_view.hpp"
#include "app/view.hpp"
#include "recorddb/recorddb.hpp"

namespace dictionary {

// What start-up needs of the window system.
class Platform {
 public:
  virtual ~Platform() = default;
  // Shows an engine message as a modal box; returns when it is closed.
  virtual void ShowMessage(const DbMessage& message) = 0;
  // Makes the interface font used by the window's controls.
  virtual void MakeInterfaceFont() = 0;
  // Makes the banner image from the picture carried in the program.
  virtual void MakeBanner() = 0;
  // Builds and shows the main window; nullptr when it cannot be created.
  virtual View* OpenMainWindow() = 0;
  // Returns the companion's side of the window that OpenMainWindow built.
  virtual CompanionView* CompanionWindow() = 0;
  // Returns the folder where the installed dictionary keeps its data.vrn,
  // looked in when the working directory has none (on Windows the folder
  // that holds the program); "" for none (paths::InstalledDataFolder).
  virtual std::string InstalledDataDirectory();
  // Returns fileName, spelt as the system spells file names, as GBK text
  // for a message.
  virtual std::string FileNameText(std::string_view fileName) = 0;
};

// Returns the database file in directory: directory, the system's path
// separator ('\\' on Windows, '/' elsewhere) unless it ends in one, and
// "data.vrn".
std::string DatabasePath(std::string_view directory);

// Returns the database file to open: data.vrn in workingDirectory when
// anything of that name is there, else the one in dataDirectory when that is
// there, else the (missing) one in workingDirectory.
std::string ChooseDatabase(std::string_view workingDirectory, std::string_view dataDirectory);

// Returns the folders that ChooseDatabase looks in, to name when neither
// holds data.vrn: workingDirectory, then dataDirectory unless it is empty or
// the same folder.
std::vector<std::string> DatabaseFolders(const std::string& workingDirectory, const std::string& dataDirectory);

// Opens fileName with the empty password, engine messages going to the
// platform from here on. When the engine fails for a cause it shows no
// message of its own for (an empty, unreadable or not regular file, a read
// error), shows that the file could not be read, naming it and the cause in
// Chinese (recorddb/cause_words.hpp). When nothing is
// at fileName, the engine's missing-file message gets a line naming the
// folders looked in (lookedIn, as the system spells file names) and one with
// the recorddb command that makes data.vrn in the last of them.
// Returns DbOpen's result.
int32_t OpenDictionary(Platform& platform, const std::string& fileName,
                       const std::vector<std::string>& lookedIn = {});

// Makes the font, opens the database (OpenDictionary on ChooseDatabase over
// the working directory and the installed data folder, both named when
// neither holds one; the outcome shown only through messages), makes the banner, opens the window and runs the event
// loop with the learner's companion on the user's data folder. A non-empty
// searchText (GBK) is put into the search box and searched first, by meaning
// when it holds Chinese characters (any byte of 0x80 or more), else by
// initials. Returns
// the exit status: 0 when the user ends the program, 1 after a sentence on
// stderr when the window cannot be created.
int RunDictionary(Platform& platform, std::string_view searchText = "");

}  // namespace dictionary
