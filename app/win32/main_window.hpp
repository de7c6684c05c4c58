// SPDX-License-Identifier: Apache-2.0
// The dictionary's main window on Win32: the window and its ten controls
// with their fixed identifiers, places, styles, texts and creation order,
// laid out at the dots per inch of the monitor that shows it; the messages
// they send become queued events, and the View operations act on the
// controls through their wide messages. The search box passes the keys that
// move through the hits on as events; the whole window is laid out at the
// user's zoom of its monitor's dpi; controls with no text of their own answer
// screen readers with a name.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/companion_view.hpp"
#include "app/events.hpp"
#include "app/no_hits_hint.hpp"
#include "app/view.hpp"
#include "app/wheel_zoom.hpp"
#include "app/window_placement.hpp"

namespace dictionary {

class ListsWindow;

class MainWindow : public View, public CompanionView {
 public:
  // Creates and shows the window and its controls, laid out at its
  // monitor's dots per inch and kept inside that monitor's work area; font
  // goes to controls 0 to 8 and the banner shows banner when both were made
  // for that dpi (resourcesDpi), else the window makes its own. Handle() is
  // nullptr when the window cannot be created.
  MainWindow(HINSTANCE instance, HFONT font, HBITMAP banner, int32_t resourcesDpi);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }
  // The dots per inch of the window's monitor (the zoom aside).
  int32_t Dpi() const { return dpi_; }

  // View.
  void RemoveAllItems() override;
  void AppendItem(std::string_view text) override;
  void SetItemData(int32_t index, int32_t data) override;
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
  ListsWindow* Lists() const { return lists_.get(); }
  // The note of the last action while it is shown, else nullptr.
  HWND ShownNote() const { return note_ != nullptr && IsWindowVisible(note_) ? note_ : nullptr; }
  // Adds the items appended since the last call to the result list box, in
  // one batch, and lets it draw again; done before each wait for an event.
  void PublishItems();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK EntryPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK ResultListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK SearchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
  void CreateControls(HINSTANCE instance);
  // Gives the controls that show no text of their own names for screen
  // readers, and the link its role and address.
  void NameControls();
  // Queues the text size requests of a turn of the wheel with Ctrl held
  // over the window; returns whether message was one.
  bool ZoomByWheel(const MSG& message);
  // The dots per inch the controls are laid out at: the monitor's at the
  // window's zoom.
  int32_t LayoutDpi() const;
  // The work area of the monitor that holds the window (ofWindow), or of
  // the one at kWindowCorner; nullopt when the system does not tell.
  std::optional<ScreenArea> WorkArea(bool ofWindow) const;
  // Returns percent, or the largest zoom below it at which the window fits
  // its monitor's work area (FittingZoom).
  int32_t FitZoom(int32_t percent) const;
  // Draws the empty list's hint over its painted background.
  void DrawEmptyHint(HWND list);
  HWND Control(int32_t control) const;
  // Queues event; one that arrives while another thread's message is being
  // handled also wakes the loop, which would otherwise wait on.
  void Queue(const Event& event);
  // Lays the window out at monitor dpi and the zoom: the font and banner for
  // the zoomed dpi, every control's rectangle, and the outer size for the
  // client area; returns that size.
  SIZE ApplyDpi(int32_t dpi);
  // The outer size of the window whose client area is the layout's at
  // monitor dpi and the zoom.
  SIZE OuterSize(int32_t dpi) const;
  // Resizes the window until its client area is the layout's at its dpi;
  // returns the outer size.
  SIZE FitClientArea();
  // Moves the window to the corner of kWindowCorner's monitor's work area.
  void Place(SIZE outer);
  // Measures every item of the result list again, with its font, and sets
  // its horizontal extent to the widest.
  void MeasureItems();
  // Widens widestItem_ to text's width, or to a bound of it that fits the
  // list when there is one, which spares the measuring.
  void MeasureIfWide(const std::wstring& text);
  // The width of text in the result list's font.
  int TextWidth(const std::wstring& text);
  // Sets the list's horizontal extent to the widest item measured.
  void SetExtent();
  // Stops the list's drawing until the next PublishItems.
  void FreezeList();
  // The number of items in the list box, not counting those still pending:
  // kept here, as asking the list box costs a message an item under Wine.
  int32_t ListedCount() const;
  // Turns the window's keys (key_map.hpp) into their events: all of them in
  // this window, the companion's in the lists window too; true when message
  // was one of them.
  bool TakeWindowKey(const MSG& message);
  // The keys of the result list and the entry pane (key_map.hpp,
  // entry_pane_edit.hpp): the list's become their events, the pane's its
  // editing commands; true when message was one of them.
  bool TakeControlKey(const MSG& message);
  // Does the entry pane's editing command (EditCommand) on the pane.
  void EditEntryPane(int32_t command);
  // The keys that move between the panes (PaneKeyMove): to the entry pane,
  // at its start, or from it back to where F6 came from (the search box
  // when it was reached otherwise). Returns whether message was one.
  bool TakePaneKey(const MSG& message);
  // Hides the note, if one is shown.
  void HideNote();

  // The message that PostListsDone posts, from the lists' thread.
  static constexpr UINT kListsDoneMessage = WM_APP + 1;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  // The window that PostListsDone posts to: set once when it is made, so
  // that the lists' thread reads it safely (window_ goes at WM_DESTROY).
  HWND listsDoneTarget_ = nullptr;
  HWND resultList_ = nullptr;
  HFONT font_ = nullptr;
  HBITMAP banner_ = nullptr;
  int32_t resourcesDpi_;
  int32_t dpi_ = 96;
  HFONT ownFont_ = nullptr;
  int32_t zoom_ = 100;
  WheelZoom wheelZoom_;
  bool settingSearchText_ = false;
  NoHitsHint noHitsHint_;
  HWND note_ = nullptr;
  HWND paneOrigin_ = nullptr;  // where F6 took the focus to the entry pane from
  HBITMAP ownBanner_ = nullptr;
  HDC measuring_ = nullptr;
  // While measuring_ is held: the widest character of the list's font, and
  // the room for an item's text beside a vertical scroll bar.
  int widestCharacter_ = 0;
  int textRoom_ = 0;
  int widestItem_ = 0;
  bool listFrozen_ = false;
  // Items appended and not yet in the list box: its items follow them.
  struct PendingItem {
    std::wstring text;
    int32_t data;
  };
  std::vector<PendingItem> pending_;
  int32_t listed_ = 0;  // items in the list box
  size_t pendingBytes_ = 0;
  bool pressedOnItem_ = false;
  std::deque<Event> events_;
  // The companion's side.
  POINT menuPosition_ = {0, 0};  // where the last right click asked for a menu (screen)
  int32_t readTimerNumber_ = 0;
  std::unique_ptr<ListsWindow> lists_;
};

}  // namespace dictionary
