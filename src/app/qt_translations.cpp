/*
 * Loads Qt's Chinese catalogue so that Qt's built-in texts appear in Chinese.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallChineseQtTranslations(QCoreApplication& application) {
  // "qt_zh_CN" gathers the catalogues of the Qt modules (qtbase_zh_CN, …).
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qt", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // A failed load deletes the translator at once.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
