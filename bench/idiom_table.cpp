#include "idiom_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "codec/gb18030.hpp"
#include "runtime/bytes.hpp"

namespace bench {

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
      for (int f = 0; f < 6; ++f) row.fields[f] = std::string(runtime::FieldView(*gb, f + 1, '\t'));
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

}  // namespace bench
