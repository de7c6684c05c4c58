// Searching as the dictionary does, one complete enumeration per keystroke,
// raced against SQLite in memory with the same rows and the same question,
// and against a bare memmem scan over the same bytes as the lower bound.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>

#include "idiom_table.hpp"
#include "recorddb/engine.hpp"

namespace {

constexpr int kInitials = 6;
constexpr int kExplanation = 3;

// The engine loaded with every row, through its own editing operations.
recorddb::Engine& LoadedEngine() {
  static recorddb::Engine* engine = [] {
    auto* e = new recorddb::Engine();
    e->Create("/nonexistent/bench.vrn", "word,pinyin,explanation,source,example,initials", "");
    for (const auto& row : bench::IdiomRows()) {
      e->AppendRecord();
      for (int f = 0; f < 6; ++f) e->SetField(f + 1, row.fields[f]);
    }
    return e;
  }();
  return *engine;
}

void EngineSearch(benchmark::State& state, int field, const char* text, int32_t flags) {
  auto& engine = LoadedEngine();
  if (engine.RecordCount() == 0) return state.SkipWithError("no data");
  int64_t hits = 0;
  for (auto _ : state) {
    engine.Query(field, text, flags);
    while (engine.FindNext() != 0) ++hits;
  }
  state.counters["hits/search"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

sqlite3* LoadedSqlite() {
  static sqlite3* db = [] {
    sqlite3* d = nullptr;
    sqlite3_open(":memory:", &d);
    sqlite3_exec(d, "CREATE TABLE idioms(word, pinyin, explanation, source, example, initials)", nullptr, nullptr, nullptr);
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO idioms VALUES(?,?,?,?,?,?)", -1, &insert, nullptr);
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
void SqliteSearch(benchmark::State& state, const char* column, const char* text) {
  if (bench::IdiomRows().empty()) return state.SkipWithError("no data");
  sqlite3* db = LoadedSqlite();
  const std::string sql = std::string("SELECT rowid, word FROM idioms WHERE instr(upper(") + column + "), upper(?1)) > 0";
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
  int64_t hits = 0;
  for (auto _ : state) {
    sqlite3_bind_blob(select, 1, text, static_cast<int>(std::strlen(text)), SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) ++hits;
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  state.counters["hits/search"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// The lower bound: memmem over each value, no fold, no cursor.
void MemmemSearch(benchmark::State& state, int field, const char* text) {
  const auto& rows = bench::IdiomRows();
  if (rows.empty()) return state.SkipWithError("no data");
  const size_t n = std::strlen(text);
  int64_t hits = 0;
  for (auto _ : state) {
    for (const auto& row : rows) {
      const std::string& v = row.fields[field - 1];
      hits += ::memmem(v.data(), v.size(), text, n) != nullptr;
    }
  }
  state.counters["hits/search"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(EngineSearch, initials_hstz, kInitials, "hstz", 3);
BENCHMARK_CAPTURE(SqliteSearch, initials_hstz, "initials", "hstz");
BENCHMARK_CAPTURE(MemmemSearch, initials_hstz, kInitials, "hstz");
BENCHMARK_CAPTURE(EngineSearch, initials_s, kInitials, "s", 3);
BENCHMARK_CAPTURE(SqliteSearch, initials_s, "initials", "s");
BENCHMARK_CAPTURE(MemmemSearch, initials_s, kInitials, "s");
// 山 (C9 BD) in the explanations, the meaning search's second pass.
BENCHMARK_CAPTURE(EngineSearch, meaning_shan, kExplanation, "\xC9\xBD", 7);
BENCHMARK_CAPTURE(SqliteSearch, meaning_shan, "explanation", "\xC9\xBD");
BENCHMARK_CAPTURE(MemmemSearch, meaning_shan, kExplanation, "\xC9\xBD");

}  // namespace
