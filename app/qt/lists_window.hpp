// SPDX-License-Identifier: Apache-2.0
// The lists window (生词本): two tabs, 生词本 and 历史, each a list of
// idioms with their pinyin, and the buttons 导出到 Anki… and 清空历史. It is
// not modal. It only shows rows and raises the companion's events; Esc
// closes it.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/events.hpp"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace dictionary {

class ListsWindow : public QWidget {
  Q_OBJECT

 public:
  // A window owned by parent (shown on its own), with font, that hands each
  // event it raises to queue.
  ListsWindow(QWidget* parent, const QFont& font, std::function<void(const Event&)> queue);

  // Returns the tab shown: kFavouritesTab or kHistoryTab.
  int32_t Tab() const;
  // Replaces the rows (GBK) of tab's list; none is selected after.
  void SetRows(int32_t tab, const std::vector<std::string>& rows);
  // Returns the selected row of the tab shown, -1 for none.
  int32_t SelectedRow() const;
  // The list of tab, for tests.
  QListWidget* List(int32_t tab) const;
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* ExportButton() const { return exportButton_; }
  QPushButton* ClearButton() const { return clearButton_; }

 protected:
  // Esc, unless a control takes it, closes the window.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const Event&)> queue_;
  QTabWidget* tabs_;
  QListWidget* lists_[2];
  QPushButton* exportButton_;
  QPushButton* clearButton_;
  bool filling_ = false;
};

}  // namespace dictionary
