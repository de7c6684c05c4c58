// Replacing a file's contents so that a failure at any point leaves the old
// file whole: write a temporary file beside it, sync it, rename it over.
#pragma once

#include <string>
#include <string_view>

namespace recorddb {

// Makes path hold exactly contents. The old file keeps its permission bits
// (a new one gets 0666 less the umask). Returns false, with path untouched
// and no temporary file left behind, when any step fails.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace recorddb
