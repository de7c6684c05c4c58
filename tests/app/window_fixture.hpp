// SPDX-License-Identifier: Apache-2.0
// A shown, active main window over the tiny dictionary, opened as the
// program opens it, and a way to run the events it has queued through the
// dictionary's handlers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/event_loop.hpp"
#include "app/qt/banner.hpp"
#include "app/qt/interface_font.hpp"
#include "app/qt/main_window.hpp"
#include "tests/app/dictionary_data.hpp"

namespace dictionary_testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDictionary();
    window = std::make_unique<dictionary::MainWindow>(dictionary::InterfaceFont(), dictionary::LoadBanner());
    window->show();
    window->KeepOnScreen();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Takes every queued event and returns them.
  std::vector<dictionary::Event> TakeEvents() {
    std::vector<dictionary::Event> events;
    while (window->HasEvent()) events.push_back(window->WaitEvent());
    return events;
  }

  // Handles every queued event as the program would, then shows the items.
  void HandleEvents() {
    while (window->HasEvent()) dictionary::HandleEvent(*window, window->WaitEvent());
    window->PublishItems();
  }

  QWidget* Control(int32_t control) const { return window->Control(control); }

  std::unique_ptr<dictionary::MainWindow> window;
};

}  // namespace dictionary_testing
