// Start-up of the dictionary: the steps before the event loop, in their
// fixed order, over a Platform that the window layer provides.
#pragma once

#include <string>
#include <string_view>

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
  // Returns the current working directory as the engine spells file names;
  // "." when it cannot be read.
  virtual std::string WorkingDirectory();
};

// Returns the database file in directory: directory, the system's path
// separator ('\\' on Windows, '/' elsewhere) unless it ends in one, and
// "data.vrn".
std::string DatabasePath(std::string_view directory);

// Routes engine messages to the platform, makes the font, opens the database
// in the current working directory with the empty password (the outcome
// shown only through its messages), makes the banner, opens the window and
// runs the event loop. Returns the exit status: 0 when the user ends the
// program, 1 after a sentence on stderr when the window cannot be created.
int RunDictionary(Platform& platform);

}  // namespace dictionary
