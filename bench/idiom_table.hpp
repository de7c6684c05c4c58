// SPDX-License-Identifier: Apache-2.0
// The full idiom data set as the benchmarks use it: GB18030 rows of six
// fields read from $CHENGYU_DATA/idioms.tsv, and database files of the
// dictionary's eight-field layout built from them.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct IdiomRow {
  std::string fields[6];  // word, pinyin, explanation, source, example, initials
  std::string toneless;   // the pinyin without tone marks
};

// Returns the rows, or an empty vector (with a message on stderr) when the
// data set cannot be read.
const std::vector<IdiomRow>& IdiomRows();

// Returns the path of a plain database file in /tmp holding every row
// `copies` times over in the dictionary's layout, writing it on first use;
// "" without data. The layout is the dictionary's (idioms/fields.hpp). RemoveDictionaryFiles deletes every file written.
std::string DictionaryFile(int copies);
void RemoveDictionaryFiles();

}  // namespace bench
