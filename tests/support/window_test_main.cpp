/*
 * Runs every Google Test inside a QApplication on the offscreen platform, which is set before the
 * application exists, so no display is needed.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include "desktop_identity.h"
#include "framed_window.h"
#include "qt_translations.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  IntroduceToDesktop();
  ApplyApplicationLook();
  InstallChineseQtTranslations(application);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
