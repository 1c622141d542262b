/*
 * Implements Messages with modal Qt message boxes titled "信息：" over the active window. Each call
 * blocks in exec() until the box is closed.
 */
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

void MessageBoxes::Show(const std::string& text, MessageIcon icon) {
  // Any icon other than Warning and Error shows no icon.
  const QMessageBox::Icon boxIcon = icon == MessageIcon::Warning ? QMessageBox::Warning
                                    : icon == MessageIcon::Error ? QMessageBox::Critical
                                                                 : QMessageBox::NoIcon;
  QMessageBox box(boxIcon, QStringLiteral("信息："), QString::fromStdString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool MessageBoxes::Ask(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("信息："), QString::fromStdString(question),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  // The buttons get Chinese labels. No is the default, so pressing Enter declines.
  box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
  box.button(QMessageBox::No)->setText(QStringLiteral("否"));
  box.setDefaultButton(QMessageBox::No);
  // Only the Yes button gives true; any other way of closing the box gives false.
  return box.exec() == QMessageBox::Yes;
}
