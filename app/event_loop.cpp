// SPDX-License-Identifier: Apache-2.0
// Dispatch of window events to the handlers, by control number and, for the
// search box and the result list, by event type: only a text change by the
// user searches, and the keys that the box passes on move through the hits.
#include "app/event_loop.hpp"

#include "app/entry.hpp"
#include "app/search.hpp"
#include "app/text_zoom.hpp"
#include "config/version.hpp"
#include "hit_keys.hpp"

namespace dictionary {

namespace {

bool HandleControlEvent(View& view, int32_t control, int32_t type) {
  switch (control) {
    case kExitButton:
      return false;
    case kSearchBox:
      if (type == kTextChanged) RunSearch(view);
      if (type >= kNextHit && type <= kShowHit) MoveThroughHits(view, type);
      if (type == kClearSearch) ClearSearch(view);
      break;
    case kInitialsOption:
    case kMeaningOption:
      RunSearch(view);
      break;
    case kResultList: {
      if (type == kCopyItem) {
        CopySelectedIdiom(view);
        break;
      }
      const int32_t selected = view.SelectedIndex();
      if (selected != -1) ShowEntry(view, view.ItemData(selected));
      break;
    }
    case kSiteLink:
      view.OpenUrl(SiteAddress());
      break;
    case kTextSize:
      ZoomText(view, type);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

std::string_view SiteAddress() { return CHENGYU_SITE_URL; }

bool HandleEvent(View& view, const Event& event) {
  switch (event.kind) {
    case kControlEvent:
      return HandleControlEvent(view, event.control, event.type);
    case kCloseRequest:
      view.CloseWindow();
      return false;
    default:
      return true;
  }
}

int RunEventLoop(View& view, Companion* companion, CompanionView* window) {
  for (;;) {
    const Event event = view.WaitEvent();
    const bool goOn = HandleEvent(view, event);
    if (companion != nullptr && window != nullptr) companion->Handle(view, *window, event);
    if (!goOn) return 0;
  }
}

}  // namespace dictionary
