/*
 * Creates the Qt application and runs the look and translation setup. It then builds an AppState
 * rooted at the executable's directory, using real message boxes and the system help files, shows
 * the main window and runs the event loop.
 */
#include <QApplication>
#include <QDir>

#include "app_state.h"
#include "desktop_identity.h"
#include "framed_window.h"
#include "qt_translations.h"
#include "main_window.h"
#include "message_boxes.h"
#include "system_services.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  IntroduceToDesktop();
  ApplyApplicationLook();
  InstallChineseQtTranslations(application);

  MessageBoxes messages;
  HelpFiles helpFiles = SystemHelpFiles();
  AppState app(QCoreApplication::applicationDirPath().toStdString(), messages, helpFiles);

  MainWindow window(app);
  window.show();
  return application.exec();
}
