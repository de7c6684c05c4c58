// SPDX-License-Identifier: Apache-2.0
// What the dictionary needs of its window, in two parts: SearchView, what a
// search reads and fills (the search box, the mode and the result list),
// which the console's text view implements too; and View, what the window
// adds for the handlers (selection, entry pane, clipboard, notes, zoom), the
// wait for the next event and the two requests to the desktop. Both window
// layers implement View; tests use a fake.
//
// Every text crossing this interface is a GBK/GB18030 byte string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/events.hpp"

namespace dictionary {

// How long a note (View::ShowNote) stays when no key or click takes it away.
inline constexpr int32_t kNoteMilliseconds = 3000;

class SearchView {
 public:
  virtual ~SearchView() = default;

  // Result list. Items keep the order in which they were appended.
  virtual void RemoveAllItems() = 0;
  virtual void AppendItem(std::string_view text) = 0;
  // Sets the data of item index (0-based); does nothing for no such item.
  virtual void SetItemData(int32_t index, int32_t data) = 0;

  // Returns the whole text of the search box; text with no GB18030 form
  // reads as "".
  virtual std::string SearchText() = 0;
  // Returns true while the initials option is checked.
  virtual bool InitialsChecked() = 0;
};

class View : public SearchView {
 public:
  // Returns the index of the selected item, -1 when none is selected.
  virtual int32_t SelectedIndex() = 0;
  // Returns the data of item index, -1 for no such item.
  virtual int32_t ItemData(int32_t index) = 0;
  // Replaces the whole text of the entry pane.
  virtual void SetEntryText(std::string_view text) = 0;

  // Keys, copying and the text size.
  // Returns the number of items in the result list.
  virtual int32_t ItemCount() = 0;
  // Returns how many items the result list shows at once, at least 1.
  virtual int32_t ItemsPerPage() = 0;
  // Selects item index (0-based) and scrolls it into view, raising no
  // event; does nothing for no such item.
  virtual void SelectItem(int32_t index) = 0;
  // Replaces the whole text of the search box, raising no event.
  virtual void SetSearchText(std::string_view text) = 0;
  // Puts text on the desktop's clipboard.
  virtual void CopyText(std::string_view text) = 0;
  // Shows text as a short note by the entry pane, which a screen reader
  // says too, leaving the focus where it is; the note goes after
  // kNoteMilliseconds or at the next key or click.
  virtual void ShowNote(std::string_view text) = 0;
  // Returns the window's zoom, in percent.
  virtual int32_t TextZoom() = 0;
  // Shows the whole window at zoom percent (its layout, fonts and banner;
  // text_zoom.hpp), or at the largest zoom below it that fits the screen's
  // work area, keeps it inside that area, and keeps the zoom shown for the
  // user's next run.
  virtual void SetTextZoom(int32_t percent) = 0;

  // Blocks until the window raises an event and returns it.
  virtual Event WaitEvent() = 0;
  // Asks the desktop to open url with its default handler; failures are
  // ignored.
  virtual void OpenUrl(std::string_view url) = 0;
  // Closes the main window for good.
  virtual void CloseWindow() = 0;
};

}  // namespace dictionary
