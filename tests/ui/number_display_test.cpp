#include "number_display.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include <memory>
#include <string>

#include "main_window.h"
#include "ui_main_window.h"
#include "window_test.h"

namespace {

std::string Digits(std::size_t count) {
  std::string digits;
  digits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + (i * 7 + i / 10) % 10);
  return digits;
}

// A display of the main window's size in a window of its own, with the
// caret shown as it is in the main window.
class NumberDisplayTest : public WindowTest {
 protected:
  NumberDisplayTest() {
    display = new NumberDisplay(&frame);
    display->setObjectName("显示编辑框");
    display->setGeometry(12, 32, 517, 90);
    frame.resize(542, 140);
    frame.show();
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    display->setFocus();
  }

  QWidget* Viewport() { return display->viewport(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(display, key, modifiers); }
  // The point in the viewport at the middle of the character's cell, for a
  // text of digits in view.
  QPoint PointOf(qsizetype position) {
    const qsizetype row = position / display->CharactersPerRow() - display->TopRow();
    const int column = static_cast<int>(position % display->CharactersPerRow());
    const qreal digitWidth = QFontMetricsF(display->font()).horizontalAdvance('0');
    const qreal top = display->TopRow() == 0 ? 4 : 0;
    const qreal rowHeight = (Viewport()->height() - top) / display->VisibleRows();
    return QPoint(static_cast<int>(4 + (column + 0.5) * digitWidth), static_cast<int>(top + (row + 0.2) * rowHeight));
  }
  bool CaretRowInView() {
    const qsizetype caret = display->CaretPosition();
    const qsizetype row = caret > 0 && caret == display->Length() && caret % display->CharactersPerRow() == 0
                              ? caret / display->CharactersPerRow() - 1
                              : caret / display->CharactersPerRow();
    return row >= display->TopRow() && row < display->TopRow() + display->VisibleRows();
  }

  QWidget frame;
  NumberDisplay* display = nullptr;
};

// ---- The look --------------------------------------------------------------

struct LookCase {
  const char* name;
  std::string text;
};

class NumberDisplayLook : public NumberDisplayTest, public testing::WithParamInterface<LookCase> {};

// The display looks exactly as the text edit it replaced, set up as the main
// window had it, for every text that fits in view.
TEST_P(NumberDisplayLook, DrawsAsTheTextEditDid) {
  QPlainTextEdit edit(&frame);
  edit.setObjectName("显示编辑框");
  edit.setReadOnly(true);
  edit.setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit.setWordWrapMode(QTextOption::WrapAnywhere);
  edit.setGeometry(display->geometry());
  edit.setPlainText(QString::fromStdString(GetParam().text));
  edit.show();
  display->SetText(GetParam().text);
  frame.setFocus();  // no caret in either
  QApplication::processEvents();
  EXPECT_EQ(display->grab().toImage(), edit.grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberDisplayLook,
    testing::Values(LookCase{"zero", "0"}, LookCase{"fraction", "-12345.6789"}, LookCase{"error", "Error"},
                    LookCase{"message", "负数和小数不能转换成2进制的数值"},
                    LookCase{"hex", "FEDCBA9876543210ABCDEF"}, LookCase{"three_rows", Digits(200)},
                    LookCase{"empty", ""}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
