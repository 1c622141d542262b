/*
 * Drives the calculator's main window through simulated mouse clicks and key presses, then checks
 * the display text, which buttons are enabled, the calculator state, the recorded messages and the
 * settings file on disk. Each test builds a fresh, active MainWindow through the WindowTest
 * fixture. Modal tool windows are handled by callbacks registered with OnNextModal, which run
 * while the modal loop is open. The tape-window placement is also checked on its own, as a pure
 * function over a table of calculator rectangles and screens, and each tool button gets the same
 * open-twice check through a row of member and function pointers.
 */
#include "main_window.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QElapsedTimer>
#include <QTextCursor>

#include <cstdio>


#include "case_name.h"
#include "equations_statistics_window.h"
#include "expression_fit_window.h"
#include "file_bytes.h"
#include "gbk.h"
#include "help_window.h"
#include "settings_window.h"
#include "tape_window.h"
#include "ui_equations_statistics_window.h"
#include "ui_expression_fit_window.h"
#include "ui_main_window.h"
#include "ui_settings_window.h"
#include "window_test.h"

namespace {

// Fixture whose window is built from the shared app object, so settings and calculator state
// written by the window can be read back through app and the window's accessors.
class MainWindowTest : public WindowTest {
 protected:
  // The window is shown and activated before any test step, because key clicks and focus checks
  // only mean something once the window really is active; the wait fails the test early if
  // activation never happens.
  MainWindowTest() : window(app) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  Ui::MainWindow& ui() { return window.Form(); }
  // The display box is the only place results appear, so every numeric check reads its plain text.
  QString Display() { return ui().显示编辑框->toPlainText(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Type(const QString& keys) { QTest::keyClicks(ui().显示编辑框, keys); }
  // The rule the window must keep after every action: the read-only display box holds the focus,
  // and its caret sits at the end with nothing selected. Keys typed later then reach the display's
  // key filter, and no selection can be replaced.
  bool FocusRuleHolds() {
    const QTextCursor cursor = ui().显示编辑框->textCursor();
    return ui().显示编辑框->hasFocus() && cursor.atEnd() && !cursor.hasSelection();
  }

  MainWindow window;
};

TEST_F(MainWindowTest, StartsInRadixTenWithTheFileCreated) {
  EXPECT_EQ(Display(), "0");
  EXPECT_TRUE(ui().十进制单选框->isChecked());
  EXPECT_TRUE(ui().数字9按钮->isEnabled());
  EXPECT_TRUE(ui().小数点按钮->isEnabled());
  EXPECT_TRUE(ui().正弦按钮->isEnabled());
  EXPECT_FALSE(ui().数字A按钮->isEnabled());
  EXPECT_FALSE(ui().数字F按钮->isEnabled());
  EXPECT_TRUE(ui().平方按钮->isEnabled());
  EXPECT_TRUE(ui().显示编辑框->isReadOnly());
  EXPECT_TRUE(FocusRuleHolds());
  // Startup writes the settings file in GBK with CRLF line ends, so the expected text is converted
  // from UTF-8 before the bytes are compared.
  EXPECT_EQ(FileBytes(SettingsPath()), Utf8ToGbk("[配置]\r\n计算精度=3\r\n小数保留位数=5\r\n"));
  EXPECT_EQ(app.settings.小数保留位数, "5");
}

// The second point click is ignored because the entry already holds one, so 1 . . 5 gives "1.5";
// backspace then removes only the 5.
TEST_F(MainWindowTest, ButtonsEnterNumbersAndKeepTheFocusRule) {
  Click(ui().数字1按钮);
  Click(ui().小数点按钮);
  Click(ui().小数点按钮);
  Click(ui().数字5按钮);
  EXPECT_EQ(Display(), "1.5");
  EXPECT_TRUE(FocusRuleHolds());
  Click(ui().退格按钮);
  EXPECT_EQ(Display(), "1.");
  Click(ui().正负号按钮);
  EXPECT_EQ(Display(), "-1.");
  Click(ui().删除按钮);
  EXPECT_EQ(Display(), "0");
  EXPECT_TRUE(FocusRuleHolds());
}

// Keys sent to the read-only display are filtered: a leading 0 is replaced by the first digit, and
// characters that are not digits of the current radix are dropped. "1.2.3" after "5" gives
// "51.23", because the second point is refused just as with the button.
TEST_F(MainWindowTest, TypedKeysGoThroughTheFilterAndNeverIntoTheBox) {
  Type("0");
  Type("5");
  EXPECT_EQ(Display(), "5");
  Type("a");  // not a digit of radix 10
  Type("x ");
  EXPECT_EQ(Display(), "5");
  Type("1.2.3");
  EXPECT_EQ(Display(), "51.23");
  QTest::keyClick(ui().显示编辑框, Qt::Key_Backspace);
  EXPECT_EQ(Display(), "51.2");
  EXPECT_TRUE(FocusRuleHolds());
}

// After 12 + 3 the display shows only the second operand; Escape then clears both the display and
// the stored first operand and operator, like the C button.
TEST_F(MainWindowTest, EscapeClearsAllLikeC) {
  Type("12");
  Type("+");
  Type("3");
  EXPECT_EQ(Display(), "3");
  QTest::keyClick(ui().显示编辑框, Qt::Key_Escape);
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(window.CalculatorLogic().State().firstOperand, "");
  EXPECT_EQ(window.CalculatorLogic().State().pendingOperator, BinaryOperator::None);
  EXPECT_TRUE(window.isVisible());  // Esc does not close the calculator
}

// Counts entries in the system temporary directory before and after, so opening help is shown to
// leave no files behind as well as keeping the test's own directory empty.
TEST_F(MainWindowTest, HelpButtonOpensAHelpWindowEachTimeAndWritesNoFile) {
  const auto temporaryFiles = [] { return QDir::temp().entryList(QDir::Files).size(); };
  const qsizetype filesBefore = temporaryFiles();
  Click(ui().帮助按钮);
  Click(ui().帮助按钮);
  // Help windows are not modal: two clicks give two separate windows, both still open.
  const std::vector<HelpWindow*> helpWindows = HelpWindows();
  ASSERT_EQ(helpWindows.size(), 2u);
  for (HelpWindow* help : helpWindows) {
    EXPECT_TRUE(help->Caption()->text().contains("青梧科学计算器"));
    EXPECT_TRUE(help->TextView()->isReadOnly());
    EXPECT_TRUE(help->TextView()->toPlainText().startsWith("青梧科学计算器是一款非常实用的科学计算器软件。\n"
                                                           "能完成16进制，10进制，8进制，2进制互相之间的转换。\n"));
    EXPECT_TRUE(help->TextView()->toPlainText().contains("^：N次方"));
    // The help text holds no carriage returns, only newline line ends.
    EXPECT_FALSE(help->TextView()->toPlainText().contains('\r'));
  }
  EXPECT_TRUE(std::filesystem::is_empty(TemporaryDirectory()));
  EXPECT_EQ(temporaryFiles(), filesBefore);

  // The text can be selected and copied.
  HelpWindow* help = helpWindows.front();
  help->TextView()->setFocus();
  help->TextView()->selectAll();
  help->TextView()->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), help->TextView()->toPlainText());

  // The calculator still takes keys while help is shown; "×" closes the help.
  Type("7");
  EXPECT_EQ(Display(), "7");
  Click(help->CloseButton());
  EXPECT_EQ(HelpWindows().size(), 1u);
}

// 7^2 is 49 and 7\2 is integer division, so 3. After 12+3, Delete clears only the current entry
// (display "0") and keeps "12" as the first operand, so 5= gives 17; the CE button has the same
// effect.
TEST_F(MainWindowTest, OperatorKeysOfTheKeyboard) {
  Type("7^2=");
  EXPECT_EQ(Display(), "49");
  Type("7\\2=");
  EXPECT_EQ(Display(), "3");
  Type("12+3");
  QTest::keyClick(ui().显示编辑框, Qt::Key_Delete);
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(window.CalculatorLogic().State().firstOperand, "12");
  Type("5=");
  EXPECT_EQ(Display(), "17");
  Type("12+3");
  Click(ui().清除按钮);  // CE
  Type("5=");
  EXPECT_EQ(Display(), "17");
}

// In binary, 111/10 is 7/2 = 3.5, shown as "11.1". A message placed in the display is not an
// editable number, so backspace on it resets the display to "0" rather than removing one
// character, and the next digit starts a new entry.
TEST_F(MainWindowTest, BinaryFractionsAndBackspaceOnAMessage) {
  Click(ui().二进制单选框);
  Type("111/10=");
  EXPECT_EQ(Display(), "11.1");
  Click(ui().退格按钮);
  EXPECT_EQ(Display(), "11.");
  window.CalculatorLogic().ShowText("参数错误-3.5不是一个有效的一十进制数！");
  Click(ui().退格按钮);
  EXPECT_EQ(Display(), "0");
  Type("1");
  EXPECT_EQ(Display(), "1");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, SettingsWindowOpensModallyAndBlocksTheCalculator) {
  OnNextModal([this](QWidget* modal) {
    auto* settingsWindow = dynamic_cast<SettingsWindow*>(modal);
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_EQ(settingsWindow->windowTitle(), "数据配置");
    // The main window takes no input meanwhile: a click through the window
    // system (not delivered straight to the widget) is blocked.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      ui().数字7按钮->mapTo(&window, QPoint(5, 5)));
    settingsWindow->Form().小数保留位数编辑框->setText("2");
    Click(settingsWindow->Form().确定按钮);
  });
  Click(ui().数据配置按钮);
  // Once Click returns, the modal window has closed and its callback has run; ModalPending checks
  // that no registered callback was left unused.
  EXPECT_FALSE(ModalPending());
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(app.settings.小数保留位数, "2");
  EXPECT_EQ(messages.shown.back().text, "更新数据成功");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(FocusRuleHolds());

  // The same click reaches the calculator once the window is closed.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, ui().数字7按钮->mapTo(&window, QPoint(5, 5)));
  EXPECT_EQ(Display(), "7");
}

// Minimising and closing the window must not rewrite the settings file; its bytes are compared
// before and after.
TEST_F(MainWindowTest, MinimiseAndCloseButtons) {
  const std::string before = FileBytes(SettingsPath());
  Click(ui().最小化按钮);
  EXPECT_TRUE(window.isMinimized());
  window.showNormal();
  Click(ui().关闭按钮);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(FileBytes(SettingsPath()), before);
}

// With the five-decimal setting written at startup, 1/3 shows "0.33333", while 10/4 needs only one
// place and shows "2.5". Return acts as =. Integer division by zero shows 0 and records exactly
// one warning message.
TEST_F(MainWindowTest, ButtonsAndKeysComputeQuotients) {
  Click(ui().数字1按钮);
  Click(ui().除按钮);
  Click(ui().数字3按钮);
  Click(ui().等号按钮);
  EXPECT_EQ(Display(), "0.33333");
  EXPECT_TRUE(FocusRuleHolds());
  Click(ui().删除按钮);
  Type("10/4");
  QTest::keyClick(ui().显示编辑框, Qt::Key_Return);
  EXPECT_EQ(Display(), "2.5");
  Click(ui().删除按钮);
  Type("7");
  Click(ui().整除按钮);
  Type("0=");
  EXPECT_EQ(Display(), "0");
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{{"除数不能为零", MessageIcon::Warning}}));
}

// Switching to hex converts the entry: 255 becomes FF. Hex enables A–F and disables 正弦按钮, so the
// typed "a" and the B button extend it to FFAB. Binary converts that to 1111111110101011 (F=1111,
// A=1010, B=1011) and refuses 2 both as a button and as a key.
TEST_F(MainWindowTest, RadioButtonsSwitchRadixKeysAndKeyboard) {
  Type("255");
  Click(ui().十六进制单选框);
  EXPECT_EQ(Display(), "FF");
  EXPECT_TRUE(ui().十六进制单选框->isChecked());
  EXPECT_TRUE(ui().数字A按钮->isEnabled());
  EXPECT_TRUE(ui().小数点按钮->isEnabled());
  EXPECT_TRUE(ui().正负号按钮->isEnabled());
  EXPECT_FALSE(ui().正弦按钮->isEnabled());
  EXPECT_TRUE(ui().平方按钮->isEnabled());
  Type("a");
  Click(ui().数字B按钮);
  EXPECT_EQ(Display(), "FFAB");
  Click(ui().二进制单选框);
  EXPECT_EQ(Display(), "1111111110101011");
  EXPECT_FALSE(ui().数字2按钮->isEnabled());
  Type("2");
  EXPECT_EQ(Display(), "1111111110101011");
  EXPECT_TRUE(FocusRuleHolds());
}

// -12.5 in binary is -1100.1 (12 = 1100, .5 = .1) and in hex -C.8 (.5 = 8/16). Converting back
// gives -12.5 exactly with no message, and checking one radio button unchecks the others.
TEST_F(MainWindowTest, SignedFractionsChangeRadixBothWays) {
  Type("12.5");
  Click(ui().正负号按钮);
  Click(ui().二进制单选框);
  EXPECT_TRUE(ui().二进制单选框->isChecked());
  EXPECT_FALSE(ui().十进制单选框->isChecked());
  EXPECT_EQ(Display(), "-1100.1");
  Click(ui().十六进制单选框);
  EXPECT_EQ(Display(), "-C.8");
  Click(ui().十进制单选框);
  EXPECT_EQ(Display(), "-12.5");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(FocusRuleHolds());
}

// A click on the radio button already checked changes nothing: the entry
// goes on.
TEST_F(MainWindowTest, ClickingTheCheckedRadixChangesNothing) {
  // Clicking the checked decimal button keeps the entry open, so the next digit appends and 12.5
  // becomes 12.53.
  Type("12.5");
  Click(ui().十进制单选框);
  EXPECT_TRUE(ui().十进制单选框->isChecked());
  EXPECT_EQ(Display(), "12.5");
  EXPECT_TRUE(FocusRuleHolds());
  Type("3");
  EXPECT_EQ(Display(), "12.53");

  // Clicking hex converts 12.53 to hex; a second click on the checked hex button after "+A" keeps
  // A as the second operand. The sum is C.87AE1 + A = 16.87AE1, since C + A = 22 = 0x16.
  Click(ui().十六进制单选框);
  Type("+A");
  Click(ui().十六进制单选框);
  EXPECT_TRUE(ui().十六进制单选框->isChecked());
  EXPECT_EQ(Display(), "A");
  Type("=");
  EXPECT_EQ(Display(), "16.87AE1");  // 12.53 cut to five hex places, plus A
  EXPECT_TRUE(messages.shown.empty());
}

// tan 90 is refused with a warning and leaves 90 on the display, so 正弦按钮 then acts on 90 and gives
// 1, which shows angles are in degrees. 角弧度按钮 turns 1 into 57.29577951308 (1 × 180/π), shown with
// more places than the five-decimal setting. 1.5 squared is 2.25.
TEST_F(MainWindowTest, ScientificKeys) {
  Type("90");
  Click(ui().求正切按钮);
  EXPECT_EQ(Display(), "90");
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{{"正切值不存在", MessageIcon::Warning}}));
  Click(ui().正弦按钮);
  EXPECT_EQ(Display(), "1");
  Click(ui().删除按钮);
  Type("1");
  Click(ui().角弧度按钮);
  EXPECT_EQ(Display(), "57.29577951308");
  Click(ui().删除按钮);
  Type("1.5");
  Click(ui().平方按钮);
  EXPECT_EQ(Display(), "2.25");
  EXPECT_TRUE(FocusRuleHolds());
}

// 2^1000000 has floor(1000000 × log10 2) + 1 = 301030 decimal digits, and all of them must appear
// in the display. The time from click to text is recorded as a test property and printed; it is
// not asserted.
TEST_F(MainWindowTest, MillionDigitPowerIsShownWhole) {
  Type("2");
  Click(ui().N次方按钮);
  Type("1000000");
  QElapsedTimer clock;
  clock.start();
  Click(ui().等号按钮);
  const QString result = Display();
  const qint64 elapsed = clock.elapsed();
  RecordProperty("click_to_text_ms", static_cast<int>(elapsed));
  std::printf("2 x^y 1000000: %lld ms from click to text\n", static_cast<long long>(elapsed));
  EXPECT_EQ(result.size(), 301030);
  EXPECT_TRUE(result.startsWith("9900656229"));
  // The window still takes keys: Backspace edits the result and a digit extends it.
  QTest::keyClick(ui().显示编辑框, Qt::Key_Backspace);
  Type("7");
  EXPECT_TRUE(Display().endsWith("2747109377"));
  EXPECT_EQ(Display().size(), 301030);
}

// The window has no system frame and a fixed 542×390 size. It is moved by dragging 标签1: a press at
// (100,5) and a move to (130,25) give a (30,20) offset, which the window's position must follow.
TEST_F(MainWindowTest, WindowIsFramelessAndDraggedByItsCaption) {
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.size(), QSize(542, 390));
  const QPoint start = window.pos();
  QTest::mousePress(ui().标签1, Qt::LeftButton, {}, QPoint(100, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 25), ui().标签1->mapToGlobal(QPointF(130, 25)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ui().标签1, &move);
  QTest::mouseRelease(ui().标签1, Qt::LeftButton, {}, QPoint(130, 25));
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

// 历史记录 opens beside the calculator and wholly on the screen, wherever the
// calculator stands; an open tape window stays where the user put it.
TEST_F(MainWindowTest, TapeWindowOpensBesideTheCalculatorOnTheScreen) {
  // Opens the tape window with Ctrl+H with the calculator in each corner of the available screen
  // area. The right and bottom corners use right() + 1 because QRect::right() is the last pixel,
  // not one past it.
  const QRect screen = window.screen()->availableGeometry();
  const QSize size = window.frameGeometry().size();
  const QPoint corners[] = {screen.topLeft(), {screen.right() + 1 - size.width(), screen.top()},
                            {screen.left(), screen.bottom() + 1 - size.height()},
                            {screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()}};
  for (const QPoint& corner : corners) {
    window.move(corner);
    QTest::keyClick(ui().显示编辑框, Qt::Key_H, Qt::ControlModifier);
    TapeWindow* tape = window.OpenedTapeWindow();
    ASSERT_NE(tape, nullptr);
    ASSERT_TRUE(tape->isVisible());
    const QRect placed = tape->frameGeometry();
    EXPECT_TRUE(screen.contains(placed)) << corner.x() << "," << corner.y();
    // The placement matches the pure TapeWindowPosition function; overlap is only ruled out when
    // the screen is wide enough to hold both windows side by side.
    EXPECT_EQ(placed.topLeft(), TapeWindowPosition(window.frameGeometry(), placed.size(), screen));
    if (screen.width() >= size.width() + placed.width()) {
      EXPECT_FALSE(placed.intersects(window.frameGeometry())) << corner.x() << "," << corner.y();
    }
    tape->close();
  }

  // Opening again while a tape window is already open keeps that window where the user moved it
  // instead of placing it again.
  window.OpenTapeWindow();
  window.OpenedTapeWindow()->move(screen.topLeft() + QPoint(7, 9));
  window.OpenTapeWindow();
  EXPECT_EQ(window.OpenedTapeWindow()->pos(), screen.topLeft() + QPoint(7, 9));
}

// One row of the placement table: calculator and screen rectangles, and the expected top-left of a
// 420×300 tape window.
struct TapePlace {
  const char* name;
  QRect calculator;
  QRect screen;
  QPoint place;
};

class TapeWindowPlace : public testing::TestWithParam<TapePlace> {};

TEST_P(TapeWindowPlace, IsBesideTheCalculatorAndOnTheScreen) {
  const QSize tape(420, 300);
  // The result must either fit wholly on the screen or come from a screen smaller than the tape
  // window, where no position fits.
  const QPoint place = TapeWindowPosition(GetParam().calculator, tape, GetParam().screen);
  EXPECT_EQ(place, GetParam().place);
  EXPECT_TRUE(GetParam().screen.contains(QRect(place, tape)) || GetParam().screen.width() < tape.width() ||
              GetParam().screen.height() < tape.height());
}

const QRect kWide(0, 0, 1920, 1080);
const QRect kNarrow(0, 0, 800, 600);

// Worked cases: at (100,100) the tape goes right at 100+542 = 642; at 958 it ends exactly at
// 1500+420 = 1920; at 1300 the right lacks room, so it goes left at 1300-420 = 880. On the
// 800-wide screen neither side fits, so the wider gap wins: 258 on the right gives 800-420 = 380,
// and 258 on the left gives 0. Y is clamped to 1080-300 = 780 or to 0, and the second screen
// starts at x 1920.
INSTANTIATE_TEST_SUITE_P(
    Table, TapeWindowPlace,
    testing::Values(
        TapePlace{"right_where_there_is_room", {100, 100, 542, 390}, kWide, {642, 100}},
        TapePlace{"right_exactly_fits", {958, 0, 542, 390}, kWide, {1500, 0}},
        TapePlace{"left_where_the_right_has_no_room", {1300, 100, 542, 390}, kWide, {880, 100}},
        TapePlace{"left_at_the_screen_edge", {420, 50, 542, 390}, {0, 0, 1200, 800}, {0, 50}},
        TapePlace{"neither_side_more_room_right", {0, 0, 542, 390}, kNarrow, {380, 0}},
        TapePlace{"neither_side_more_room_left", {258, 0, 542, 390}, kNarrow, {0, 0}},
        TapePlace{"kept_above_the_bottom", {100, 900, 542, 390}, kWide, {642, 780}},
        TapePlace{"kept_below_the_top", {100, -50, 542, 390}, kWide, {642, 0}},
        TapePlace{"calculator_partly_off_the_right", {1700, 100, 542, 390}, kWide, {1280, 100}},
        TapePlace{"second_screen", {2000, 100, 542, 390}, {1920, 0, 1280, 1024}, {2542, 100}},
        TapePlace{"screen_smaller_than_the_tape", {0, 0, 542, 390}, {0, 0, 300, 200}, {0, 0}}),
    kCaseName);

// One tool button of the main window, with checks for the window it opens. button is a member
// pointer, so ui().*button picks the widget from whichever window the fixture built.
struct ToolWindowButton {
  const char* name;
  QPushButton* Ui::MainWindow::*button;
  bool (*isItsWindow)(QWidget*);
  // Leaves a trace in the window and closes it with its own close button.
  void (*useAndClose)(QWidget*);
  // Whether a window shows no trace of an earlier opening.
  bool (*isFresh)(QWidget*);
};

// True when the widget is of the given window type or derived from it.
template <typename Window>
bool Is(QWidget* widget) {
  return dynamic_cast<Window*>(widget) != nullptr;
}

// Types into the expression box so a later opening can tell whether the window kept that text.
void UseExpressionWindow(QWidget* widget) {
  auto& form = dynamic_cast<ExpressionFitWindow&>(*widget).Form();
  form.计算表达式编辑框->setText("x");
  QTest::mouseClick(form.关闭按钮, Qt::LeftButton);
}

bool ExpressionWindowIsFresh(QWidget* widget) {
  return dynamic_cast<ExpressionFitWindow&>(*widget).Form().计算表达式编辑框->text().isEmpty();
}

// Adds an entry to the x coefficient list and closes the window, which leaves a trace
// EquationsWindowIsFresh can detect.
void UseEquationsWindow(QWidget* widget) {
  auto& form = dynamic_cast<EquationsStatisticsWindow&>(*widget).Form();
  QTest::mouseClick(form.联立方程添加超级按钮, Qt::LeftButton);
  QTest::mouseClick(form.关闭按钮, Qt::LeftButton);
}

bool EquationsWindowIsFresh(QWidget* widget) {
  return dynamic_cast<EquationsStatisticsWindow&>(*widget).Form().x变量系数列表框->count() == 0;
}

class ToolWindowButtons : public MainWindowTest, public testing::WithParamInterface<ToolWindowButton> {};

// Each button is clicked twice, and each time the modal window must be fresh. This proves that
// every click builds a new window, since the trace from the first opening would otherwise still
// show.
TEST_P(ToolWindowButtons, OpenANewWindowModallyEachTime) {
  const ToolWindowButton& row = GetParam();
  QPushButton* button = ui().*row.button;
  EXPECT_TRUE(button->isEnabled());
  for (int opening = 0; opening < 2; ++opening) {
    bool opened = false;
    OnNextModal([&](QWidget* modal) {
      opened = true;
      EXPECT_TRUE(row.isItsWindow(modal));
      EXPECT_TRUE(row.isFresh(modal)) << "opening " << opening;
      row.useAndClose(modal);
    });
    Click(button);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(ModalPending());
  }
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(FocusRuleHolds());
}

// Two pairs of buttons share a window class, so they share the same use and freshness checks.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolWindowButtons,
    testing::Values(
        ToolWindowButton{"expression", &Ui::MainWindow::算式解析按钮, Is<ExpressionFitWindow>,
                         UseExpressionWindow, ExpressionWindowIsFresh},
        ToolWindowButton{"curve_fitting", &Ui::MainWindow::曲线拟合按钮, Is<ExpressionFitWindow>,
                         UseExpressionWindow, ExpressionWindowIsFresh},
        ToolWindowButton{"equations", &Ui::MainWindow::联立方程按钮, Is<EquationsStatisticsWindow>,
                         UseEquationsWindow, EquationsWindowIsFresh},
        ToolWindowButton{"statistics", &Ui::MainWindow::概要统计按钮, Is<EquationsStatisticsWindow>,
                         UseEquationsWindow, EquationsWindowIsFresh}),
    kCaseName);

}  // namespace
