// SPDX-License-Identifier: Apache-2.0
// Saving the full dictionary file, sorting a table of 31,000 records, and
// reading and writing the fields of a line of 100,000 fields, whose cost
// must grow with the line's length, not with its square.
#include <benchmark/benchmark.h>

#include <random>

#include "idiom_table.hpp"
#include "recorddb/engine.hpp"

namespace {

void SaveDictionary(benchmark::State& state) {
  const std::string path = bench::DictionaryFile(1);
  if (path.empty()) return state.SkipWithError("no data");
  recorddb::Engine engine;
  engine.Open(path, "");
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

// A header row and one record of `fields` fields each.
void OpenWide(recorddb::Engine& engine, int32_t fields) {
  std::string names = "f";
  for (int32_t f = 2; f <= fields; ++f) names += ",f";
  engine.Create("/nonexistent/wide.vrn", names, "");
  engine.AppendRecord();
}

// What `recorddb info` and `export` do: every name, then every field.
void ReadEveryField(benchmark::State& state) {
  const auto fields = static_cast<int32_t>(state.range(0));
  recorddb::Engine engine;
  OpenWide(engine, fields);
  for (auto _ : state) {
    for (int32_t f = 1; f <= fields; ++f) benchmark::DoNotOptimize(engine.FieldName(f));
    for (int32_t f = 1; f <= fields; ++f) benchmark::DoNotOptimize(engine.GetField(f));
  }
  state.SetComplexityN(state.range(0));
}

void SetOneField(benchmark::State& state) {
  recorddb::Engine engine;
  OpenWide(engine, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) engine.SetField(static_cast<int32_t>(state.range(0) / 2), "x");
  state.SetComplexityN(state.range(0));
}

BENCHMARK(SaveDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortRecords, text_31000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortRecords, integer_31000, true)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadEveryField)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(SetOneField)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveDictionaryFiles();
  return 0;
}
