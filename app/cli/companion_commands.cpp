// SPDX-License-Identifier: Apache-2.0
// The console's side of the companion: texts come in as UTF-8 and go to the
// engine as GB18030; output is UTF-8. The lists are the window's own files,
// changed through the same store, so the two can run at once.
#include "companion_commands.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/anki_export.hpp"
#include "app/companion.hpp"
#include "app/entry.hpp"
#include "app/idiom_chain.hpp"
#include "app/idiom_index.hpp"
#include "app/idiom_pattern.hpp"
#include "app/search.hpp"
#include "app/startup.hpp"
#include "app/toned_pinyin.hpp"
#include "console/file_names.hpp"
#include "console/text_conversion.hpp"
#include "console/user_error.hpp"
#include "idioms/fields.hpp"
#include "paths/folders.hpp"
#include "recorddb/cause_words.hpp"
#include "recorddb/recorddb.hpp"
#include "terminal_text.hpp"
#include "text_view.hpp"
#include "userstore/idiom_store.hpp"
#include "userstore/user_folder.hpp"

namespace dictionary {

namespace {

using console::UserError;

// One line: the engine's line breaks and tabs as spaces.
std::string OneLine(std::string text) {
  // Each character is replaced one for one, so a CR LF pair leaves two spaces. Comparing single
  // bytes is enough on UTF-8 too, as no byte of a multi-byte character equals an ASCII one.
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

// Returns the field of the current record as UTF-8. The caller must have called DbSelectRecord
// first, for the record is the engine's state and not an argument here.
std::string Field(int32_t field) { return console::ToShown(DbGetField(field), false); }

// What a set-aside notice says was done with the unreadable bytes.
std::string SetAsideText(const userstore::StoreNotice& notice) {
  const std::string file = console::ShownFileName(notice.file);
  const std::string aside = console::ShownFileName(notice.setAsideAs);
  // The sentence grows in three steps: what is wrong, where the bytes went, what became of the
  // list. With dropped 2, kCopiedAside and replaced set it reads "F holds 2 entries that cannot be
  // read; a copy of it was kept as G and the other entries kept."
  std::string text = notice.dropped > 0 ? file + " holds " + std::to_string(notice.dropped) +
                                              (notice.dropped == 1 ? " entry" : " entries") + " that cannot be read"
                                        : file + " could not be read as a list";
  switch (notice.kind) {
    case userstore::StoreNotice::kMovedAside: text += "; it was renamed to " + aside; break;
    case userstore::StoreNotice::kCopiedAside: text += "; a copy of it was kept as " + aside; break;
    // Report passes only three kinds on to here, so this branch stands for kKeptAside.
    default: text += "; a copy of it is kept already as " + aside; break;
  }
  if (!notice.replaced) return text + ".";
  return text + (notice.dropped > 0 ? " and the other entries kept." : " and a fresh list started.");
}

// Says on stderr what the store has to say; throws for a change not made.
void Report(userstore::IdiomStore& store, bool changed) {
  // Set-aside notices are printed and the loop goes on; any other kind throws at once, so the
  // notices after it are not told. Callers write the change as the second argument, as in
  // Report(store, store.Add(...)): it then runs before this body, and the notices it leaves are
  // there to be taken.
  for (const userstore::StoreNotice& notice : store.TakeNotices()) {
    const std::string file = console::ShownFileName(notice.file);
    switch (notice.kind) {
      case userstore::StoreNotice::kMovedAside:
      case userstore::StoreNotice::kCopiedAside:
      case userstore::StoreNotice::kKeptAside:
        std::cerr << "chengyu-cli: " << SetAsideText(notice) << std::endl;
        break;
      case userstore::StoreNotice::kCannotSetAside:
        throw UserError(file + " could not be read as a list, and it cannot be set aside: " +
                        recorddb::CauseInEnglish(notice.cause) + "; it was left as it is.");
      case userstore::StoreNotice::kLink:
        throw UserError(file + " is a symbolic link (or another kind of link); lists are never read or written "
                               "through one: remove it, or put the list's own file there.");
      case userstore::StoreNotice::kCannotRead:
        throw UserError("Cannot read " + file + ": " + recorddb::CauseInEnglish(notice.cause) + ".");
      case userstore::StoreNotice::kCannotLock:
        throw UserError("Cannot lock " + file + ": " + recorddb::CauseInEnglish(notice.cause) + ".");
      case userstore::StoreNotice::kCannotSave:
        throw UserError("Cannot save " + file + ": " + recorddb::CauseInEnglish(notice.cause) + ".");
    }
  }
  // Reached only when no notice explained the failure, so that a change not made still ends as an
  // error.
  if (!changed) throw UserError("The list was not changed.");
}

// Returns the store for fileName in the user's data folder. An empty folder name means failure;
// error then holds either kNoHome, which gets its own words, or a cause for CauseInEnglish.
userstore::IdiomStore List(const char* fileName, size_t capacity) {
  int error = 0;
  const std::string folder = userstore::UserDataFolder(error);
  if (folder.empty()) {
    throw UserError("Cannot make the folder for your lists: " +
                    (error == userstore::kNoHome ? std::string("no HOME (or APPDATA) is set")
                                                 : recorddb::CauseInEnglish(error)) +
                    ".");
  }
  return userstore::IdiomStore(userstore::InFolder(folder, fileName), capacity);
}

// Prints entries (GBK idioms) one a line: idiom, a tab, its pinyin or a note.
void PrintList(const std::vector<userstore::StoredIdiom>& entries) {
  // One index serves the whole list. The dictionary must be open, as both the index and the pinyin
  // come from it.
  IdiomIndex index;
  for (const userstore::StoredIdiom& entry : entries) {
    std::cout << console::ToShown(entry.idiom, false) << '\t';
    // Record 0 means that the dictionary lacks the idiom. It must not be selected: the pinyin
    // would not be this entry's.
    if (const int32_t record = index.RecordOf(entry.idiom); record != 0) {
      DbSelectRecord(record);
      std::cout << OneLine(Field(idiom_fields::kPinyin)) << '\n';
    } else {
      std::cout << "(no longer in the dictionary)\n";
    }
  }
}

void PrintEntries(const std::vector<int32_t>& records) {
  const int width = TerminalWidth();
  bool first = true;
  for (const int32_t record : records) {
    DbSelectRecord(record);
    // The separator goes before each entry but the first, so the output gets no extra line at
    // either end.
    if (!first) std::cout << '\n';
    first = false;
    std::cout << WrapLines(console::ToShown(EntryText(), false), width);
  }
}

void PrintBrief(const std::vector<int32_t>& records) {
  for (const int32_t record : records) {
    DbSelectRecord(record);
    // Every field goes through OneLine, so a line has exactly two tabs and a script can split on
    // them.
    std::cout << OneLine(Field(idiom_fields::kIdiom)) << '\t' << OneLine(Field(idiom_fields::kPinyin)) << '\t'
              << OneLine(Field(idiom_fields::kExplanation)) << '\n';
  }
}

// The current record's English senses, one an element.
nlohmann::ordered_json EnglishSenses() {
  nlohmann::ordered_json senses = nlohmann::ordered_json::array();
  const std::string english = Field(idiom_fields::kEnglish);
  // Splits the field at CR LF. For "cat\r\ndog" the first end is 3 and at becomes 5; the second
  // search finds nothing, min turns npos into the size 8, and at becomes 10, which ends the loop.
  // An empty field gives an empty array, and a trailing CR LF adds no empty sense.
  for (size_t at = 0; at < english.size();) {
    const size_t end = std::min(english.find("\r\n", at), english.size());
    senses.push_back(english.substr(at, end - at));
    at = end + 2;
  }
  return senses;
}

void PrintJson(const std::vector<int32_t>& records) {
  // The hits are gathered first and written as one array, with the keys in the order given here,
  // which ordered_json keeps. dump throws on strings that are not valid UTF-8, so the values must
  // come through Field and not straight from the engine. When standard input is looked up, each
  // line with hits gets an array of its own.
  nlohmann::ordered_json hits = nlohmann::ordered_json::array();
  for (const int32_t record : records) {
    DbSelectRecord(record);
    hits.push_back({{"idiom", Field(idiom_fields::kIdiom)},
                    {"pinyin", Field(idiom_fields::kPinyin)},
                    {"explanation", Field(idiom_fields::kExplanation)},
                    {"source", Field(idiom_fields::kSource)},
                    {"example", Field(idiom_fields::kExample)},
                    {"english", EnglishSenses()}});
  }
  std::cout << hits.dump(2) << '\n';
}

// Why a pattern found nothing of its own, to end the sentence that says so.
const char* RefusalNote(IdiomPattern::Refusal refusal) {
  // Each note brings its own punctuation, because the caller appends it directly to an unfinished
  // sentence; without a refusal that is just the full stop.
  switch (refusal) {
    case IdiomPattern::Refusal::kTooLong: return ": the pattern asks for more characters than any idiom has.";
    case IdiomPattern::Refusal::kLettersApart:
      return ": capital letters may stand between two stars in one place only (see docs/patterns.md).";
    case IdiomPattern::Refusal::kNone: break;
  }
  return ".";
}

// Both callers return before this when there are no records, so a JSON lookup without hits prints
// no array at all, only the sentence on stderr.
void Print(const std::vector<int32_t>& records, LookupFormat format) {
  switch (format) {
    case LookupFormat::kEntries: PrintEntries(records); break;
    case LookupFormat::kBrief: PrintBrief(records); break;
    case LookupFormat::kJson: PrintJson(records); break;
  }
}

// Looks text (UTF-8) up and prints its hits, after a blank line when apart;
// false, after a sentence on stderr, when there are none.
bool LookUpText(const std::string& text, LookupMode mode, LookupFormat format, bool apart = false) {
  const std::string stored = console::ToStored(text, "search text");
  bool initials = mode == LookupMode::kInitials;
  if (mode == LookupMode::kChosenByText) {
    // Pinyin typed with tones is the pinyin search's; a pattern is the
    // meaning search's, even of ASCII alone (????, A*).
    initials = TonedPinyin(stored).IsTonedPinyin() || (!HoldsChinese(stored) && !IsPattern(stored));
  }
  // The view carries the search both ways: it is built with the text and the kind of search, the
  // search runs on it, and Records then gives the hits. Records must therefore be read after the
  // search.
  TextView view(stored, initials);
  if (mode == LookupMode::kEnglish) {
    RunEnglishSearch(view);
  } else {
    RunSearch(view);
  }
  const std::vector<int32_t> records = view.Records();
  if (records.empty()) {
    const bool english = mode == LookupMode::kEnglish;
    // Hits of earlier input lines may still be buffered; flushing them first keeps the output and
    // the message in order when both go to one terminal.
    std::cout.flush();
    std::cerr << "chengyu-cli: No idiom matches " << text
              << (english ? " in its English" : initials ? " by its initials" : " by its meaning")
              << (english || initials || !IsPattern(stored) ? "." : RefusalNote(IdiomPattern(stored).Refused()))
              << std::endl;
    return false;
  }
  // Written only now that hits are certain, so that a text without any leaves no stray blank line.
  if (apart) std::cout << '\n';
  Print(records, format);
  return true;
}

}  // namespace

void OpenDictionaryFile(const std::string& dataFile) {
  std::string file;
  std::vector<std::string> lookedIn;
  if (!dataFile.empty()) {
    file = console::EngineFileName(dataFile);
  } else {
    const std::string working = paths::WorkingFolder();
    const std::string installed = paths::InstalledDataFolder();
    // lookedIn is filled only when no file was named; the error handling below uses that to tell a
    // failed search from a named file that is missing.
    lookedIn = DatabaseFolders(working, installed);
    file = ChooseDatabase(working, installed);
  }
  // Set before DbOpen, so that messages the engine raises while opening are dropped; a failure is
  // told through the exceptions below instead.
  DbSetMessageHandler([](const DbMessage&) {});
  const std::string shown = dataFile.empty() ? console::ShownFileName(file) : dataFile;
  // DbOpen returns 1 on success. The test below looks only at the number of fields: a database
  // with at least kCount passes, whatever its fields are called.
  if (DbOpen(file, "") == 1) {
    // Another database (a list of the user's, say) has too few fields.
    if (DbFieldCount() >= idiom_fields::kCount) return;
    std::string fields;
    // The engine numbers fields from 1.
    for (int32_t field = 1; field <= DbFieldCount(); ++field) {
      fields += (field > 1 ? ", " : "") + console::ToShown(DbFieldName(field), false);
    }
    throw UserError(shown + " is not the dictionary's database: its fields are " + fields + ", not the " +
                    std::to_string(idiom_fields::kCount) + " of the idioms.");
  }
  const int32_t cause = DbLastError();
  // The message names each folder searched and suggests creating the database in the last of them.
  if (cause == ENOENT && !lookedIn.empty()) {
    std::string folders;
    for (const std::string& folder : lookedIn) {
      folders += (folders.empty() ? "" : " and ") + console::ShownFileName(folder);
    }
    throw UserError("There is no data.vrn in " + folders + "; give the database with --data FILE, or make it with: " +
                    "recorddb import-idioms IDIOMS_FILE " + console::ShownFileName(DatabasePath(lookedIn.back())));
  }
  switch (cause) {
    case ENOENT: throw UserError("There is no database file " + shown + ".");
    case kDbWrongPassword: throw UserError(shown + " is protected by a password; the dictionary reads only open files.");
    case kDbNotADatabase: throw UserError(shown + " is not a database file (its first line is no password fingerprint).");
    case kDbEmptyFile: throw UserError(shown + " is empty, not a database file.");
    default:
      // Any other cause is told together with the call that failed and its path, both taken from
      // DbLastStatus.
      throw UserError("Cannot read " + shown + ": " + recorddb::CauseInEnglish(cause) +
                      console::FailedCallText(DbLastStatus().call(), DbLastStatus().path()) + ".");
  }
}

int Lookup(const std::string& text, LookupMode mode, LookupFormat format) {
  if (text != "-") return LookUpText(text, mode, format) ? 0 : 1;
  bool found = false;
  std::string line;
  while (std::getline(std::cin, line)) {
    // Input with CR LF line ends leaves the CR on the line, where it would become part of the
    // search text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // LookUpText must stand left of ||, or the lines after the first hit would be skipped. found
    // is also passed as apart: for a hit, a miss and a hit it is false, true, true, so one blank
    // line parts the two outputs.
    found = LookUpText(line, mode, format, found) || found;
  }
  return found ? 0 : 1;
}

int Chain(const std::string& idiom, bool bySound, LookupFormat format) {
  const std::string stored = console::ToStored(idiom, "idiom");
  const std::string pattern = ChainPattern(stored);
  if (pattern.empty()) throw UserError(idiom + " holds no Chinese character to go on from.");
  // Dropping the last byte of the pattern leaves the character to go on from, which the messages
  // below quote.
  const std::string last = console::ToShown(pattern.substr(0, pattern.size() - 1), false);
  IdiomIndex index;
  const int32_t record = index.RecordOf(stored);
  // Only the search by sound needs the idiom's own record, for its pinyin. Without bySound an
  // idiom unknown to the dictionary still chains by its last character.
  if (bySound && record == 0) {
    std::cerr << "chengyu-cli: " << idiom << " is no idiom of the dictionary, so the sound of " << last
              << " in it is unknown." << std::endl;
    return 1;
  }
  TextView view(pattern, false);
  RunSearch(view);
  std::vector<int32_t> records = view.Records();
  if (bySound) {
    for (const int32_t next : SoundChainRecords(record)) {
      // Matches by character come first and keep their order; a record found by sound is added
      // only if it is not there yet, so none is printed twice.
      if (std::find(records.begin(), records.end(), next) == records.end()) records.push_back(next);
    }
  }
  if (records.empty()) {
    std::cerr << "chengyu-cli: No idiom begins with " << last << (bySound ? " or with a character that sounds like it." : ".")
              << std::endl;
    return 1;
  }
  Print(records, format);
  return 0;
}

int ListFavourites() {
  userstore::IdiomStore favourites = List(kFavouritesFile, 0);
  const std::vector<userstore::StoredIdiom> entries = favourites.List();
  // Reported after reading and before printing: if the list could not be read, this throws, and no
  // empty list passes for the real one. Nothing was to be changed, hence true.
  Report(favourites, true);
  PrintList(entries);
  return 0;
}

int AddFavourite(const std::string& idiom) {
  const std::string stored = console::ToStored(idiom, "idiom");
  IdiomIndex index;
  // Checked before the store is opened, so an unknown idiom never touches the user's list.
  if (index.RecordOf(stored) == 0) {
    std::cerr << "chengyu-cli: " << idiom << " is no idiom of the dictionary." << std::endl;
    return 1;
  }
  userstore::IdiomStore favourites = List(kFavouritesFile, 0);
  Report(favourites, favourites.Add(stored, static_cast<int64_t>(std::time(nullptr))));
  return 0;
}

int RemoveFavourite(const std::string& idiom) {
  const std::string stored = console::ToStored(idiom, "idiom");
  userstore::IdiomStore favourites = List(kFavouritesFile, 0);
  const bool listed = favourites.Holds(stored);
  // Must come before listed is used: a list that cannot be read throws here, ending as an error,
  // instead of being told as "not in the favourites" with status 1.
  Report(favourites, true);
  if (!listed) {
    std::cerr << "chengyu-cli: " << idiom << " is not in the favourites." << std::endl;
    return 1;
  }
  Report(favourites, favourites.Remove(stored));
  return 0;
}

int ExportFavourites(const std::string& file, AnkiCard card) {
  userstore::IdiomStore favourites = List(kFavouritesFile, 0);
  std::vector<std::string> idioms;
  for (const userstore::StoredIdiom& entry : favourites.List()) idioms.push_back(entry.idiom);
  // Comes before the export, so an unreadable list throws and an existing FILE is not replaced by
  // an empty one. A list that is really empty still exports the header lines.
  Report(favourites, true);
  IdiomIndex index;
  const std::string notes = AnkiNotes(idioms, index, card);
  // A lone - is the standard output, as for most tools.
  if (file == "-") {
    std::cout << notes;
    return 0;
  }
  if (const int error = WriteAnkiFile(console::EngineFileName(file), notes)) {
    throw UserError("Cannot write " + file + ": " + recorddb::CauseInEnglish(error) + ".");
  }
  return 0;
}

int History(bool clear) {
  userstore::IdiomStore history = List(kHistoryFile, kHistoryCapacity);
  if (clear) {
    // Clearing uses only the store, so this branch works with no dictionary open; printing the
    // list below does need one.
    Report(history, history.Clear());
    return 0;
  }
  std::vector<userstore::StoredIdiom> entries = history.List();
  Report(history, true);
  // The store gives the oldest entry first, while the history is shown from the latest.
  std::reverse(entries.begin(), entries.end());
  PrintList(entries);
  return 0;
}

}  // namespace dictionary
