/*
 * Tests NumberDisplay, the widget that took the place of the main window's read-only
 * QPlainTextEdit. The fixture puts one display at the main window's display geometry in a bare
 * frame. The look tests build a QPlainTextEdit set up the old way over the same rectangle and
 * compare the two grabbed images pixel for pixel. The other tests drive keys, the wheel, the
 * mouse, the clipboard and the context menu, and read the result through the display's caret,
 * anchor, top row and text accessors. The last group runs a real MainWindow with a 30,103-digit
 * result and checks what state every kind of key leaves behind.
 */
#include "number_display.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "main_window.h"
#include "ui_main_window.h"
#include "window_test.h"

namespace {

// Held as Qt::KeyboardModifiers, the type that the pairs in KeyCase store and that Key takes.
const auto kNone = Qt::KeyboardModifiers(Qt::NoModifier);
const auto kShift = Qt::KeyboardModifiers(Qt::ShiftModifier);
const auto kControl = Qt::KeyboardModifiers(Qt::ControlModifier);

// Builds a fixed digit text in which the digit at i is (7i + i/10) mod 10. For example i=0 gives
// 0, i=1 gives 7, i=10 gives 1 and i=11 gives 8. The i/10 term shifts each block of ten, so the
// pattern repeats only every 100 characters.
std::string Digits(std::size_t count) {
  std::string digits;
  // One allocation, even for the million-digit texts.
  digits.reserve(count);
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + (i * 7 + i / 10) % 10);
  return digits;
}

// A display of the main window's size in a window of its own, with the
// caret shown as it is in the main window.
class NumberDisplayTest : public WindowTest {
 protected:
  // Waits for the frame to become active before it gives the display the focus, so key clicks and
  // the drawn caret see an active window.
  NumberDisplayTest() {
    display = new NumberDisplay(&frame);
    // The same object name that TextEditAsTheWindowHadIt gives its edit, so the two widgets
    // compared pixel for pixel differ only in class.
    display->setObjectName("显示编辑框");
    display->setGeometry(12, 32, 517, 90);
    frame.resize(542, 140);
    frame.show();
    frame.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    display->setFocus();
  }

  // Mouse and wheel events are sent here and not to the display, because as a scroll area it
  // paints and takes pointer input through its viewport.
  QWidget* Viewport() { return display->viewport(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(display, key, modifiers); }
  // The point in the viewport at the middle of the character's cell, for a
  // text of digits in view.
  QPoint PointOf(qsizetype position) {
    // The row is counted from the top row in view. For example, with 60 characters per row and
    // TopRow 0, position 125 is row 2, column 5, at x = 4 + 5.5 digit widths and y = 4 + 2.2 row
    // heights. The x maths uses the width of '0', so it holds only for digit texts in view.
    const qsizetype row = position / display->CharactersPerRow() - display->TopRow();
    const int column = static_cast<int>(position % display->CharactersPerRow());
    const qreal digitWidth = QFontMetricsF(display->font()).horizontalAdvance('0');
    // Only the unscrolled view has the 4-pixel top margin. Rows scrolled into view start at the
    // viewport's top edge.
    const qreal top = display->TopRow() == 0 ? 4 : 0;
    const qreal rowHeight = (Viewport()->height() - top) / display->VisibleRows();
    // 0.2 of a row down puts the point in the upper part of its cell, so rounding never carries it
    // into the next row.
    return QPoint(static_cast<int>(4 + (column + 0.5) * digitWidth), static_cast<int>(top + (row + 0.2) * rowHeight));
  }
  // The text edit the display replaced, set up as the main window had it,
  // beside the display.
  QPlainTextEdit& TextEditAsTheWindowHadIt(const std::string& text) {
    // A child of the frame, so the frame deletes it. It takes the display's geometry so both grabs
    // have the same size, and it is shown so grab() renders it laid out.
    auto* edit = new QPlainTextEdit(&frame);
    edit->setObjectName("显示编辑框");
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setWordWrapMode(QTextOption::WrapAnywhere);
    edit->setGeometry(display->geometry());
    edit->setPlainText(QString::fromStdString(text));
    edit->show();
    return *edit;
  }

  bool CaretRowInView() {
    const qsizetype caret = display->CaretPosition();
    // A caret at the end of a text that exactly fills its rows is drawn at the end of the last
    // row, not on a new empty row. For example, with 50 per row and length 100, caret 100 is on
    // row 1, not row 2.
    const qsizetype row = caret > 0 && caret == display->Length() && caret % display->CharactersPerRow() == 0
                              ? caret / display->CharactersPerRow() - 1
                              : caret / display->CharactersPerRow();
    // The rows in view are TopRow up to but not including TopRow + VisibleRows.
    return row >= display->TopRow() && row < display->TopRow() + display->VisibleRows();
  }

  // Parent of the display and of any edit a test adds, so destroying it frees them.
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
  // The edit lies over the display, but grab() renders each widget on its own, so stacking does
  // not matter.
  QPlainTextEdit& edit = TextEditAsTheWindowHadIt(GetParam().text);
  display->SetText(GetParam().text);
  frame.setFocus();  // no caret in either
  // Lets pending layout and repaint work finish before the images are taken.
  QApplication::processEvents();
  // QImage equality compares size, format and every pixel.
  EXPECT_EQ(display->grab().toImage(), edit.grab().toImage());
}

// The texts cover a sign and point, letters, wide non-ASCII characters that shorten rows, hex
// digits, 200 digits over several rows, and an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberDisplayLook,
    testing::Values(LookCase{"zero", "0"}, LookCase{"fraction", "-12345.6789"}, LookCase{"error", "Error"},
                    LookCase{"message", "负数和小数不能转换成2进制的数值"},
                    LookCase{"hex", "FEDCBA9876543210ABCDEF"}, LookCase{"three_rows", Digits(200)},
                    LookCase{"empty", ""}),
    kCaseName);

// Scrolled by whole rows, a long number still looks as in the text edit.
TEST_F(NumberDisplayTest, ScrolledRowsDrawAsTheTextEditDid) {
  QPlainTextEdit& edit = TextEditAsTheWindowHadIt(Digits(2000));
  display->SetText(Digits(2000));
  frame.setFocus();
  // Setting the same value on both bars assumes both count in wrapped rows, as QPlainTextEdit's
  // bar does. The last value is the display's bottom-most scroll position.
  for (int row : {1, 3, 20, display->verticalScrollBar()->maximum()}) {
    edit.verticalScrollBar()->setValue(row);
    display->verticalScrollBar()->setValue(row);
    QApplication::processEvents();
    EXPECT_EQ(display->grab().toImage(), edit.grab().toImage()) << "scrolled to row " << row;
  }
}

// A selection in a number is marked as the text edit marked it.
TEST_F(NumberDisplayTest, SelectionDrawsAsInTheTextEdit) {
  QPlainTextEdit& edit = TextEditAsTheWindowHadIt("-12345.6789");
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(3);
  cursor.setPosition(8, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  display->SetText("-12345.6789");
  Key(Qt::Key_Home);
  // Home then three Right puts the caret at 3, and five Shift+Right extend the selection to 8,
  // which is the same span as the edit's cursor.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right);
  for (int i = 3; i < 8; ++i) Key(Qt::Key_Right, kShift);
  // A fatal check, because comparing images is pointless if the two selections differ.
  ASSERT_EQ(display->SelectedText(), edit.textCursor().selectedText());
  // Taking the focus away hides both carets, so only the marked selection can differ.
  frame.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(display->grab().toImage(), edit.grab().toImage());
}

// ---- The text and its rows ----------------------------------------------------

TEST_F(NumberDisplayTest, EditsAtEitherEndKeepTextAndRowsInStep) {
  const int perRow = display->CharactersPerRow();
  // Rows must be longer than 40 characters. With, say, 60 per row, 120 digits fill exactly two
  // rows, and one more character starts a third.
  ASSERT_GT(perRow, 40);
  display->SetText(Digits(2 * perRow));
  EXPECT_EQ(display->RowCount(), 2);
  // Replace takes a position, a count to remove and the text to insert. Position size() with count
  // 0 appends.
  display->Replace(display->Text().size(), 0, "5");
  EXPECT_EQ(display->RowCount(), 3);
  EXPECT_EQ(display->Text(), Digits(2 * perRow) + "5");
  // toPlainText mirrors Text for code written against QPlainTextEdit.
  EXPECT_EQ(display->toPlainText(), QString::fromStdString(Digits(2 * perRow) + "5"));
  display->Replace(display->Text().size() - 1, 1, {});
  EXPECT_EQ(display->RowCount(), 2);
  display->Replace(0, 0, "-");
  EXPECT_EQ(display->Text(), "-" + Digits(2 * perRow));
  display->Replace(0, 1, {});
  EXPECT_EQ(display->Text(), Digits(2 * perRow));
  display->SetText("7");
  EXPECT_EQ(display->RowCount(), 1);
  // One row fits in view, so there is nothing to scroll.
  EXPECT_EQ(display->verticalScrollBar()->maximum(), 0);
}

TEST_F(NumberDisplayTest, CountsCharactersOfTextsBeyondAscii) {
  display->SetText("参数错误-12");
  // Length counts characters: the four CJK characters plus "-12" make 7.
  EXPECT_EQ(display->Length(), 7);
  EXPECT_EQ(display->toPlainText(), "参数错误-12");
  display->SelectAll();
  EXPECT_EQ(display->SelectedText(), "参数错误-12");
  // Replace positions and counts are UTF-8 bytes of Text: the four characters are 12 bytes, while
  // Length counts them as 4.
  display->Replace(0, std::string("参数错误").size(), {});  // back to ASCII
  EXPECT_EQ(display->Length(), 3);
  EXPECT_EQ(display->toPlainText(), "-12");
  // Byte 3 is just after "-12". The two inserted characters raise Length from 3 to 5.
  display->Replace(3, 0, "：错");
  EXPECT_EQ(display->toPlainText(), "-12：错");
  EXPECT_EQ(display->Length(), 5);
}

// The widest character decides the row length: a row never runs past the edge.
TEST_F(NumberDisplayTest, WideCharactersGiveShorterRows) {
  display->SetText(Digits(10));
  const int digitsPerRow = display->CharactersPerRow();
  display->Replace(0, 0, "错");
  // One wide character at the front lowers the row length for the whole text. Removing it restores
  // the digit row length.
  EXPECT_LT(display->CharactersPerRow(), digitsPerRow);
  display->Replace(0, std::string("错").size(), {});
  EXPECT_EQ(display->CharactersPerRow(), digitsPerRow);
}

// ---- Keys: the caret, selection and scrolling ---------------------------------

struct KeyCase {
  const char* name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  // The expected caret and anchor from the row length, the page (rows in
  // view times the row length) and the text length.
  std::function<qsizetype(qsizetype row, qsizetype page, qsizetype length)> caret, anchor;
};

class NumberDisplayKeys : public NumberDisplayTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(NumberDisplayKeys, MoveTheCaretAndKeepItInView) {
  // 100,000 digits with the caret at the end, so every expectation below counts back from the end
  // unless the case presses Home first.
  display->SetText(Digits(100000));
  display->MoveCaretToEnd();
  for (const auto& [key, modifiers] : GetParam().keys) Key(key, modifiers);
  // The length of one row in characters, not a row index.
  const qsizetype row = display->CharactersPerRow();
  const qsizetype page = row * display->VisibleRows();
  const qsizetype length = display->Length();
  EXPECT_EQ(display->CaretPosition(), GetParam().caret(row, page, length));
  EXPECT_EQ(display->AnchorPosition(), GetParam().anchor(row, page, length));
  EXPECT_TRUE(CaretRowInView()) << "caret row not in view, top row " << display->TopRow();
}

// Traced with 60 per row and 100,000 digits: up_and_left goes from 100000 up one row to 99940,
// then left to 99939. Shift cases keep the anchor where the selection began. Control+A leaves the
// caret at the end and the anchor at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, NumberDisplayKeys,
    testing::Values(
        KeyCase{"home", {{Qt::Key_Home, kNone}}, [](auto, auto, auto) { return 0; }, [](auto, auto, auto) { return 0; }},
        KeyCase{"control_home", {{Qt::Key_Home, kControl}}, [](auto, auto, auto) { return 0; },
                [](auto, auto, auto) { return 0; }},
        KeyCase{"home_then_end", {{Qt::Key_Home, kNone}, {Qt::Key_End, kNone}},
                [](auto, auto, auto length) { return length; }, [](auto, auto, auto length) { return length; }},
        KeyCase{"page_up", {{Qt::Key_PageUp, kNone}}, [](auto, auto page, auto length) { return length - page; },
                [](auto, auto page, auto length) { return length - page; }},
        KeyCase{"home_then_page_down_twice", {{Qt::Key_Home, kNone}, {Qt::Key_PageDown, kNone}, {Qt::Key_PageDown, kNone}},
                [](auto, auto page, auto) { return 2 * page; }, [](auto, auto page, auto) { return 2 * page; }},
        KeyCase{"up_and_left", {{Qt::Key_Up, kNone}, {Qt::Key_Left, kNone}},
                [](auto row, auto, auto length) { return length - row - 1; },
                [](auto row, auto, auto length) { return length - row - 1; }},
        KeyCase{"home_then_down_and_right", {{Qt::Key_Home, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Right, kNone}},
                [](auto row, auto, auto) { return row + 1; }, [](auto row, auto, auto) { return row + 1; }},
        KeyCase{"right_stops_at_the_end", {{Qt::Key_Right, kNone}}, [](auto, auto, auto length) { return length; },
                [](auto, auto, auto length) { return length; }},
        KeyCase{"home_then_up_stops_at_the_start", {{Qt::Key_Home, kNone}, {Qt::Key_Up, kNone}},
                [](auto, auto, auto) { return 0; }, [](auto, auto, auto) { return 0; }},
        KeyCase{"shift_page_up_selects", {{Qt::Key_PageUp, kShift}},
                [](auto, auto page, auto length) { return length - page; },
                [](auto, auto, auto length) { return length; }},
        KeyCase{"shift_home_selects_everything_before", {{Qt::Key_Home, kShift}}, [](auto, auto, auto) { return 0; },
                [](auto, auto, auto length) { return length; }},
        KeyCase{"shift_left_twice", {{Qt::Key_Left, kShift}, {Qt::Key_Left, kShift}},
                [](auto, auto, auto length) { return length - 2; }, [](auto, auto, auto length) { return length; }},
        KeyCase{"control_a", {{Qt::Key_Home, kNone}, {Qt::Key_A, kControl}},
                [](auto, auto, auto length) { return length; }, [](auto, auto, auto) { return 0; }}),
    kCaseName);

// Sent directly, so isAccepted shows whether the display itself took the key. An ignored key goes
// on to the parent, and the display never edits its own text.
TEST_F(NumberDisplayTest, KeysThatDoNotMoveTheCaretAreLeftToTheWindow) {
  display->SetText("12");
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QApplication::sendEvent(display, &digit);
  EXPECT_FALSE(digit.isAccepted());
  EXPECT_EQ(display->Text(), "12");
}

TEST_F(NumberDisplayTest, TheWheelScrollsRowsWithoutMovingTheCaret) {
  display->SetText(Digits(100000));
  const QPointF centre = Viewport()->rect().center();
  const auto wheel = [&](int notches) {
    // The pixel delta is empty, so only the angle delta of 120 per notch can drive the scroll. A
    // negative y scrolls down.
    QWheelEvent event(centre, Viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &event);
  };
  const int rowsPerNotch = QApplication::wheelScrollLines();
  // If one notch moved more than a page, the expected top rows below would not hold.
  ASSERT_LE(rowsPerNotch, display->VisibleRows());  // a wheel never scrolls more than a page
  wheel(-1);
  wheel(-1);
  // With, say, 3 rows per notch, two notches down give top row 6 and one up gives 3. The final two
  // up stop at 0 and do not go to -3. The caret stays at 0 where SetText left it.
  EXPECT_EQ(display->TopRow(), 2 * rowsPerNotch);
  wheel(1);
  EXPECT_EQ(display->TopRow(), rowsPerNotch);
  EXPECT_EQ(display->CaretPosition(), 0);
  wheel(1);
  wheel(1);
  EXPECT_EQ(display->TopRow(), 0);
}

// ---- The mouse ------------------------------------------------------------------

TEST_F(NumberDisplayTest, ClickPutsTheCaretAndDragSelects) {
  display->SetText(Digits(1000));
  const int perRow = display->CharactersPerRow();
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOf(5));
  EXPECT_EQ(display->CaretPosition(), 5);
  EXPECT_FALSE(display->HasSelection());

  QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOf(3));
  // Dragging from 3 onto the next row selects perRow + 4 characters. With 60 per row that is
  // positions 3 to 67, 64 characters.
  QTest::mouseMove(Viewport(), PointOf(perRow + 7));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointOf(perRow + 7));
  EXPECT_EQ(display->SelectedText(), QString::fromStdString(Digits(1000).substr(3, perRow + 4)));

  // Shift+click keeps the anchor that the drag's press set and moves only the caret.
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, PointOf(1));
  EXPECT_EQ(display->AnchorPosition(), 3);
  EXPECT_EQ(display->CaretPosition(), 1);
}

TEST_F(NumberDisplayTest, DraggingPastTheBottomScrollsOn) {
  display->SetText(Digits(100000));
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOf(0));
  // Ten moves, each one pixel further below the viewport, scroll one row each, which gives top row
  // 10.
  for (int move = 1; move <= 10; ++move) QTest::mouseMove(Viewport(), QPoint(20, Viewport()->height() + move));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(20, Viewport()->height() + 10));
  EXPECT_EQ(display->TopRow(), 10);
  EXPECT_EQ(display->AnchorPosition(), 0);
  EXPECT_GT(display->CaretPosition(), 10 * display->CharactersPerRow());
  EXPECT_TRUE(CaretRowInView());
}

TEST_F(NumberDisplayTest, DoubleClickSelectsTheWholeNumber) {
  display->SetText("-1234.5678");
  // Selects the whole text, sign and point included, not only the digits around the click.
  QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, PointOf(3));
  EXPECT_EQ(display->SelectedText(), "-1234.5678");
}

// ---- Copying and the context menu -------------------------------------------------

TEST_F(NumberDisplayTest, ControlCCopiesEveryDigitOfTheSelectionOrOfTheWholeText) {
  const std::string million = Digits(1000000);
  display->SetText(million);
  // The clipboard is primed before each copy, so a copy that did nothing would be caught.
  QGuiApplication::clipboard()->setText("before");
  Key(Qt::Key_C, kControl);  // nothing selected: the whole text
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(million));
  QGuiApplication::clipboard()->setText("before");
  Key(Qt::Key_A, kControl);
  Key(Qt::Key_C, kControl);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(million));
  Key(Qt::Key_Home, kShift);  // a selection from the end back to the start
  // Copy() is the same path without the key. The size check shows that no digit of the million is
  // cut off.
  display->Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 1000000);
}

TEST_F(NumberDisplayTest, ContextMenuCopiesAndSelectsAllAndTakesMoreActions) {
  display->SetText("3.14159");
  auto* history = new QAction("历史记录", display);
  // Actions added to the display are appended to its menu after the two built-in ones.
  display->addAction(history);
  // The caller owns the returned menu.
  const std::unique_ptr<QMenu> menu(display->CreateContextMenu());
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), "复制");
  EXPECT_EQ(actions[1]->text(), "全选");
  EXPECT_EQ(actions[2], history);
  EXPECT_TRUE(actions[0]->isEnabled());  // nothing selected: it copies the whole text
  actions[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.14159");
  // Cleared so the second menu's copy is what puts the text back.
  QGuiApplication::clipboard()->clear();
  actions[1]->trigger();
  EXPECT_EQ(display->SelectedText(), "3.14159");
  const std::unique_ptr<QMenu> second(display->CreateContextMenu());
  EXPECT_TRUE(second->actions()[0]->isEnabled());
  second->actions()[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "3.14159");
  display->SetText("");
  const std::unique_ptr<QMenu> empty(display->CreateContextMenu());
  EXPECT_FALSE(empty->actions()[0]->isEnabled());  // nothing to copy
}

// Code written for text edits reads the caret through a text cursor.
TEST_F(NumberDisplayTest, TextCursorShowsTheCaretAndTheSelection) {
  display->SetText("12345");
  display->MoveCaretToEnd();
  // textCursor is rebuilt from the display's state, so it is read again after each key.
  QTextCursor cursor = display->textCursor();
  EXPECT_TRUE(cursor.atEnd());
  EXPECT_FALSE(cursor.hasSelection());
  Key(Qt::Key_Left, kShift);
  cursor = display->textCursor();
  EXPECT_EQ(cursor.position(), 4);
  EXPECT_EQ(cursor.selectedText(), "5");
}

// ---- In the main window: the caret and the focus after each key ------------------------

struct WindowKeyCase {
  const char* name;
  std::function<void(MainWindow&, NumberDisplay&)> press;
};

class DisplayInMainWindow : public WindowTest, public testing::WithParamInterface<WindowKeyCase> {
 protected:
  // A real main window on the shared app state, active before any key is sent.
  DisplayInMainWindow() : window(app) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  MainWindow window;
};

// After every key the display has the focus and the caret after its last
// character, in view, without a selection, even when the user had scrolled
// to the top and selected something.
TEST_P(DisplayInMainWindow, EveryKeyEndsWithTheCaretAfterTheLastCharacterInView) {
  NumberDisplay& display = *window.Form().显示编辑框;
  QTest::keyClicks(&display, "2");
  window.Form().N次方按钮->click();
  // 2 to the power 100000 is computed through the window's own buttons and keys.
  QTest::keyClicks(&display, "100000=");  // 30,103 digits
  ASSERT_EQ(display.Text().size(), 30103u);
  // Selecting back to the start scrolls to the top, which is the state each key must undo.
  QTest::keyClick(&display, Qt::Key_Home, Qt::ShiftModifier);
  ASSERT_EQ(display.TopRow(), 0);

  GetParam().press(window, display);
  EXPECT_TRUE(display.hasFocus());
  EXPECT_EQ(display.CaretPosition(), display.Length());
  EXPECT_FALSE(display.HasSelection());
  // The scroll bar's maximum is the bottom-most position, so the last row is in view.
  EXPECT_EQ(display.TopRow(), display.verticalScrollBar()->maximum());
  // The display shows exactly the calculator logic's text.
  EXPECT_EQ(window.CalculatorLogic().DisplayText(), display.toPlainText().toStdString());
}

// Each case names its button through a function on the generated form, so the button is looked up
// only when the window exists.
const auto kClick = [](QAbstractButton* (*button)(Ui::MainWindow&)) {
  return [button](MainWindow& window, NumberDisplay&) { QTest::mouseClick(button(window.Form()), Qt::LeftButton); };
};
// Keys go to the display, which passes keys that do not move the caret on to the window.
const auto kType = [](const char* keys) {
  return [keys](MainWindow&, NumberDisplay& display) { QTest::keyClicks(&display, keys); };
};

INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayInMainWindow,
    testing::Values(
        WindowKeyCase{"typed_digit", kType("7")},
        WindowKeyCase{"digit_button", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.数字3按钮; })},
        WindowKeyCase{"point", kType(".")},
        WindowKeyCase{"backspace_key",
                      [](MainWindow&, NumberDisplay& display) { QTest::keyClick(&display, Qt::Key_Backspace); }},
        WindowKeyCase{"backspace_button", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.退格按钮; })},
        WindowKeyCase{"sign", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.正负号按钮; })},
        WindowKeyCase{"clear_entry", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.清除按钮; })},
        WindowKeyCase{"clear_all", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.删除按钮; })},
        WindowKeyCase{"operator", kType("*")},
        WindowKeyCase{"operator_then_equals", kType("*3=")},
        WindowKeyCase{"square", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.平方按钮; })},
        WindowKeyCase{"to_hex", kClick([](Ui::MainWindow& ui) -> QAbstractButton* { return ui.十六进制单选框; })},
        WindowKeyCase{"refused_key", kType("z")}),
    kCaseName);

}  // namespace
