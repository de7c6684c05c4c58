// SPDX-License-Identifier: Apache-2.0
// Rows are filled by the companion; filling raises no selection event. As
// on Windows, the window has a fixed size and a minimise and a close button
// but no maximise button, and each list is named after its tab for screen
// readers.
#include "lists_window.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/companion_texts.hpp"
#include "app/companion_view.hpp"
#include "focus_heard_first.hpp"
#include "gbk_text.hpp"
#include "key_press.hpp"

namespace dictionary {

using namespace companion_texts;

ListsWindow::ListsWindow(QWidget* parent, const QFont& font, std::function<void(const Event&)> queue)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      queue_(std::move(queue)) {
  setWindowTitle(FromGbk(kListsTitle));
  setFont(font);
  tabs_ = new QTabWidget(this);
  const char* names[2] = {kFavouritesTabText, kHistoryTabText};
  for (int32_t tab : {kFavouritesTab, kHistoryTab}) {
    QListWidget* list = new QListWidget(tabs_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAccessibleName(FromGbk(names[tab]));
    list->installEventFilter(this);
    new FocusHeardFirst(list);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!filling_ && row >= 0) queue_(CompanionEvent(kListRowChosen));
    });
    tabs_->addTab(list, FromGbk(names[tab]));
    lists_[tab] = list;
  }
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    clearButton_->setVisible(Tab() == kHistoryTab);
    queue_(CompanionEvent(kListTabChanged));
  });
  exportButton_ = new QPushButton(FromGbk(kExportButton), this);
  clearButton_ = new QPushButton(FromGbk(kClearHistoryButton), this);
  exportButton_->setAutoDefault(false);
  clearButton_->setAutoDefault(false);
  connect(exportButton_, &QPushButton::clicked, this, [this] { queue_(CompanionEvent(kExportToAnki)); });
  connect(clearButton_, &QPushButton::clicked, this, [this] { queue_(CompanionEvent(kClearHistory)); });
  // The history's button stands on the history's tab only.
  clearButton_->setVisible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(exportButton_);
  buttons->addStretch();
  buttons->addWidget(clearButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
  setFixedSize(280, 340);
  // The companion's keys work here as in the main window.
  AddShortcuts(this, ListsWindowKeys(), queue_);
}

int32_t ListsWindow::Tab() const { return tabs_->currentIndex() == 1 ? kHistoryTab : kFavouritesTab; }

void ListsWindow::SetRows(int32_t tab, const std::vector<std::string>& rows) {
  QListWidget* list = List(tab);
  if (list == nullptr) return;
  // Must be set before clear() and stay set until the current row is reset, as both can emit
  // currentRowChanged.
  filling_ = true;
  list->clear();
  for (const std::string& row : rows) list->addItem(FromGbk(row));
  list->setCurrentRow(-1);
  filling_ = false;
}

// Goes by the selection and not by the current row, since a list can have a current row that is
// not selected.
int32_t ListsWindow::SelectedRow() const {
  const QListWidget* list = lists_[Tab()];
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

// A tab that is neither constant yields nullptr, which makes SetRows do nothing.
QListWidget* ListsWindow::List(int32_t tab) const {
  return tab == kFavouritesTab || tab == kHistoryTab ? lists_[tab] : nullptr;
}

void ListsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool ListsWindow::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<Event> key =
      event->type() == QEvent::KeyPress ? ListsRowKeyEvent(PressOf(static_cast<QKeyEvent*>(event))) : std::nullopt;
  if (key) {
    // The row a screen reader said on entering the list is current but not
    // yet selected: Delete takes it.
    auto* list = static_cast<QListWidget*>(watched);
    if (list->selectedItems().isEmpty() && list->currentRow() >= 0) {
      list->setCurrentRow(list->currentRow(), QItemSelectionModel::ClearAndSelect);
    }
    queue_(*key);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace dictionary
