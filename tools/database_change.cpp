// SPDX-License-Identifier: Apache-2.0
// Opening and saving are database_session's; this file only fixes their order
// around a command's change and where its report goes.
#include "database_change.hpp"

#include <iostream>

#include "database_session.hpp"

namespace tools {

void ChangeDatabase(const DatabaseOptions& database,
                    const std::function<std::string(const std::string& password)>& change) {
  const std::string password = OpenDatabase(database.file, database.passwordFile,
                                            database.unverifiablePassword ? PasswordCheck::kWarn : PasswordCheck::kRefuse);
  const std::string report = change(password);
  SaveDatabase(database.file);
  std::cout << report << '\n';
}

}  // namespace tools
