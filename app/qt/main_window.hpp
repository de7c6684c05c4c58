// SPDX-License-Identifier: Apache-2.0
// The dictionary's main window: it builds the controls with their fixed
// numbers, places, texts and states, turns what the user does to them into
// queued events, and serves the View operations on them.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <deque>

#include "app/companion_view.hpp"
#include "app/events.hpp"
#include "app/no_hits_hint.hpp"
#include "app/view.hpp"
#include "app/wheel_zoom.hpp"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWheelEvent;

namespace dictionary {

class ActionNote;
class ListsWindow;
class ResultList;
class ResultModel;
class SiteLink;

class MainWindow : public QWidget, public View, public CompanionView {
  Q_OBJECT

 public:
  // Builds the window and its controls; font goes to controls 0 to 8, the
  // banner shows banner. The window is not shown yet.
  MainWindow(const QFont& font, const QImage& banner);
  ~MainWindow() override;

  // Moves the window, if it must, so that its frame lies whole inside the
  // available area of the screen that holds it (WindowCorner), at a smaller
  // zoom if it fits there at its own no more.
  void KeepOnScreen();
  // Returns the control with number control (0 to 9), nullptr for none.
  QWidget* Control(int32_t control) const;
  // Returns true when an event waits to be taken by WaitEvent.
  bool HasEvent() const;
  // Shows the result list every item appended so far.
  void PublishItems();

  // View.
  void RemoveAllItems() override;
  void AppendItem(std::string_view text) override;
  void SetItemData(int32_t index, int32_t record) override;
  int32_t SelectedIndex() override;
  int32_t ItemData(int32_t index) override;
  std::string SearchText() override;
  void SetEntryText(std::string_view text) override;
  bool InitialsChecked() override;
  int32_t ItemCount() override;
  int32_t ItemsPerPage() override;
  void SelectItem(int32_t index) override;
  void SetSearchText(std::string_view text) override;
  void CopyText(std::string_view text) override;
  void ShowNote(std::string_view text) override;
  int32_t TextZoom() override;
  void SetTextZoom(int32_t percent) override;
  Event WaitEvent() override;
  void OpenUrl(std::string_view url) override;
  void CloseWindow() override;

  // CompanionView.
  void SetSearchMode(bool initials) override;
  void SetShownFavourite(bool favourite) override;
  void ShowContextMenu(int32_t control, const std::vector<MenuItem>& items) override;
  EditState EntryPaneEditState() override;
  void OpenListsWindow() override;
  int32_t ListTab() override;
  void SetListRows(int32_t tab, const std::vector<std::string>& rows) override;
  int32_t SelectedListRow() override;
  ExportChoice AskExportFile(std::string_view suggested) override;
  void ShowNotice(std::string_view title, std::string_view text) override;
  bool Confirm(std::string_view title, std::string_view text, std::string_view yes) override;
  void StartReadTimer(int32_t milliseconds, int32_t number) override;
  void PostListsDone() override;

  // The lists window, nullptr until it is first opened.
  ListsWindow* Lists() const { return lists_; }
  // The right-click menu while it is shown, else nullptr.
  QMenu* ShownMenu() const { return shownMenu_; }
  // The read timer, for tests.
  QTimer* ReadTimer() const { return readTimer_; }
  // The note of the last action, nullptr until the first.
  ActionNote* Note() const { return note_; }

 protected:
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // F6 and Shift+F6 that no control took.
  void keyPressEvent(QKeyEvent* event) override;
  // Queues kListsDone for the event that PostListsDone posted.
  void customEvent(QEvent* event) override;

 private:
  void Queue(const Event& event);
  // Queues the event of a key that the search box passes on; returns
  // whether key is one.
  bool SearchBoxKey(const QKeyEvent* key);
  // Does the entry pane's editing command (EditCommand) on the pane.
  void EditEntryPane(int32_t command);
  // Queues zoom requests for a turn of the wheel with Ctrl held; returns
  // whether the wheel zooms.
  bool ZoomByWheel(const QWheelEvent* wheel);
  // Lays the whole window out at zoom percent: its size, every control's
  // rectangle and font, and the banner.
  void ShowZoom(int32_t percent);
  void ShowBanner(int32_t percent);
  // Returns percent, or the largest zoom below it at which the window fits
  // its screen's available area (FittingZoom).
  int32_t FitZoom(int32_t percent) const;
  // F6 and Shift+F6: moves the focus to the entry pane, at its start, from
  // wherever it is, or from the entry pane back to where it came from.
  void SwitchPane();
  // Moves the focus from the entry pane back to where F6 took it from, the
  // search box when that was no control.
  void LeaveEntryPane();

  QFont font_;
  QImage bannerImage_;
  int32_t zoom_ = 0;
  WheelZoom wheelZoom_;
  std::deque<Event> events_;
  bool closing_ = false;
  QLabel* banner_;
  QPlainTextEdit* entryPane_;
  QWidget* searchFrame_;
  QPushButton* exitButton_;
  QLineEdit* searchBox_;
  QLabel* searchLabel_;
  QRadioButton* initialsOption_;
  QRadioButton* meaningOption_;
  ResultModel* results_;
  ResultList* resultList_;
  SiteLink* siteLink_;
  ActionNote* note_ = nullptr;
  NoHitsHint noHitsHint_;
  QWidget* paneOrigin_ = nullptr;  // where F6 took the focus to the entry pane from

  // The companion's side.
  QPoint menuPosition_;  // where the last right click asked for a menu (global)
  QMenu* shownMenu_ = nullptr;
  QTimer* readTimer_;
  int32_t readTimerNumber_ = 0;
  ListsWindow* lists_ = nullptr;
};

}  // namespace dictionary
