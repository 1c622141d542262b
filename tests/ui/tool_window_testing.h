#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "widget_texts.h"

// Helpers shared by the tests of the tool windows.

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The items of a list box, top to bottom, as UTF-8 texts.
inline std::vector<std::string> ItemTexts(const QAbstractItemView* list) {
  std::vector<std::string> texts;
  for (const QString& item : Items(*list)) texts.push_back(item.toStdString());
  return texts;
}

// Types the text into the widget key by key, as a user would; characters
// beyond ASCII (full-width forms) arrive as key events carrying only text.
inline void TypeKeys(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 128) QTest::keyClick(widget, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Replaces the box's text by typing, as a user would.
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->clear();
  box->setFocus();
  TypeKeys(box, text);
}
