// SPDX-License-Identifier: Apache-2.0
// Reading the idiom data set: the upstream CSV (id, idiom, pinyin,
// explanation, source, example, initials; no header line) or the TSV of the
// same rows without the id, with an English column after them or not, in
// UTF-8 or GB18030, told apart by their content. A row's pinyin is mended
// where the pinyin mends name that exact row (tools/pinyin_mends.hpp).
// Each good row becomes the fields of one dictionary record; each malformed
// row is skipped with its line and reason.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "idioms/fields.hpp"
#include "recorddb/env.hpp"

namespace tools {

enum class IdiomSourceFormat { kCsv, kTsv };
enum class IdiomSourceEncoding { kUtf8, kGb18030 };

// Fields 2 to 9 of a dictionary record, in GB18030: the idiom, the pinyin
// with tone marks (one space between syllables, also where the source ran
// them together), the explanation, the source, the example, the pinyin
// without tone marks (its syllables one space apart), its initials, and the
// English senses, one a line (empty when the source has none).
inline constexpr size_t kIdiomEntryFields = idiom_fields::kCount - 1;

struct IdiomEntry {
  std::array<std::string, kIdiomEntryFields> fields;
  std::string givenInitials;  // the data set's own initials column, UTF-8
};

struct SkippedRow {
  unsigned line;
  std::string reason;
};

// What the reading did to a row's pinyin keys, or could not do.
struct PinyinNote {
  unsigned line;
  std::string text;
};

struct IdiomRows {
  IdiomSourceFormat format = IdiomSourceFormat::kTsv;         // the format the rows were read in
  IdiomSourceEncoding encoding = IdiomSourceEncoding::kUtf8;  // the encoding of the file
  size_t read = 0;                                            // rows seen, good and skipped
  std::vector<IdiomEntry> entries;
  std::vector<SkippedRow> skipped;
  std::vector<PinyinNote> pinyinNotes;
  size_t mended = 0;         // rows whose pinyin a mend replaced
  bool english = false;      // whether the rows held an English column
  unsigned tooLongLine = 0;  // a line too long to read, where reading stopped; 0 if none
};

// What the idiom data looks like, for messages: "UTF-8 lines of ...".
inline constexpr std::string_view kIdiomDataForm =
    "UTF-8 or GB18030 lines of the upstream CSV (id, idiom, pinyin, explanation, source, example, initials) or of a "
    "TSV of "
    "the same columns without the id, optionally followed by English senses parted by /";

// Returns the format in which more of the first 20 lines of text read as good
// rows; kTsv when both read equally well.
IdiomSourceFormat DetectIdiomFormat(std::string_view text);

// Parses the rows of the UTF-8 text in the given format. Where the pinyin of
// an idiom does not give one syllable per Chinese character, the pinyin keys
// are split into syllables to give it, or a note says why they cannot be.
IdiomRows ParseIdiomRows(std::string_view text, IdiomSourceFormat format);

// Returns the encoding of a file's bytes: UTF-8 when they start with its byte
// order mark or are valid UTF-8, else GB18030 when they are valid GB18030,
// else UTF-8 (whose invalid rows are then skipped).
IdiomSourceEncoding DetectIdiomEncoding(std::string_view bytes);

// Reads and parses the regular file fileName through env, in its detected
// encoding, in format or else in the format that DetectIdiomFormat finds.
// Throws UserError when it cannot be read.
IdiomRows ReadIdiomFile(const std::string& fileName, std::optional<IdiomSourceFormat> format,
                        recorddb::Env& env = recorddb::Env::Default());

}  // namespace tools
