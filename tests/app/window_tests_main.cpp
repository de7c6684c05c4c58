// SPDX-License-Identifier: Apache-2.0
// Runs the window tests inside one QApplication, offscreen unless another
// Qt platform is asked for, with Qt's Chinese texts installed as the program
// installs them. Offscreen there are two screens (offscreen_screens.json): a
// wide one of 1280 x 800, the primary, and a small one of 800 x 600. The
// user's settings go to a folder of the run's own, left empty at the start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "qt_translation.hpp"

int main(int argc, char** argv) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + CHENGYU_OFFSCREEN_SCREENS);
  }
  const QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", settings.path().toLocal8Bit());
  QApplication application(argc, argv);
  dictionary::InstallQtTranslation();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
