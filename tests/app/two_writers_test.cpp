// SPDX-License-Identifier: Apache-2.0
// The history thread and the window saving at the same moment, each its
// first save of the process: nothing of either is lost, and under
// ThreadSanitizer (scripts/test.sh) no data is shared without order. It is
// a program of its own so that these saves are the process's first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/history_writer.hpp"
#include "temp_files.hpp"
#include "userstore/idiom_store.hpp"

namespace {

TEST(TwoWriters, TheHistoryThreadAndTheWindowSaveAtOnce) {
  testing_support::TempDir dir;
  userstore::IdiomStore favourites(dir.File("favourites.vrn"), 0);
  {
    dictionary::HistoryWriter history(dir.File("history.vrn"), 10);
    // An entry shown, and Ctrl+D on it at once.
    history.Touch("first", 1);
    EXPECT_TRUE(favourites.Add("first", 1));
    history.Touch("second", 2);
    history.Flush();
    EXPECT_TRUE(history.TakeNotices().empty());
  }
  EXPECT_TRUE(favourites.TakeNotices().empty());
  userstore::IdiomStore historyList(dir.File("history.vrn"), 10);
  std::vector<std::string> shown;
  for (const userstore::StoredIdiom& entry : historyList.List()) shown.push_back(entry.idiom);
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  ASSERT_EQ(favourites.List().size(), 1u);
  EXPECT_EQ(favourites.List()[0].idiom, "first");
}

}  // namespace
