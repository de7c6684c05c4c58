// SPDX-License-Identifier: Apache-2.0
// A shown, active main window over the tiny dictionary, opened as the
// program opens it, and a way to run the events it has queued through the
// dictionary's handlers.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "app/event_loop.hpp"
#include "banner.hpp"
#include "dictionary_data.hpp"
#include "interface_font.hpp"
#include "main_window.hpp"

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

// The window with its search box, result list and entry pane at hand, and
// keys typed into them as a user types them.
class WindowControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    searchBox = static_cast<QLineEdit*>(Control(dictionary::kSearchBox));
    list = static_cast<QAbstractItemView*>(Control(dictionary::kResultList));
    pane = static_cast<QPlainTextEdit*>(Control(dictionary::kEntryPane));
  }

  // Types text into the search box and handles what follows.
  void Type(const char* text) {
    searchBox->setFocus();
    QTest::keyClicks(searchBox, text);
    HandleEvents();
  }

  // Presses key on widget and handles what follows, the focus that a control
  // takes once it is reported included.
  void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
    QApplication::processEvents();
    HandleEvents();
  }

  QLineEdit* searchBox = nullptr;
  QAbstractItemView* list = nullptr;
  QPlainTextEdit* pane = nullptr;
};

}  // namespace dictionary_testing
