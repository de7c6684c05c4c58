// SPDX-License-Identifier: Apache-2.0
// Qt's own Chinese texts: the buttons of message boxes, the context menus of
// text fields and the like, which Qt draws itself, in the language of the
// rest of the window whatever the user's locale.
#pragma once

namespace dictionary {

// Installs Qt's Simplified Chinese translation (qtbase_zh_CN from Qt's
// translations folder) into the running application. Returns false, with
// Qt's English texts left in place, when it cannot be loaded.
bool InstallQtTranslation();

}  // namespace dictionary
