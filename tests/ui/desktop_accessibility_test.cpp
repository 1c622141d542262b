// The windows as the desktop and a screen reader see them: titles, kinds and
// icons, the accessible names of the controls, the display's text through
// Qt's accessibility interfaces, and the keyboard alone.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculus_window.h"
#include "case_name.h"
#include "complex_window.h"
#include "desktop_identity.h"
#include "equations_statistics_window.h"
#include "glyph_coverage.h"
#include "expression_fit_window.h"
#include "fourier_window.h"
#include "help_window.h"
#include "main_window.h"
#include "matrix_window.h"
#include "number_display.h"
#include "number_display_accessible.h"
#include "plot_window.h"
#include "settings_window.h"
#include "tape_window.h"
#include "tool_window_testing.h"
#include "ui_calculus_window.h"
#include "ui_complex_window.h"
#include "ui_fourier_window.h"
#include "ui_main_window.h"
#include "window_test.h"

namespace {

// One row of the tool-window suite: the name the case is reported by, a factory that builds the
// window on the test's AppState, and the title that window must carry.
struct WindowCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(AppState&)> make;
  const char* title;
};

// Googletest calls this to print a parameter, so a failing case is reported by its name rather
// than as a dump of the struct's bytes and its std::function.
void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

// Adapts any window whose constructor takes only AppState& to the factory signature, so the table
// can list Make<SettingsWindow> and the like; the plot window needs a second argument and gets its
// own lambda instead.
template <typename Window>
std::unique_ptr<QWidget> Make(AppState& app) {
  return std::make_unique<Window>(app);
}

// Every ToolWindowAsSeen test runs once per row, so a new tool window is covered by adding a row
// here with its expected title.
const WindowCase kToolWindows[] = {
    {"settings", Make<SettingsWindow>, "数据配置"},
    {"expression_fit", Make<ExpressionFitWindow>, "算式解析、曲线拟合运算"},
    {"equations_statistics", Make<EquationsStatisticsWindow>, "联立方程、概要统计运算"},
    {"calculus", Make<CalculusWindow>, "微积分"},
    {"complex", Make<ComplexWindow>, "复数运算"},
    {"matrix", Make<MatrixWindow>, "矩阵运算"},
    {"fourier", Make<FourierWindow>, "傅立叶变换"},
    {"plot", [](AppState& app) { return std::make_unique<PlotWindow>(app, "算式图形"); }, "算式图形"},
};

// Returns the name Qt's accessibility layer reports for the widget, or an empty string when Qt
// gives no interface for it; an empty name then fails the Han check for that control.
std::string AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name).toStdString() : "";
}

// True as soon as one character belongs to the Han script; a name made only of digits and Latin
// letters gives false.
bool HasHanCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Every button, radio button, group box, edit box, list and combo box: a
// name a screen reader can say, in Chinese (the keys 0–9 and A–F read as
// themselves).
void ExpectEveryControlNamedInChinese(QWidget& window) {
  // Controls are collected by kind, not as all children, so labels and widgets that only hold a
  // layout are never required to carry a name.
  std::vector<QWidget*> controls;
  // QAbstractButton covers both push buttons and radio buttons, so both kinds are checked here.
  for (auto* w : window.findChildren<QAbstractButton*>()) controls.push_back(w);
  for (auto* w : window.findChildren<QGroupBox*>()) controls.push_back(w);
  // The line edit inside an editable combo box is skipped; the combo box itself is collected below
  // and is checked instead.
  for (auto* w : window.findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(w->parentWidget())) controls.push_back(w);
  for (auto* w : window.findChildren<QPlainTextEdit*>()) controls.push_back(w);
  for (auto* w : window.findChildren<QListWidget*>()) controls.push_back(w);
  for (auto* w : window.findChildren<QComboBox*>()) controls.push_back(w);
  for (QWidget* control : controls) {
    const QString name = QString::fromStdString(AccessibleName(control));
    // A single character among the sixteen key caps passes without Han, e.g. "7" or "C"; "12" or
    // "AB" must still contain Han.
    const bool keyCap = name.size() == 1 && QString("0123456789ABCDEF").contains(name);
    EXPECT_TRUE(HasHanCharacter(name) || keyCap)
        << control->objectName().toStdString() << " reads as \"" << name.toStdString() << "\"";
  }
}

class ToolWindowAsSeen : public WindowTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(ToolWindowAsSeen, IsADialogTitledWithItsCaptionWithTheProgramsIcon) {
  // Each test builds a fresh window, so nothing one test does to a window reaches another.
  const std::unique_ptr<QWidget> window = GetParam().make(app);
  EXPECT_EQ(window->windowTitle().toStdString(), GetParam().title);
  // Qt::Dialog rather than Qt::Window, so these windows open as dialogs and not as further main
  // windows.
  EXPECT_EQ(window->windowType(), Qt::Dialog);
  EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_P(ToolWindowAsSeen, EveryTextIsDrawnWithTheInstalledFonts) {
  const std::unique_ptr<QWidget> window = GetParam().make(app);
  EXPECT_EQ(TextsWithMissingGlyphs(*window), QStringList());
}

TEST_P(ToolWindowAsSeen, EveryControlHasAChineseAccessibleName) {
  const std::unique_ptr<QWidget> window = GetParam().make(app);
  ExpectEveryControlNamedInChinese(*window);
}

// Tab from control to control: it reaches every box, list and enabled
// button, and among the controls of one box it never goes back up or, in a
// row, to the left.
TEST_P(ToolWindowAsSeen, TabFollowsTheLayoutTopToBottomLeftToRight) {
  // The window must be shown and active before focus can move; otherwise QApplication::focusWidget
  // stays null and the Tab presses go nowhere.
  const std::unique_ptr<QWidget> window = GetParam().make(app);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Starts at the first widget in the focus chain that Tab could land on, passing over disabled,
  // hidden or click-only widgets.
  QWidget* first = window->nextInFocusChain();
  while (!(first->focusPolicy() & Qt::TabFocus) || !first->isEnabled() || !first->isVisible())
    first = first->nextInFocusChain();
  first->setFocus(Qt::TabFocusReason);
  // Each later Tab press appends the widget that holds the focus afterwards, as QApplication
  // reports it.
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  // At most 200 presses; the loop stops as soon as the focus returns to the first widget, so
  // visited holds one full round without repeats.
  for (int step = 0; step < 200; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == visited.front()) break;
    visited.push_back(QApplication::focusWidget());
  }
  // If 200 presses never brought the focus back, the round is incomplete and the checks below
  // would judge a partial list.
  ASSERT_EQ(QApplication::focusWidget(), visited.front()) << "Tab does not come round";

  // Every enabled, visible line edit, list, push button or combo box that accepts Tab focus must
  // appear in the recorded round; the editor inside a combo box is skipped, as in the naming
  // check.
  for (QWidget* control : window->findChildren<QWidget*>()) {
    const bool takesInput = qobject_cast<QLineEdit*>(control) || qobject_cast<QListWidget*>(control) ||
                            qobject_cast<QPushButton*>(control) || qobject_cast<QComboBox*>(control);
    if (!takesInput || !control->isEnabled() || !control->isVisible() || !(control->focusPolicy() & Qt::TabFocus) ||
        qobject_cast<QComboBox*>(control->parentWidget()))
      continue;
    EXPECT_NE(std::find(visited.begin(), visited.end(), control), visited.end())
        << control->objectName().toStdString() << " is never reached with Tab";
  }
  for (std::size_t i = 1; i < visited.size(); ++i) {
    QWidget* before = visited[i - 1];
    QWidget* after = visited[i];
    // Order is judged only between neighbours with the same parent, because geometry() is relative
    // to the parent and a step into another box cannot be compared this way.
    if (before->parentWidget() != after->parentWidget()) continue;
    const QRect a = before->geometry();
    const QRect b = after->geometry();
    // Rows are told apart by where their first lines lie, whatever a tall list spans.
    const int line = std::min(a.height(), 24) / 2;
    const bool nextRow = b.top() > a.top() + line;
    const bool sameRowRightwards = b.top() >= a.top() - line && b.left() > a.left();
    EXPECT_TRUE(nextRow || sameRowRightwards) << before->objectName().toStdString() << " → "
                                              << after->objectName().toStdString();
  }
}

// One instance of each test per row of kToolWindows, named through kCaseName.
INSTANTIATE_TEST_SUITE_P(Windows, ToolWindowAsSeen, testing::ValuesIn(kToolWindows), kCaseName);

// Builds the main window on the shared app state for each test; ui() reaches its generated form so
// tests can address controls by their object names.
class DesktopAndScreenReader : public WindowTest {
 protected:
  DesktopAndScreenReader() : mainWindow(app) {}
  Ui::MainWindow& ui() { return mainWindow.Form(); }
  MainWindow mainWindow;
};

// The desktop file name is what the desktop uses to match the running window to its launcher entry
// and icon; the title, window kind and icon are checked with it.
TEST_F(DesktopAndScreenReader, TheCalculatorIsANormalWindowTheDesktopKnows) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), "cn.qingwu.Calculator");
  EXPECT_EQ(mainWindow.windowType(), Qt::Window);
  EXPECT_EQ(mainWindow.windowTitle(), "青梧科学计算器");
  EXPECT_FALSE(mainWindow.windowIcon().isNull());
  // The font the package installs first, then the Simplified Chinese face of
  // Noto, whatever the locale.
  const QStringList families = QApplication::font().families();
  // Both families must be in the fallback list, in this order.
  ASSERT_GE(families.size(), 2);
  EXPECT_EQ(families[0], "WenQuanYi Micro Hei");
  EXPECT_EQ(families[1], "Noto Sans CJK SC");
}

// An icon theme that holds the program's icon provides it; without one the
// copy built into the program serves.
class ApplicationIconTest : public WindowTest {
 protected:
  // QIcon's theme search paths and theme name are process-wide, so the previous ones are saved
  // here and restored by the destructor; otherwise later tests would search for icons in a deleted
  // directory.
  ApplicationIconTest() : searchPaths_(QIcon::themeSearchPaths()), themeName_(QIcon::themeName()) {
    // The only search path is an empty temporary directory, so no icon theme is found unless a
    // test writes one there.
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("hicolor");
  }
  ~ApplicationIconTest() override {
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName(themeName_);
  }

  // As a member it is destroyed after the destructor body has restored the earlier search paths.
  QTemporaryDir themes;

 private:
  QStringList searchPaths_;
  QString themeName_;
};

TEST_F(ApplicationIconTest, WithoutAnInstalledIconTheBuiltInCopyServes) {
  // name() is empty for an icon not loaded from a theme, so this shows the built-in copy was used;
  // it must still render at 48×48.
  const QIcon icon = ApplicationIcon();
  EXPECT_TRUE(icon.name().isEmpty());
  EXPECT_EQ(icon.pixmap(48, 48).size(), QSize(48, 48));
}

TEST_F(ApplicationIconTest, TheInstalledIconWins) {
  const QDir hicolor(themes.filePath("hicolor"));
  ASSERT_TRUE(QDir().mkpath(hicolor.filePath("48x48/apps")));
  QFile index(hicolor.filePath("index.theme"));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  // A minimal index.theme with a single fixed 48-pixel directory, enough for a 48×48 icon to be
  // found under the program's desktop name.
  index.write("[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
  index.close();
  QPixmap installed(48, 48);
  // Solid red, so the pixel at the centre (24, 24) proves the installed file was drawn and not the
  // built-in copy.
  installed.fill(Qt::red);
  ASSERT_TRUE(installed.save(hicolor.filePath("48x48/apps/cn.qingwu.Calculator.png")));

  const QIcon icon = ApplicationIcon();
  EXPECT_EQ(icon.name(), "cn.qingwu.Calculator");
  EXPECT_EQ(icon.pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::red));
}

TEST_F(DesktopAndScreenReader, TheCalculatorsTextsAreDrawnAndABoxIsNoticed) {
  // With the shipped texts no glyph is missing; the second check proves the function reports a box
  // once one appears.
  EXPECT_EQ(TextsWithMissingGlyphs(mainWindow), QStringList());
  // A character of the private-use area, which no installed font draws.
  ui().数据配置按钮->setText(QString("数据") + QChar(0xE000));
  EXPECT_EQ(TextsWithMissingGlyphs(mainWindow), QStringList{QString("数据") + QChar(0xE000)});
}

TEST_F(DesktopAndScreenReader, TheTapeAndHelpWindowsAreTitledWithTheirCaptions) {
  mainWindow.show();
  mainWindow.OpenTapeWindow();
  ASSERT_NE(mainWindow.OpenedTapeWindow(), nullptr);
  EXPECT_EQ(mainWindow.OpenedTapeWindow()->windowTitle(), "历史记录");
  // The help window is found through HelpWindows after the click, and exactly one must be open.
  Click(ui().帮助按钮);
  const std::vector<HelpWindow*> help = HelpWindows();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help.front()->windowTitle(), "青梧科学计算器 — 帮助");
}

TEST_F(DesktopAndScreenReader, KeysAreReadByWhatTheyDo) {
  ExpectEveryControlNamedInChinese(mainWindow);
  // Pairs of control and expected accessible name; the digit 7 reads as the bare digit, the
  // key-cap case the naming check allows.
  const std::pair<QWidget*, const char*> expected[] = {
      {ui().N次方按钮, "乘方"},     {ui().正负号按钮, "正负号"}, {ui().角弧度按钮, "角度弧度转换"},
      {ui().清除按钮, "清除输入"},   {ui().删除按钮, "全部清除"}, {ui().乘按钮, "乘"},
      {ui().减按钮, "减"},          {ui().整除按钮, "整除"},    {ui().小数点按钮, "小数点"},
      {ui().帮助按钮, "帮助"},       {ui().关闭按钮, "关闭"},    {ui().最小化按钮, "最小化"},
      {ui().十六进制单选框, "十六进制"}, {ui().数字7按钮, "7"},   {ui().显示编辑框, "显示"},
  };
  for (const auto& [widget, name] : expected) EXPECT_EQ(AccessibleName(widget), name) << widget->objectName().toStdString();
}

TEST_F(DesktopAndScreenReader, ToolWindowBoxesAreNamedByTheirLabels) {
  ComplexWindow complex(app);
  // Each box is expected to read as its label's text, not as its object name.
  EXPECT_EQ(AccessibleName(complex.findChild<QLineEdit*>("复数数据1编辑框")), "复数数据1");
  EXPECT_EQ(AccessibleName(complex.findChild<QLineEdit*>("结果编辑框")), "结果");
  EXPECT_EQ(AccessibleName(complex.findChild<QPushButton*>("相加超级按钮")), "相加");
  CalculusWindow calculus(app);
  EXPECT_EQ(AccessibleName(calculus.findChild<QLineEdit*>("操作值编辑框")), "操作值");
  EXPECT_EQ(AccessibleName(calculus.findChild<QPlainTextEdit*>("结果值编辑框")), "结果值");
  EXPECT_EQ(AccessibleName(calculus.findChild<QLineEdit*>("积分上限编辑框")), "积分上限");
  FourierWindow fourier(app);
  EXPECT_EQ(AccessibleName(fourier.findChild<QLineEdit*>("时间间隔编辑框")), "时间间隔");
  // Qt reads a combo box on Linux by its current item and labels it through
  // the label relation, so the label must be its buddy.
  QComboBox* flag = fourier.findChild<QComboBox*>("标志组合框");
  EXPECT_EQ(flag->accessibleName(), "标志");
  // Each relation pairs the interface of the labelling widget with the relation kind; first is the
  // label, whose name must be the text "标志:".
  const auto labels = QAccessible::queryAccessibleInterface(flag)->relations(QAccessible::Label);
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](const auto& label) { return label.first->text(QAccessible::Name) == "标志:"; }));
}

// The display's accessible interface. (Its change notifications reach only a
// live accessibility bus; tests/accessibility/screen_reader_test.py hears them.)
class DisplayThroughAccessibility : public DesktopAndScreenReader {
 protected:
  DisplayThroughAccessibility() {
    display = ui().显示编辑框;
    accessible = QAccessible::queryAccessibleInterface(display);
    // Null when Qt gives no interface or the interface has no text interface; each test asserts on
    // text before using either pointer.
    text = accessible ? accessible->textInterface() : nullptr;
  }

  // Set once in the constructor; they point at the display of mainWindow, which lives as long as
  // the fixture.
  NumberDisplay* display = nullptr;
  QAccessibleInterface* accessible = nullptr;
  QAccessibleTextInterface* text = nullptr;
};

TEST_F(DisplayThroughAccessibility, ReadsTheValueCaretAndSelection) {
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_TRUE(accessible->state().readOnly);
  // Keys 1, 2, +, 3 and = compute 12 + 3 = 15, so the value reads "15" and the caret stands after
  // both digits, at 2.
  for (QPushButton* key : {ui().数字1按钮, ui().数字2按钮, ui().加按钮, ui().数字3按钮, ui().等号按钮}) Click(key);
  EXPECT_EQ(accessible->text(QAccessible::Value), "15");
  EXPECT_EQ(text->text(0, text->characterCount()), "15");
  EXPECT_EQ(text->cursorPosition(), 2);

  display->SelectAll();
  ASSERT_EQ(text->selectionCount(), 1);
  int start = -1;
  int end = -1;
  // The first and only selection is reported as start and end offsets, 0 and 2 for both digits.
  text->selection(0, &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);

  text->setCursorPosition(1);  // a screen reader moves the caret
  // The caret moved through the accessibility interface reaches the display itself and drops the
  // selection made above.
  EXPECT_EQ(display->CaretPosition(), 1);
  EXPECT_FALSE(display->HasSelection());
}

TEST_F(DisplayThroughAccessibility, ReadsALongNumberAsItsFirstDigitsAndItsDigitCount) {
  ASSERT_NE(text, nullptr);
  // A minus sign, 999,999 sevens and a final 1: 1,000,001 characters holding 1,000,000 digits,
  // which is the count the suffix gives.
  const std::string million = "-" + std::string(999'999, '7') + "1";
  display->SetText(million);
  // Only the first kReadCharacters characters, minus sign included, are read, followed by an
  // ellipsis and the digit count.
  const QString expected = QString::fromStdString(million.substr(0, kReadCharacters)) + "…（共1000000位）";
  EXPECT_EQ(accessible->text(QAccessible::Value), expected);
  // Offsets refer to the read text, not to the whole number, so the character count and a
  // whole-text read both match the shortened form.
  EXPECT_EQ(text->characterCount(), expected.size());
  EXPECT_EQ(text->text(0, -1), expected);
  display->MoveCaretToEnd();
  // A caret at the end of the million-digit number is reported at the end of the shortened text.
  EXPECT_EQ(text->cursorPosition(), expected.size());
  // A number that fits is read whole.
  display->SetText(std::string(kReadCharacters, '9'));
  EXPECT_EQ(accessible->text(QAccessible::Value), QString(kReadCharacters, '9'));
}

TEST_F(DesktopAndScreenReader, ReturnInTheValueBoxAddsLikeTheAddButton) {
  CalculusWindow calculus(app);
  calculus.show();
  auto& form = calculus.Form();
  TypeInto(form.操作值编辑框, "2.5");
  // Return in the value box adds the typed value to the list; the Fourier window is checked with
  // the keypad Enter key instead.
  QTest::keyClick(form.操作值编辑框, Qt::Key_Return);
  EXPECT_EQ(ItemTexts(form.浮点数组列表框), std::vector<std::string>{"2.5"});

  FourierWindow fourier(app);
  fourier.show();
  TypeInto(fourier.Form().数值编辑框, "4");
  QTest::keyClick(fourier.Form().数值编辑框, Qt::Key_Enter);
  EXPECT_EQ(ItemTexts(fourier.Form().实数集列表框), std::vector<std::string>{"4"});
}

}  // namespace
