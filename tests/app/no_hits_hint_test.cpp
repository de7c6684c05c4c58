// SPDX-License-Identifier: Apache-2.0
// The grey 没有找到: over an empty list after a search with text, said once
// as a search first finds nothing.
#include "app/no_hits_hint.hpp"

#include <gtest/gtest.h>

namespace {

using dictionary::NoHitsHint;

TEST(NoHitsHintTest, StandsOverAnEmptyListOfASearchAndIsSaidOnce) {
  NoHitsHint hint;
  EXPECT_FALSE(hint.ListShown(0)) << "no hint before a search";
  EXPECT_FALSE(hint.Shown());
  hint.ListEmptied(false);
  EXPECT_TRUE(hint.ListShown(0));
  EXPECT_TRUE(hint.Shown());
  // Shown again with nothing new, or another key that finds nothing: not said again.
  EXPECT_FALSE(hint.ListShown(0));
  hint.ListEmptied(false);
  EXPECT_FALSE(hint.ListShown(0));
  EXPECT_TRUE(hint.Shown());
  // Hits take it away; the next search that finds nothing says it again.
  hint.ListEmptied(false);
  EXPECT_FALSE(hint.ListShown(3));
  EXPECT_FALSE(hint.Shown());
  hint.ListEmptied(false);
  EXPECT_TRUE(hint.ListShown(0));
  // An emptied box lists nothing and is no search that found nothing.
  hint.ListEmptied(true);
  EXPECT_FALSE(hint.ListShown(0));
  EXPECT_FALSE(hint.Shown());
}

}  // namespace
