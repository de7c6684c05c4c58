// Opening and saving the full dictionary file, and sorting a table of
// 31,000 records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <unistd.h>

#include "idiom_table.hpp"
#include "recorddb/engine.hpp"

namespace {

std::string BenchFile() {
  static const std::string path = [] {
    std::string p = "/tmp/recorddb-bench-" + std::to_string(::getpid()) + ".vrn";
    recorddb::Engine engine;
    engine.Create(p, "word,pinyin,explanation,source,example,initials", "");
    for (const auto& row : bench::IdiomRows()) {
      engine.AppendRecord();
      for (int f = 0; f < 6; ++f) engine.SetField(f + 1, row.fields[f]);
    }
    engine.Save();
    return p;
  }();
  return path;
}

void OpenDictionary(benchmark::State& state) {
  if (bench::IdiomRows().empty()) return state.SkipWithError("no data");
  const std::string path = BenchFile();
  for (auto _ : state) {
    recorddb::Engine engine;
    benchmark::DoNotOptimize(engine.Open(path, ""));
  }
}

void SaveDictionary(benchmark::State& state) {
  if (bench::IdiomRows().empty()) return state.SkipWithError("no data");
  recorddb::Engine engine;
  engine.Open(BenchFile(), "");
  for (auto _ : state) benchmark::DoNotOptimize(engine.Save());
}

void SortRecords(benchmark::State& state, bool numbers) {
  std::mt19937 random(3);
  recorddb::Engine engine;
  engine.Create("/nonexistent/sort.vrn", "key,payload", "");
  for (int i = 0; i < 31000; ++i) {
    engine.AppendRecord();
    engine.SetField(1, std::to_string(random() % 1000000));
    engine.SetField(2, std::string(60, 'p'));
  }
  for (auto _ : state) {
    if (numbers) engine.SortNumber(1, static_cast<int32_t>(state.iterations() & 1), 1);
    else engine.SortText(1, static_cast<int32_t>(state.iterations() & 1) | 2);
  }
}

BENCHMARK(OpenDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortRecords, text_31000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortRecords, integer_31000, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(BenchFile().c_str());
  return 0;
}
