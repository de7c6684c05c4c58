// The full idiom data set as the benchmarks use it: GB18030 rows of six
// fields, read from $CHENGYU_DATA/idioms.tsv.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct IdiomRow {
  std::string fields[6];  // word, pinyin, explanation, source, example, initials
};

// Returns the rows, or an empty vector (with a message on stderr) when the
// data set cannot be read.
const std::vector<IdiomRow>& IdiomRows();

}  // namespace bench
