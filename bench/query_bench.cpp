// SPDX-License-Identifier: Apache-2.0
// The dictionary's searches raced against SQLite, and opening the dictionary
// raced against reading and splitting its file; prints the speed table.
//
// Each search is one complete keystroke as the window runs it: DbQuery, every
// DbFindNext, and DbGetField(2) for each hit (initials: field 8, flags 3;
// meaning: fields 2 and 4, flags 7). SQLite in memory holds the same rows
// and answers the same question with instr(upper(...), upper(?)). After the
// benchmarks the program prints each target with the ratio measured in this
// run. `query_bench --rss-probe FILE` prints the resident bytes that opening
// FILE adds to a fresh process, the process's peak and its own bytes before;
// the table ends with the peak of opening a file of ten million empty lines.
//
// The forgiving keystrokes (full pinyin, traditional characters) run the
// dictionary's whole RunSearch over the engine that DbOpen fills, with a view
// that drops the items, against the plain engine keystroke of the same text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <unistd.h>

#include "app/search.hpp"
#include "dropping_view.hpp"
#include "idiom_table.hpp"
#include "idioms/fields.hpp"
#include "recorddb/engine.hpp"
#include "recorddb/fingerprint.hpp"
#include "recorddb/recorddb.hpp"

namespace {


struct Search {
  const char* label;
  const char* text;
};

const Search kInitialsSearches[] = {{"h", "h"}, {"hs", "hs"}, {"hstz", "hstz"}, {"no hit", "qxqx"}};
const Search kMeaningSearches[] = {{"天", "\xCC\xEC"}, {"天下", "\xCC\xEC\xCF\xC2"}, {"一", "\xD2\xBB"}};
// Thousands of letters, as pasting a paragraph of pinyin types them.
const std::string kLongPinyin = [] {
  std::string text;
  while (text.size() < 3000) text += "xian";
  return text;
}();
const Search kPinyinSearches[] = {{"huashe", "huashe"}, {"hua she tian zu", "hua she tian zu"}, {"xianxian... (3,000 letters)", kLongPinyin.c_str()}};
const Search kTraditionalSearches[] = {{"畫蛇添足", "\xAE\x8B\xC9\xDF\xCC\xED\xD7\xE3"}};

recorddb::Engine& OpenedEngine(int copies) {
  static std::map<int, std::unique_ptr<recorddb::Engine>> engines;
  auto& engine = engines[copies];
  if (!engine) {
    engine = std::make_unique<recorddb::Engine>();
    engine->Open(bench::DictionaryFile(copies), "");
  }
  return *engine;
}

// One keystroke: every hit listed with its idiom.
int64_t EngineKeystroke(recorddb::Engine& engine, bool initials, const char* text) {
  int64_t hits = 0;
  for (int32_t field : initials ? std::vector<int32_t>{idiom_fields::kInitials} : std::vector<int32_t>{idiom_fields::kIdiom, idiom_fields::kExplanation}) {
    engine.Query(field, text, initials ? 3 : 7);
    for (int32_t r = engine.FindNext(); r != 0; r = engine.FindNext()) {
      std::string idiom = engine.GetField(idiom_fields::kIdiom);
      benchmark::DoNotOptimize(idiom);
      ++hits;
    }
  }
  return hits;
}

void EngineSearch(benchmark::State& state, int copies, bool initials, const char* text) {
  auto& engine = OpenedEngine(copies);
  if (engine.RecordCount() == 0) return state.SkipWithError("no data");
  int64_t hits = 0;
  for (auto _ : state) hits = EngineKeystroke(engine, initials, text);
  state.counters["hits"] = static_cast<double>(hits);
}

// One keystroke of the dictionary's whole search, forgiving part included.
void DictionarySearch(benchmark::State& state, bool initials, const char* text) {
  static const bool opened = !bench::DictionaryFile(1).empty() && DbOpen(bench::DictionaryFile(1), "") == 1;
  if (!opened) return state.SkipWithError("no data");
  bench::DroppingView view;
  view.initials = initials;
  view.text = text;
  for (auto _ : state) dictionary::RunSearch(view);
  state.counters["hits"] = view.items;
}

sqlite3* LoadedSqlite() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open(":memory:", &d);
    sqlite3_exec(d, "CREATE TABLE t(idiom, pinyin, explanation, source, example, initials)", nullptr, nullptr, nullptr);
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO t VALUES(?,?,?,?,?,?)", -1, &insert, nullptr);
    for (const auto& row : bench::IdiomRows()) {
      for (int f = 0; f < 6; ++f) {
        sqlite3_bind_blob(insert, f + 1, row.fields[f].data(), static_cast<int>(row.fields[f].size()), SQLITE_STATIC);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    return d;
  }();
  return db;
}

// instr() over blobs is a byte search like the engine's; upper() folds ASCII.
void SqliteSearch(benchmark::State& state, bool initials, const char* text) {
  if (bench::IdiomRows().empty()) return state.SkipWithError("no data");
  sqlite3* db = LoadedSqlite();
  std::vector<sqlite3_stmt*> selects;
  for (const char* column : initials ? std::vector<const char*>{"initials"} : std::vector<const char*>{"idiom", "explanation"}) {
    const std::string sql = std::string("SELECT rowid, idiom FROM t WHERE instr(upper(") + column + "), upper(?1)) > 0";
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
    selects.push_back(select);
  }
  int64_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (sqlite3_stmt* select : selects) {
      sqlite3_bind_blob(select, 1, text, static_cast<int>(std::strlen(text)), SQLITE_STATIC);
      while (sqlite3_step(select) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(select, 0));
        std::string idiom(static_cast<const char*>(sqlite3_column_blob(select, 1)), static_cast<size_t>(sqlite3_column_bytes(select, 1)));
        benchmark::DoNotOptimize(idiom);
        ++hits;
      }
      sqlite3_reset(select);
    }
  }
  for (sqlite3_stmt* select : selects) sqlite3_finalize(select);
  state.counters["hits"] = static_cast<double>(hits);
}

void OpenDictionary(benchmark::State& state) {
  const std::string path = bench::DictionaryFile(1);
  if (path.empty()) return state.SkipWithError("no data");
  for (auto _ : state) {
    recorddb::Engine engine;
    benchmark::DoNotOptimize(engine.Open(path, ""));
  }
}

// The peer of opening: the whole file read and split into a vector of lines.
void ReadAndSplit(benchmark::State& state) {
  const std::string path = bench::DictionaryFile(1);
  if (path.empty()) return state.SkipWithError("no data");
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    const std::string bytes = contents.str();
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < bytes.size(); at = end + 2) {
      end = bytes.find("\r\n", at);
      if (end == std::string::npos) end = bytes.size();
      lines.emplace_back(bytes, at, end - at);
    }
    benchmark::DoNotOptimize(lines);
  }
}

// The resident bytes of this process, from /proc.
int64_t ResidentBytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

// The most resident bytes this process has held, from /proc.
int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

// Prints the resident bytes that opening path adds, the peak of the whole
// process while opening, and the resident bytes before.
int RssProbe(const char* path) {
  const int64_t before = ResidentBytes();
  recorddb::Engine engine;
  if (engine.Open(path, "") != 1) return 1;
  std::printf("%" PRId64 " %" PRId64 " %" PRId64 "\n", ResidentBytes() - before, PeakResidentBytes(), before);
  return 0;
}

struct Opening {
  int64_t added = -1;  // resident bytes that the open added
  int64_t peak = -1;   // the process's peak while opening
  int64_t own = -1;    // the process's resident bytes before opening
};

// Runs the probe in a fresh process, so that nothing else counts.
Opening MemoryOfOpening(const std::string& path) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
  const std::string command = std::string("'") + self + "' --rss-probe '" + path + "'";
  long long added = -1, peak = -1, own = -1;
  if (FILE* probe = ::popen(command.c_str(), "r")) {
    if (std::fscanf(probe, "%lld %lld %lld", &added, &peak, &own) != 3) added = peak = own = -1;
    ::pclose(probe);
  }
  return Opening{added, peak, own};
}

constexpr int64_t kEmptyLines = 10'000'000;

// Writes a plain database file of the fingerprint line and kEmptyLines empty
// lines, as a save writes them; returns its path.
std::string EmptyLinesFile() {
  const std::string path = "/tmp/recorddb-bench-" + std::to_string(::getpid()) + "-empty-lines.vrn";
  std::ofstream out(path, std::ios::binary);
  out << recorddb::PasswordFingerprint("") << "\r\n";
  std::string lines;
  for (size_t i = 0; i < 100'000; ++i) lines += "\r\n";
  for (int64_t i = 0; i < kEmptyLines / 100'000; ++i) out << lines;
  return out ? path : std::string();
}

// Collects the time of every run (µs) and its hits, and reports as usual.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      micros[run.benchmark_name()] = run.GetAdjustedCPUTime();
      if (auto found = run.counters.find("hits"); found != run.counters.end()) hits[run.benchmark_name()] = found->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> micros;
  std::map<std::string, double> hits;
};

std::string MachineName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown processor";
}

void PrintTable(const Collector& c) {
  auto time = [&](const std::string& name) { auto it = c.micros.find(name); return it == c.micros.end() ? 0.0 : it->second; };
  auto hits = [&](const std::string& name) { auto it = c.hits.find(name); return it == c.hits.end() ? 0.0 : it->second; };
  std::printf("\nSpeed table: %s, %ld logical processors\n\n", MachineName().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("| What | Engine | Peer | Ratio | Target |\n|---|---|---|---|---|\n");
  for (const auto& [mode, searches] : {std::pair{"initials", std::vector<Search>(std::begin(kInitialsSearches), std::end(kInitialsSearches))},
                                       std::pair{"meaning", std::vector<Search>(std::begin(kMeaningSearches), std::end(kMeaningSearches))}}) {
    for (const Search& s : searches) {
      const std::string engine = std::string("engine/") + mode + "/" + s.label;
      const std::string sqlite = std::string("sqlite/") + mode + "/" + s.label;
      std::printf("| %s search \"%s\" (%.0f hit%s) | %.1f µs | SQLite %.1f µs | %.1f× faster | ≥ 20× faster |\n", mode, s.label,
                  hits(engine), hits(engine) == 1 ? "" : "s", time(engine), time(sqlite), time(sqlite) / time(engine));
    }
  }
  // A hit's cost: the whole keystroke (scan, DbFindNext and DbGetField(2))
  // shared among its hits, so the scan's own time counts in.
  for (const auto& [mode, label, flags] : {std::tuple{"initials", "h", 3}, std::tuple{"meaning", "一", 7}}) {
    const std::string engine = std::string("engine/") + mode + "/" + label;
    std::printf("| one hit of %s search \"%s\" (flags %d), whole keystroke / hits | %.0f ns | SQLite %.0f ns | %.1f× faster | at most 100 ns |\n",
                mode, label, flags, time(engine) * 1000 / hits(engine), time(std::string("sqlite/") + mode + "/" + label) * 1000 / hits(engine),
                time(std::string("sqlite/") + mode + "/" + label) / time(engine));
  }
  for (const auto& [mode, searches] : {std::pair{"full-pinyin", std::vector<Search>(std::begin(kPinyinSearches), std::end(kPinyinSearches))},
                                       std::pair{"traditional", std::vector<Search>(std::begin(kTraditionalSearches), std::end(kTraditionalSearches))}}) {
    for (const Search& s : searches) {
      const std::string whole = std::string("dictionary/") + mode + "/" + s.label;
      const std::string plain = std::string("engine/") + mode + "/" + s.label;
      std::printf("| %s keystroke \"%s\", whole search (%.0f item%s) | %.1f µs | plain search of the text %.1f µs | %.1f× the time | under 1 ms |\n",
                  mode, s.label, hits(whole), hits(whole) == 1 ? "" : "s", time(whole), time(plain), time(whole) / time(plain));
    }
  }
  for (const auto& [mode, label] : {std::pair{"initials", "hs"}, std::pair{"meaning", "天下"}}) {
    const std::string one = std::string("engine/") + mode + "/" + label;
    const std::string ten = std::string("engine x10/") + mode + "/" + label;
    std::printf("| %s search \"%s\" on 10× the data (%.0f hits) | %.1f µs | 1× data %.1f µs | %.1f× the time | under 16 ms in the window; linear |\n",
                mode, label, hits(ten), time(ten), time(one), time(ten) / time(one));
  }
  std::printf("| DbOpen of the full plain file | %.0f µs | read and split into lines %.0f µs | %.2f× the time | within 1.5× |\n",
              time("open/DbOpen"), time("open/read and split"), time("open/DbOpen") / time("open/read and split"));
  const std::string path = bench::DictionaryFile(1);
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const auto fileBytes = static_cast<double>(file.tellg());
  const auto resident = static_cast<double>(MemoryOfOpening(path).added);
  std::printf("| resident memory after DbOpen of the full data set | %.2f MB | file %.2f MB | %.2f× the file | under 2.5× |\n",
              resident / 1e6, fileBytes / 1e6, resident / fileBytes);
  const std::string empty = EmptyLinesFile();
  if (empty.empty()) return;
  std::ifstream emptyFile(empty, std::ios::binary | std::ios::ate);
  const auto n = static_cast<double>(emptyFile.tellg());
  const double m = static_cast<double>(kEmptyLines + 1);
  const Opening opening = MemoryOfOpening(empty);
  std::remove(empty.c_str());
  const double bound = (n + 4 * m) * 1.25;
  std::printf("| DbOpen of %.0f million empty lines (file N = %.1f MB, M lines): held after, peak above the process's own %.1f MB | "
              "%.1f MB held, %.1f MB peak | (N + 4M) × 1.25 = %.1f MB | peak %.2f× (N + 4M) | peak within (N + 4M) × 1.25 |\n",
              m / 1e6, n / 1e6, static_cast<double>(opening.own) / 1e6, static_cast<double>(opening.added) / 1e6,
              static_cast<double>(opening.peak - opening.own) / 1e6, bound / 1e6,
              static_cast<double>(opening.peak - opening.own) / (n + 4 * m));
}

template <typename... Args>
void Register(const std::string& name, Args&&... args) {
  benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--rss-probe") == 0) return RssProbe(argv[2]);
  for (const Search& s : kInitialsSearches) {
    Register(std::string("engine/initials/") + s.label, EngineSearch, 1, true, s.text);
    Register(std::string("sqlite/initials/") + s.label, SqliteSearch, true, s.text);
  }
  for (const Search& s : kMeaningSearches) {
    Register(std::string("engine/meaning/") + s.label, EngineSearch, 1, false, s.text);
    Register(std::string("sqlite/meaning/") + s.label, SqliteSearch, false, s.text);
  }
  for (const auto& [mode, initials, searches] :
       {std::tuple{"full-pinyin", true, std::vector<Search>(std::begin(kPinyinSearches), std::end(kPinyinSearches))},
        std::tuple{"traditional", false, std::vector<Search>(std::begin(kTraditionalSearches), std::end(kTraditionalSearches))}}) {
    for (const Search& s : searches) {
      Register(std::string("dictionary/") + mode + "/" + s.label, DictionarySearch, initials, s.text);
      Register(std::string("engine/") + mode + "/" + s.label, EngineSearch, 1, initials, s.text);
    }
  }
  Register("engine x10/initials/hs", EngineSearch, 10, true, "hs");
  Register("engine x10/meaning/天下", EngineSearch, 10, false, "\xCC\xEC\xCF\xC2");
  Register("open/DbOpen", OpenDictionary);
  Register("open/read and split", ReadAndSplit);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  PrintTable(collector);
  benchmark::Shutdown();
  bench::RemoveDictionaryFiles();
  return 0;
}
