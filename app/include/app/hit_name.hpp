// SPDX-License-Identifier: Apache-2.0
// What a screen reader says for a hit of the result list or a row of the
// user's lists: the idiom and then its pinyin, so that a learner who cannot
// see the entry hears how the idiom is read (画蛇添足 huà shé tiān zú).
#pragma once

#include <cstdint>
#include <string>

namespace dictionary {

// Returns record's idiom, a space and its pinyin (GBK), the idiom alone when
// it has no pinyin, "" for no such record. The current record stays.
std::string HitSpokenName(int32_t record);

}  // namespace dictionary
