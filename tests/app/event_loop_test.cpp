// SPDX-License-Identifier: Apache-2.0
// Dispatch of events to the handlers, and the loop's end.
#include <gtest/gtest.h>

#include "app/event_loop.hpp"
#include "dictionary_data.hpp"

namespace {

using namespace dictionary;
using dictionary_testing::FakeView;
using dictionary_testing::Gbk;

// The two items are put in by hand and point at records 4 and 3, so list position and record
// number differ, and a test can tell whether a search has replaced them.
class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary_testing::BuildDictionary();
    view.searchText = "ab";
    view.items = {{"x", 4}, {"y", 3}};
  }

  FakeView view;
};

TEST_F(EventLoopTest, DispatchesByControlAndType) {
  // The search box searches only on kTextChanged, while the two options search whatever the type,
  // as the row with type 7 shows. The other controls here must leave the list alone.
  const struct {
    Event event;
    bool searches;
  } kCases[] = {
      {ControlEvent(kSearchBox, kTextChanged), true}, {ControlEvent(kSearchBox, kFocusGained), false},
      {ControlEvent(kSearchBox, kFocusLost), false},  {ControlEvent(kSearchBox, kClicked), false},
      {ControlEvent(kInitialsOption, kClicked), true}, {ControlEvent(kMeaningOption, kClicked), true},
      {ControlEvent(kMeaningOption, 7), true},         {ControlEvent(kEntryPane, kTextChanged), false},
      {ControlEvent(kSearchFrame, kClicked), false},   {ControlEvent(kSearchLabel, kClicked), false},
      {ControlEvent(kBanner, kClicked), false},        {Event{15, 0, 0}, false},
  };
  for (const auto& c : kCases) {
    view.removals = 0;
    EXPECT_TRUE(HandleEvent(view, c.event));
    // FakeView counts each emptying of the list, so 1 means the event ran exactly one search; the
    // count is reset for every case.
    EXPECT_EQ(view.removals, c.searches ? 1 : 0) << c.event.control << "/" << c.event.type;
    EXPECT_TRUE(view.entryText.empty());
    EXPECT_FALSE(view.closed);
  }
}

TEST_F(EventLoopTest, OptionsSwitchTheModeOfTheSameText) {
  view.searchText = Gbk("心");
  view.initials = false;
  HandleEvent(view, ControlEvent(kMeaningOption, kClicked));
  // 心 is in the idioms of records 1 and 3, then again in the explanation of record 3. Idiom hits
  // come before explanation hits, and the plain search lists a record once for each, hence 3
  // twice.
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{1, 3, 3}));
  view.searchText = "x";
  // The fake does not switch its options when an event arrives, so the test sets the mode that the
  // handler will read.
  view.initials = true;
  HandleEvent(view, ControlEvent(kInitialsOption, kClicked));
  // An initials match may lie anywhere: x ends absx of record 2 and starts xald of record 3.
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{2, 3}));
}

TEST_F(EventLoopTest, ResultListShowsTheSelectedItemForAnyType) {
  for (int32_t type : {kClicked, kDoubleClicked, kDragStarted}) {
    view.entryText.clear();
    view.selected = 1;
    HandleEvent(view, ControlEvent(kResultList, type));
    EXPECT_EQ(DbCurrentRecord(), 3);
    // The first label with its line break takes 11 bytes in GBK: four characters of two bytes, the
    // colon, CR and LF. The four characters of the idiom are the next 8 bytes.
    EXPECT_EQ(view.entryText.substr(11, 8), Gbk("心安理得"));
    // With nothing selected the handler must leave the entry text as it is, which the cleared
    // string would reveal.
    view.selected = -1;
    view.entryText.clear();
    HandleEvent(view, ControlEvent(kResultList, type));
    EXPECT_TRUE(view.entryText.empty());
  }
}

TEST_F(EventLoopTest, SiteLinkOpensTheSiteAndGoesOn) {
  EXPECT_TRUE(HandleEvent(view, ControlEvent(kSiteLink, kClicked)));
  EXPECT_EQ(view.openedUrls, std::vector<std::string>{std::string(SiteAddress())});
  EXPECT_FALSE(SiteAddress().empty());
  EXPECT_EQ(view.items.size(), 2u);
}

// A false result ends the loop. Only the close request calls CloseWindow; the exit button leaves
// the window open.
TEST_F(EventLoopTest, ExitButtonEndsWithoutClosingAndCloseRequestClosesFirst) {
  EXPECT_FALSE(HandleEvent(view, ControlEvent(kExitButton, kClicked)));
  EXPECT_FALSE(view.closed);
  EXPECT_FALSE(HandleEvent(view, CloseRequest()));
  EXPECT_TRUE(view.closed);
}

TEST_F(EventLoopTest, LoopRunsEventsInOrderUntilOneEndsIt) {
  // The site link is queued after the close request, so it must stay in the queue unopened. Were
  // the loop to run past the end of the queue, FakeView::WaitEvent would fail the test and return
  // an exit click rather than hang.
  view.events = {ControlEvent(kSearchBox, kTextChanged), CloseRequest(), ControlEvent(kSiteLink, kClicked)};
  EXPECT_EQ(RunEventLoop(view), 0);
  // The text ab from SetUp, searched by initials, matches absx, abdc and abjb, which are records
  // 2, 4 and 5.
  EXPECT_EQ(view.Records(), (std::vector<int32_t>{2, 4, 5}));
  EXPECT_TRUE(view.closed);
  EXPECT_EQ(view.events.size(), 1u);
  EXPECT_TRUE(view.openedUrls.empty());
}

}  // namespace
