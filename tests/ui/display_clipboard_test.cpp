// The main display with the real clipboard: Ctrl+C, Ctrl+V, the context
// menu, and the tape window that Ctrl+H opens.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "help_window.h"
#include "main_window.h"
#include "number_display.h"
#include "tape_window.h"
#include "ui_main_window.h"
#include "ui_tape_window.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;
// The warning a refused paste must show, exactly once, compared by text and icon.
const Message kNotANumber{"粘贴的内容不是有效的数值", MessageIcon::Warning};

class DisplayClipboardTest : public WindowTest {
 protected:
  // Shown and made active before each test, because keys and shortcuts are sent as a user would
  // type them and need an active window.
  DisplayClipboardTest() : window(app) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  Ui::MainWindow& ui() { return window.Form(); }
  QWidget* DisplayBox() { return ui().显示编辑框; }
  QString Display() { return ui().显示编辑框->toPlainText(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Type(const QString& keys) { QTest::keyClicks(DisplayBox(), keys); }
  // Ctrl plus a key, sent to the display box as if pressed while it has the focus.
  void Control(Qt::Key key) { QTest::keyClick(DisplayBox(), key, Qt::ControlModifier); }
  // Puts the text on the system clipboard and pastes it with Ctrl+V, so the display's own paste
  // path runs, with its cleaning and its refusal.
  void PasteText(const QString& text) {
    QApplication::clipboard()->setText(text);
    Control(Qt::Key_V);
  }
  // Requires the tape window to be open already: OpenedTapeWindow is dereferenced without a check.
  QStringList TapeLines() {
    QStringList lines;
    QListWidget* list = window.OpenedTapeWindow()->Form().记录列表框;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
  }

  MainWindow window;
};

struct PasteCase {
  const char* name;
  const char* radix;  // "16", "10", "8" or "2"
  const char* clipboard;
  const char* display;
};

class DisplayPaste : public DisplayClipboardTest, public testing::WithParamInterface<PasteCase> {};

// Any radix other than "16", "8" or "2" selects decimal.
QRadioButton* RadixButton(Ui::MainWindow& ui, const std::string& radix) {
  if (radix == "16") return ui.十六进制单选框;
  if (radix == "8") return ui.八进制单选框;
  if (radix == "2") return ui.二进制单选框;
  return ui.十进制单选框;
}

// A valid paste shows the cleaned text and shows no message at all.
TEST_P(DisplayPaste, ShowsTheCleanedNumber) {
  Click(RadixButton(ui(), GetParam().radix));
  PasteText(QString::fromUtf8(GetParam().clipboard));
  EXPECT_EQ(Display(), GetParam().display);
  EXPECT_TRUE(messages.shown.empty());
}

// Separators such as commas, apostrophes, underscores and spaces of several widths are dropped, as
// are line ends and invisible characters; full-width forms become ASCII, hex digits come out in
// upper case, and the leading octal 0 goes.
INSTANTIATE_TEST_SUITE_P(
    Examples, DisplayPaste,
    testing::Values(
        PasteCase{"plain", "10", "12345", "12345"},
        PasteCase{"thousands_and_line_end", "10", "1,234,567.25\r\n", "1234567.25"},
        PasteCase{"apostrophes_and_underscores", "10", "1'000_000", "1000000"},
        PasteCase{"thin_and_no_break_spaces", "10", "-1\u2009234\u00A0567", "-1234567"},
        PasteCase{"full_width", "10", "－１２３．５", "-123.5"},
        PasteCase{"full_width_comma", "10", "９，８７６", "9876"},
        PasteCase{"invisible_characters", "10", "\uFEFF\u200E42\u200B0\u2060", "420"},
        PasteCase{"hex", "16", "de ad be ef", "DEADBEEF"},
        PasteCase{"octal", "8", "0755", "755"},
        PasteCase{"binary", "2", "1111 0000", "11110000"},
        PasteCase{"hex_fraction", "16", "-ff.c", "-FF.C"},
        PasteCase{"binary_negative_fraction", "2", "-1 0.1", "-10.1"}),
    kCaseName);

class RefusedDisplayPaste : public DisplayClipboardTest, public testing::WithParamInterface<PasteCase> {};

// A pending 1 + and an entry of 1 are set up before the refused paste, so the test can check that
// both survive it.
TEST_P(RefusedDisplayPaste, ShowsTheMessageAndKeepsDisplayAndState) {
  Click(RadixButton(ui(), GetParam().radix));
  Type("1");
  Click(ui().加按钮);
  Type("1");
  PasteText(QString::fromUtf8(GetParam().clipboard));
  EXPECT_EQ(Display(), "1");
  EXPECT_EQ(messages.shown, std::vector<Message>{kNotANumber});
  // The pending addition and the entry are as they were: a digit extends the 1.
  Type("1=");
  // In decimal the entry becomes 11 and 1 + 11 = 12; in binary 11 is three, and 1 + 11 = 100.
  EXPECT_EQ(Display(), GetParam().display);
}

// Exponents, a second point, digits outside the radix and an empty clipboard are all refused.
INSTANTIATE_TEST_SUITE_P(
    Examples, RefusedDisplayPaste,
    testing::Values(
        PasteCase{"word", "10", "twelve", "12"},
        PasteCase{"two_points", "10", "1.2.3", "12"},
        PasteCase{"exponent", "10", "1e5", "12"},
        PasteCase{"hex_in_decimal", "10", "FF", "12"},
        PasteCase{"nine_in_octal", "8", "19", "12"},
        PasteCase{"letter_beyond_f_in_hex_fraction", "16", "1.G", "12"},
        PasteCase{"two_in_binary_fraction", "2", "-1.2", "100"},
        PasteCase{"empty", "10", "", "12"}),
    kCaseName);

TEST_F(DisplayClipboardTest, AValidPasteStartsANewEntryAndKeepsThePendingOperator) {
  // After 12 ×, the paste replaces the entry with 1000 and = gives 12000; a later paste of 3
  // starts a fresh entry, which the typed 4 extends to 34.
  Type("12*");
  PasteText("1,000");
  EXPECT_EQ(Display(), "1000");
  Type("=");
  EXPECT_EQ(Display(), "12000");
  PasteText("3");
  Type("4");
  EXPECT_EQ(Display(), "34");
}

// The limit is one million characters: 1,000,001 ones are refused, and 1,000,000 ones are accepted
// and shown whole.
TEST_F(DisplayClipboardTest, APasteOfOverAMillionCharactersIsRefused) {
  Type("9");
  PasteText(QString(1'000'001, '1'));
  EXPECT_EQ(Display(), "9");
  EXPECT_EQ(messages.shown, std::vector<Message>{kNotANumber});
  messages.shown.clear();
  PasteText(QString(1'000'000, '1'));
  EXPECT_EQ(Display().size(), 1'000'000);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DisplayClipboardTest, CopyGivesEveryDigitOfAHugeResult) {
  Type("7");
  Click(ui().N次方按钮);
  Type("355000=");
  ASSERT_EQ(Display().size(), 300010);  // 7^355000 has 300,010 digits
  // Cleared first, so the comparison cannot pass on text left by an earlier copy.
  QApplication::clipboard()->clear();
  Control(Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), Display());
  // What was copied pastes back whole.
  Click(ui().删除按钮);
  Control(Qt::Key_V);
  EXPECT_EQ(Display().size(), 300010);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DisplayClipboardTest, CopyWithASelectionGivesTheSelection) {
  Type("12345");
  // Two Shift+Left presses from the end select the last two digits of 12345, so only "45" is
  // copied.
  QTest::keyClick(DisplayBox(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(DisplayBox(), Qt::Key_Left, Qt::ShiftModifier);
  Control(Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), "45");
}

TEST_F(DisplayClipboardTest, ContextMenuOffersCopyPasteSelectAllAndTheTape) {
  // Built directly rather than through a right click, and owned by the test through the
  // unique_ptr.
  const std::unique_ptr<QMenu> menu(window.CreateDisplayMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{"复制", "粘贴", "全选", "历史记录"}));

  Type("678");
  QApplication::clipboard()->clear();
  // Indexes 0 to 2 and back() follow the order checked above, which holds only while none of the
  // first three actions is a separator.
  menu->actions()[0]->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "678");
  QApplication::clipboard()->setText("9'999");
  menu->actions()[1]->trigger();
  EXPECT_EQ(Display(), "9999");
  menu->actions()[2]->trigger();
  EXPECT_EQ(ui().显示编辑框->SelectedText(), "9999");
  menu->actions().back()->trigger();
  ASSERT_NE(window.OpenedTapeWindow(), nullptr);
  EXPECT_TRUE(window.OpenedTapeWindow()->isVisible());
}

TEST_F(DisplayClipboardTest, TapeRecordsAScriptedSequenceInOrder) {
  // 12 × 3 = 36; Mod 7 on that result gives 1; Sin of 30 gives 0.5; 删除按钮 clears; in hex, A + F is
  // 25, shown as 19.
  Type("12*3=");
  Click(ui().求余按钮);
  Click(ui().数字7按钮);
  Click(ui().等号按钮);
  Type("30");
  Click(ui().正弦按钮);
  Click(ui().删除按钮);
  Click(ui().十六进制单选框);
  Type("A+F=");
  Control(Qt::Key_H);
  ASSERT_NE(window.OpenedTapeWindow(), nullptr);
  EXPECT_TRUE(window.OpenedTapeWindow()->isVisible());
  EXPECT_EQ(TapeLines(), (QStringList{"12 × 3 = 36", "36 Mod 7 = 1", "Sin(30) = 0.5", "A + F = 19"}));
  // Lines computed while the window is open are added at the end.
  Type("*2=");
  // 19 in hex is 25, and 25 × 2 = 50, which is shown in hex as 32.
  EXPECT_EQ(TapeLines().back(), "19 × 2 = 32");
}

TEST_F(DisplayClipboardTest, DoubleClickRecallsCopyAllAndClear) {
  Type("12*3=");
  Type("2^10=");
  Control(Qt::Key_H);
  TapeWindow& tape = *window.OpenedTapeWindow();
  QListWidget* list = tape.Form().记录列表框;
  ASSERT_EQ(list->count(), 2);

  // With 1 + pending, recalling the first line puts its result 36 in as the second operand, so =
  // gives 37 and adds a third line to the tape.
  Type("1+");
  // The signal is emitted directly, as a double click on that item would emit it.
  emit list->itemDoubleClicked(list->item(0));
  EXPECT_EQ(Display(), "36");
  Type("=");
  EXPECT_EQ(Display(), "37");

  QTest::mouseClick(tape.Form().复制全部按钮, Qt::LeftButton);
  // Copy all gives each line followed by a newline, the last line included.
  EXPECT_EQ(QApplication::clipboard()->text(), "12 × 3 = 36\n2 ^ 10 = 1024\n1 + 36 = 37\n");

  QTest::mouseClick(tape.Form().清空按钮, Qt::LeftButton);
  EXPECT_EQ(list->count(), 0);
  // Clearing empties the calculator's own history as well, not only the list shown.
  EXPECT_EQ(window.CalculatorLogic().History().Size(), 0u);

  // Closed and opened again, the window lists the tape as it is now.
  QTest::mouseClick(tape.Form().关闭按钮, Qt::LeftButton);
  EXPECT_FALSE(tape.isVisible());
  Type("5*5=");
  Control(Qt::Key_H);
  EXPECT_EQ(TapeLines(), QStringList{"5 × 5 = 25"});
}

TEST_F(DisplayClipboardTest, TapeShowsTheStartOfAHugeResult) {
  Type("9");
  Click(ui().N次方按钮);
  Type("200=");
  Control(Qt::Key_H);
  const QString line = TapeLines().front();
  // 9^200 has 191 digits (200 × log10 9 ≈ 190.85); the tape line shows the first 60 followed by an
  // ellipsis and the count, while copy all gives every digit.
  EXPECT_EQ(line, "9 ^ 200 = " + Display().left(60) + "…（共191位）");
  QTest::mouseClick(window.OpenedTapeWindow()->Form().复制全部按钮, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "9 ^ 200 = " + Display() + "\n");
}

TEST_F(DisplayClipboardTest, HelpTextNamesEveryShortcut) {
  Click(ui().帮助按钮);
  const std::vector<HelpWindow*> help = HelpWindows();
  ASSERT_EQ(help.size(), 1u);
  const QString text = help.front()->TextView()->toPlainText();
  // Each shortcut and the two menu texts must appear somewhere in the help text.
  for (const char* shortcut : {"Ctrl+C", "Ctrl+V", "Ctrl+A", "Ctrl+H", "历史记录", "粘贴"})
    EXPECT_TRUE(text.contains(shortcut)) << shortcut;
  QTest::mouseClick(help.front()->CloseButton(), Qt::LeftButton);
}

}  // namespace
