// SPDX-License-Identifier: Apache-2.0
#include "idiom_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unistd.h>

#include "codec/gb18030.hpp"
#include "idioms/fields.hpp"
#include "idioms/pinyin.hpp"
#include "recorddb/engine.hpp"
#include "runtime/bytes.hpp"

namespace bench {

// Loads the tab-separated idiom rows once per process and writes them into database files, one for
// each copy count asked for. DictionaryFile builds from IdiomRows and notes each saved path in the
// map behind Files, which RemoveDictionaryFiles walks. The rows are a function static, so a failed
// load also stays: setting CHENGYU_DATA afterwards changes nothing.
const std::vector<IdiomRow>& IdiomRows() {
  static const std::vector<IdiomRow> rows = [] {
    std::vector<IdiomRow> out;
    const char* folder = std::getenv("CHENGYU_DATA");
    std::ifstream in(std::string(folder ? folder : "../shared/data") + "/idioms.tsv");
    if (!in) {
      std::fprintf(stderr, "Cannot read idioms.tsv: set CHENGYU_DATA to the folder that holds it.\n");
      return out;
    }
    for (std::string line; std::getline(in, line);) {
      const auto gb = codec::Utf8ToGb18030(line);
      if (!gb) continue;
      IdiomRow row;
      // FieldView counts fields from 1, so fields[1] is column 2. Splitting after conversion is
      // sound because no GB18030 trail byte equals a tab.
      for (int f = 0; f < 6; ++f) row.fields[f] = std::string(runtime::FieldView(*gb, f + 1, '\t'));
      row.toneless = idioms::PinyinWithoutTones(runtime::FieldView(line, 2, '\t'));
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

namespace {

std::map<int, std::string>& Files() {
  static std::map<int, std::string> files;
  return files;
}

}  // namespace

std::string DictionaryFile(int copies) {
  if (IdiomRows().empty()) return {};
  auto& files = Files();
  if (auto known = files.find(copies); known != files.end()) return known->second;
  // The process id keeps simultaneous runs from sharing a file.
  const std::string path = "/tmp/recorddb-bench-" + std::to_string(::getpid()) + "-" + std::to_string(copies) + ".vrn";
  recorddb::Engine engine;
  std::string names;
  for (std::string_view name : idiom_fields::kNames) names += (names.empty() ? "" : ",") + *codec::Utf8ToGb18030(name);
  engine.Create(path, names, "");
  int number = 0;
  for (int copy = 0; copy < copies; ++copy) {
    for (const auto& row : IdiomRows()) {
      engine.AppendRecord();
      // Numbering runs on across copies: with 3 rows, the second copy starts at 4.
      engine.SetField(idiom_fields::kNumber, std::to_string(++number));
      for (int f = 0; f < 5; ++f) engine.SetField(idiom_fields::kIdiom + f, row.fields[f]);
      engine.SetField(idiom_fields::kTonelessPinyin, row.toneless);
      engine.SetField(idiom_fields::kInitials, row.fields[5]);
    }
  }
  // Only a saved file enters the map, so a failed save is tried again on the next call.
  if (engine.Save() != 1) return {};
  return files[copies] = path;
}

void RemoveDictionaryFiles() {
  // Call this last, since the map keeps its entries and DictionaryFile would still return the
  // removed paths.
  for (const auto& [copies, path] : Files()) std::remove(path.c_str());
}

}  // namespace bench
