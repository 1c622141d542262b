/*
 * Gives the program its desktop identity: an icon taken from the icon theme, with PNGs built into
 * the program at three sizes as the fallback, and the desktop entry id.
 */
#include "desktop_identity.h"

#include <QApplication>

QIcon ApplicationIcon() {
  QIcon builtIn;
  for (int size : {48, 128, 256}) builtIn.addFile(QString(":/icons/%1-%2.png").arg(kApplicationId).arg(size));
  return QIcon::fromTheme(kApplicationId, builtIn);
}

void IntroduceToDesktop() {
  QGuiApplication::setDesktopFileName(kApplicationId);
  QApplication::setWindowIcon(ApplicationIcon());
}
