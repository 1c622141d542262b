// Renders every window to a PNG file on the offscreen platform, so that the
// user interface can be looked at without a display.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "app_state.h"
#include "framed_window.h"
#include "help_window.h"
#include "qt_translations.h"
#include "main_window.h"
#include "settings_window.h"
#include "tape_window.h"
#include "ui_main_window.h"

namespace {

class SilentMessages : public Messages {
 public:
  void Show(const std::string&, MessageIcon) override {}
};

void Save(QWidget& window, const QDir& directory, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString path = directory.filePath(name + ".png");
  if (!window.grab().save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
  window.hide();
}

void SavePicture(const QPixmap& picture, const QDir& directory, const QString& name) {
  const QString path = directory.filePath(name + ".png");
  if (!picture.save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The calculator with the display's context menu open over a selected result.
void SaveDisplayContextMenu(MainWindow& window, const QDir& directory, const QString& name) {
  window.show();
  QPlainTextEdit* display = window.Form().显示编辑框;
  display->setPlainText("3.14159");
  display->selectAll();
  const QPoint inDisplay(60, 30);
  const std::unique_ptr<QMenu> menu(window.CreateDisplayMenu());
  menu->popup(display->mapToGlobal(inDisplay));
  QApplication::processEvents();
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  painter.drawPixmap(display->mapTo(&window, inDisplay), menu->grab());
  painter.end();
  SavePicture(picture, directory, name);
  menu->hide();
  window.hide();
}

// The tape after a few calculations, one of them with a result too long to show whole.
void SaveTapeWindow(MainWindow& window, const QDir& directory, const QString& name) {
  window.show();
  Calculator& calculator = window.CalculatorLogic();
  const auto press = [&](const char* keys) {
    for (const char* key = keys; *key; ++key) calculator.KeyTyped(static_cast<unsigned char>(*key));
  };
  press("12*3=");
  calculator.OperatorPressed(BinaryOperator::求余);
  press("7=");
  press("30");
  calculator.ApplyFunction(UnaryFunction::Sin);
  calculator.ClearAll();
  press("9^200=");
  press("1/3=");
  window.OpenTapeWindow();
  Save(*window.OpenedTapeWindow(), directory, name);
  window.OpenedTapeWindow()->hide();
  calculator.ClearAll();
  window.hide();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ApplyApplicationLook();
  InstallChineseQtTranslations(application);
  const QDir directory(argc > 1 ? argv[1] : "screenshots");
  QDir().mkpath(directory.path());

  QTemporaryDir programDirectory;
  SilentMessages messages;
  HelpFiles helpFiles(ShowInHelpWindow);
  AppState app(programDirectory.path().toStdString(), messages, helpFiles);

  MainWindow mainWindow(app);
  Save(mainWindow, directory, "main_window");
  SaveDisplayContextMenu(mainWindow, directory, "main_window_context_menu");
  SettingsWindow settingsWindow(app);
  Save(settingsWindow, directory, "settings_window");
  SaveTapeWindow(mainWindow, directory, "tape_window");
  // The help window as the calculator's "?" opens it.
  mainWindow.show();
  mainWindow.Form().帮助按钮->click();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<HelpWindow*>(window)) Save(*help, directory, "help_window");
  return 0;
}
