// SPDX-License-Identifier: Apache-2.0
// Lines are split with the fast-cpp-csv-parser library (quoted CSV fields,
// "" for a quote; TSV fields split at tabs), then every value is checked and
// normalized the same way for both formats: blanks and ideographic spaces
// trimmed, the pinyin's syllables one space apart. A source whose values are
// equal therefore gives equal records whichever format and encoding it comes
// in: a GB18030 file is turned into UTF-8 before it is parsed.
#include "tools/idiom_rows.hpp"

#include <algorithm>
#include <optional>
#include <tuple>
#include <variant>

#define CSV_IO_NO_THREAD
// The library copies file names with strncpy into buffers of their own size,
// which GCC warns of (clang has no such warning).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-truncation"
#endif
#include <libfccp/csv.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "codec/gb18030.hpp"
#include "console/file_names.hpp"
#include "console/user_error.hpp"
#include "idioms/misspellings.hpp"
#include "idioms/pinyin.hpp"
#include "idioms/syllables.hpp"
#include "input_file_cause.hpp"
#include "tools/pinyin_mends.hpp"

namespace tools {

namespace {

// The columns every source holds, in this order, after any id column; a TSV
// may hold the English as a seventh.
constexpr size_t kDataColumns = 6;
constexpr size_t kDataColumnsWithEnglish = 7;
enum DataColumn { kIdiom, kPinyin, kExplanation, kSource, kExample, kInitials, kEnglish };

// The English column parts senses with '/', as CC-CEDICT does; the record
// holds one sense a line.
constexpr char kSenseSeparator = '/';

// The longest idiom and pinyin a row may hold, in bytes of UTF-8: 32
// characters, and for each a syllable of up to 6 letters with a tone mark and
// the spaces after it. The data set's longest idiom has 15 characters; a
// longer cell is no idiom, and the splitting of its pinyin only costs time.
constexpr size_t kLongestIdiom = 32 * 4;
constexpr size_t kLongestPinyin = 32 * 12;

constexpr std::string_view kIdeographicSpace = "\u3000";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view value) {
  for (;;) {
    if (value.starts_with(' ') || value.starts_with('\t')) {
      value.remove_prefix(1);
    } else if (value.ends_with(' ') || value.ends_with('\t')) {
      value.remove_suffix(1);
    } else if (value.starts_with(kIdeographicSpace)) {
      value.remove_prefix(kIdeographicSpace.size());
    } else if (value.ends_with(kIdeographicSpace)) {
      value.remove_suffix(kIdeographicSpace.size());
    } else {
      return value;
    }
  }
}

bool HasControlCharacter(std::string_view value) {
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The pinyin keys of an idiom: its toneless pinyin with one syllable for each
// Chinese character where the pinyin allows it, and a note of any change or
// of why there is none ("" when the pinyin gives one syllable per character).
struct PinyinKeys {
  std::string toneless;
  std::string note;
  bool split = false;  // whether toneless splits runs of letters that the pinyin runs together
};

PinyinKeys MakePinyinKeys(std::string_view idiom, const std::string& pinyin) {
  const std::string written = idioms::PinyinWithoutTones(pinyin);
  PinyinKeys keys{idioms::FoldMisspeltSyllables(written), ""};
  if (keys.toneless != written) keys.note = "read the misspelt pinyin " + written + " as " + keys.toneless;
  const size_t characters = idioms::CountChineseCharacters(idiom);
  const size_t syllables = idioms::CountLetterRuns(keys.toneless);
  if (characters == 0 || syllables == characters) return keys;
  if (!keys.note.empty()) keys.note += "; ";
  const std::string counts = " for the " + std::to_string(characters) + " characters of " + std::string(idiom);
  if (std::optional<std::string> split = idioms::SplitIntoSyllables(keys.toneless, characters)) {
    keys.toneless = std::move(*split);
    keys.split = true;
    keys.note += "split the pinyin's " + std::to_string(syllables) + " runs of letters into " +
                std::to_string(characters) + " syllables" + counts + ": " + keys.toneless;
  } else {
    keys.note += "the pinyin gives " + std::to_string(syllables) + " syllables" + counts +
                " and cannot be split to match, so the initials " + idioms::PinyinInitials(keys.toneless) +
                " keep one letter per syllable";
  }
  return keys;
}

// Returns the senses of an English column, one a line, each trimmed, the
// empty ones left out.
std::string EnglishSenses(std::string_view column) {
  std::string senses;
  while (!column.empty()) {
    const size_t end = std::min(column.find(kSenseSeparator), column.size());
    const std::string_view sense = Trimmed(column.substr(0, end));
    if (!sense.empty()) senses += (senses.empty() ? "" : "\r\n") + std::string(sense);
    column.remove_prefix(std::min(end + 1, column.size()));
  }
  return senses;
}

// Returns the entry of one row's data columns, or the reason to skip it;
// sets pinyinNote to the note of its pinyin keys and mended to whether its
// pinyin was mended. firstColumn is the number of the idiom column in the
// source, for reasons.
std::variant<IdiomEntry, std::string> MakeEntry(const std::array<std::string, kDataColumnsWithEnglish>& columns,
                                                size_t firstColumn, std::string& pinyinNote, bool& mended) {
  std::array<std::string_view, kDataColumnsWithEnglish> values;
  for (size_t i = 0; i < kDataColumnsWithEnglish; ++i) {
    const std::string name = "column " + std::to_string(firstColumn + i);
    if (!codec::Utf8ToGb18030(columns[i])) return name + " is not valid UTF-8";
    if (HasControlCharacter(columns[i])) return name + " holds a control character";
    values[i] = Trimmed(columns[i]);
  }
  if (values[kIdiom].empty()) return "the idiom is empty";
  if (values[kIdiom].size() > kLongestIdiom) {
    return "the idiom (column " + std::to_string(firstColumn + kIdiom) + ") has " +
           std::to_string(values[kIdiom].size()) + " bytes, more than an idiom's " + std::to_string(kLongestIdiom);
  }
  if (values[kPinyin].size() > kLongestPinyin) {
    return "the pinyin (column " + std::to_string(firstColumn + kPinyin) + ") has " +
           std::to_string(values[kPinyin].size()) + " bytes, more than an idiom's " + std::to_string(kLongestPinyin);
  }

  std::string pinyin = idioms::NormalizePinyinSpacing(values[kPinyin]);
  const std::optional<std::string_view> mend = MendedPinyin(values[kIdiom], pinyin);
  mended = mend.has_value();
  if (mend) pinyin = *mend;
  PinyinKeys keys = MakePinyinKeys(values[kIdiom], pinyin);
  const std::array<std::string, kIdiomEntryFields> utf8 = {
      std::string(values[kIdiom]), keys.split ? idioms::SpacedLike(pinyin, keys.toneless) : pinyin,
      std::string(values[kExplanation]),
      std::string(values[kSource]), std::string(values[kExample]), keys.toneless,
      idioms::PinyinInitials(keys.toneless), EnglishSenses(values[kEnglish])};
  IdiomEntry entry;
  for (size_t i = 0; i < kIdiomEntryFields; ++i) entry.fields[i] = *codec::Utf8ToGb18030(utf8[i]);
  entry.givenInitials = values[kInitials];
  pinyinNote = std::move(keys.note);
  return entry;
}

// Reads every row with a reader of `Columns` columns, the `DataColumns`
// data columns last, adding entries and skips to rows. Blank lines are no
// rows; a line too long to read ends the reading.
template <size_t Columns, size_t DataColumns, class Trim, class Quote>
void ParseRows(std::string_view text, IdiomRows& rows) {
  constexpr size_t skip = Columns - DataColumns;
  const char* begin = text.empty() ? "" : text.data();
  io::CSVReader<Columns, Trim, Quote, io::throw_on_overflow, io::empty_line_comment> reader("idioms", begin,
                                                                                         begin + text.size());
  std::array<std::string, Columns> columns;
  for (;;) {
    std::optional<std::string> problem;
    try {
      const bool more = std::apply([&reader](auto&... column) { return reader.read_row(column...); }, columns);
      if (!more) return;
    } catch (const io::error::too_few_columns&) {
      problem = "it has fewer than " + std::to_string(Columns) + " columns";
    } catch (const io::error::too_many_columns&) {
      problem = "it has more than " + std::to_string(Columns) + " columns";
    } catch (const io::error::escaped_string_not_closed&) {
      problem = "a quoted value is not closed";
    } catch (const io::error::line_length_limit_exceeded&) {
      rows.tooLongLine = reader.get_file_line();
      return;
    }
    ++rows.read;
    const unsigned line = reader.get_file_line();
    if (problem) {
      rows.skipped.push_back({line, *problem});
      continue;
    }
    std::array<std::string, kDataColumnsWithEnglish> data;
    std::move(columns.begin() + skip, columns.end(), data.begin());
    std::string pinyinNote;
    bool mended = false;
    auto entry = MakeEntry(data, skip + 1, pinyinNote, mended);
    if (auto* reason = std::get_if<std::string>(&entry)) {
      rows.skipped.push_back({line, std::move(*reason)});
      continue;
    }
    if (!pinyinNote.empty()) rows.pinyinNotes.push_back({line, std::move(pinyinNote)});
    rows.mended += mended ? 1 : 0;
    rows.entries.push_back(std::move(std::get<IdiomEntry>(entry)));
  }
}

// Whether a TSV holds the English column: its first line that is not blank
// has seven columns.
bool HoldsEnglishColumn(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (!Trimmed(line).empty() && line != "\r") {
      return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) == kDataColumnsWithEnglish - 1;
    }
    at = end + 1;
  }
  return false;
}

}  // namespace

IdiomSourceFormat DetectIdiomFormat(std::string_view text) {
  constexpr size_t kSampleLines = 20;
  size_t end = 0;
  for (size_t line = 0; line < kSampleLines && end < text.size(); ++line) {
    end = std::min(text.find('\n', end), text.size() - 1) + 1;
  }
  const std::string_view sample = text.substr(0, end);
  const size_t csv = ParseIdiomRows(sample, IdiomSourceFormat::kCsv).entries.size();
  const size_t tsv = ParseIdiomRows(sample, IdiomSourceFormat::kTsv).entries.size();
  return csv > tsv ? IdiomSourceFormat::kCsv : IdiomSourceFormat::kTsv;
}

IdiomRows ParseIdiomRows(std::string_view text, IdiomSourceFormat format) {
  IdiomRows rows;
  rows.format = format;
  if (format == IdiomSourceFormat::kCsv) {
    ParseRows<kDataColumns + 1, kDataColumns, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>>(text,
                                                                                                        rows);
  } else if (HoldsEnglishColumn(text)) {
    rows.english = true;
    ParseRows<kDataColumnsWithEnglish, kDataColumnsWithEnglish, io::trim_chars<>, io::no_quote_escape<'\t'>>(text,
                                                                                                          rows);
  } else {
    ParseRows<kDataColumns, kDataColumns, io::trim_chars<>, io::no_quote_escape<'\t'>>(text, rows);
  }
  return rows;
}

IdiomSourceEncoding DetectIdiomEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark) || codec::Utf8ToGb18030(bytes)) return IdiomSourceEncoding::kUtf8;
  return codec::Gb18030ToUtf8(bytes) ? IdiomSourceEncoding::kGb18030 : IdiomSourceEncoding::kUtf8;
}

IdiomRows ReadIdiomFile(const std::string& fileName, std::optional<IdiomSourceFormat> format, recorddb::Env& env) {
  std::string text;
  if (const int error = recorddb::ReadWholeFile(env, console::EngineFileName(fileName), text)) {
    throw console::UserError("Cannot read the idiom data file " + fileName + ": " + InputFileCause(error) + ".");
  }
  const IdiomSourceEncoding encoding = DetectIdiomEncoding(text);
  if (encoding == IdiomSourceEncoding::kGb18030) {
    text = *codec::Gb18030ToUtf8(text);
  } else if (text.starts_with(kUtf8ByteOrderMark)) {
    text.erase(0, kUtf8ByteOrderMark.size());
  }
  IdiomRows rows = ParseIdiomRows(text, format ? *format : DetectIdiomFormat(text));
  rows.encoding = encoding;
  return rows;
}

}  // namespace tools
