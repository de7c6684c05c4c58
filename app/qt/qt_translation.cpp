// SPDX-License-Identifier: Apache-2.0
// The translator is owned by the application object, so it lives exactly as
// long as the texts it translates.
#include "qt_translation.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace dictionary {

bool InstallQtTranslation() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  auto* translator = new QTranslator(application);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace dictionary
