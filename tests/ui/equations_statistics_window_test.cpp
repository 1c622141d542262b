// The equations and statistics window, driven through its controls, and the
// program-level state it leaves behind when it closes.
#include "equations_statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "help_window.h"
#include "line_ends.h"
#include "number_list_panel.h"
#include "ui_equations_statistics_window.h"
#include "widget_texts.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;
// The text the result box starts with. Several tests compare against it after a failed or empty
// calculation to show that nothing was written to the box.
constexpr const char* kNote = "注意：“联立方程”中的数组宽度和高度相等，宽度和高度必须小于等于50";

// Each test gets a fresh window, opened in the constructor. The helpers drive it only through
// mouse clicks and key events, so the window's own handlers do all the work.
class EquationsStatisticsWindowTest : public WindowTest {
 protected:
  EquationsStatisticsWindowTest() { Open(); }

  // Waiting for the window to become active lets later mouse and key events reach it. EXPECT
  // rather than ASSERT reports a failed activation without stopping construction.
  void Open() {
    window = std::make_unique<EquationsStatisticsWindow>(app);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // Closing through the button before destroying the window runs the window's close handling as a
  // user would. The new window is built on the same app, which lets tests check what app keeps
  // between windows.
  void Reopen() {
    Click(ui().关闭按钮);
    window.reset();
    Open();
  }

  Ui::EquationsStatisticsWindow& ui() { return window->Form(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Clicks the centre of the row's rectangle inside the viewport, so the selection and any click
  // handlers go through the same path as a real click.
  void Select(QAbstractItemView* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ItemRect(*list, row).center());
  }
  // Clearing first makes the typed text replace the old text rather than append to it. keyClicks
  // sends one key event per character, so handlers that react to each edit fire.
  void TypeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
  }
  // Each value is typed and then added, so the list grows by one item per value, in order.
  void FillRightSide(const std::vector<const char*>& values) {
    for (const char* value : values) {
      TypeInto(ui().联立方程操作值编辑框, value);
      Click(ui().联立方程添加超级按钮);
    }
  }
  // 创建 of an n × n coefficient table, then each coefficient typed in, row by row.
  void FillCoefficients(int n, const std::vector<const char*>& coefficients) {
    TypeInto(ui().联立方程阶数编辑框, QString::number(n));
    Click(ui().联立方程创建超级按钮);
    // Coefficients are read at row * n + column. For n = 2 and {"2", "1", "1", "3"}, row 0 is 2 1
    // and row 1 is 1 3. The vector must hold at least n * n entries.
    for (int row = 0; row < n; ++row) {
      Select(ui().联立方程第一维列表框, row);
      for (int column = 0; column < n; ++column) {
        Select(ui().联立方程第二维列表框, column);
        TypeInto(ui().系数值编辑框, coefficients[row * n + column]);
      }
    }
  }
  // Rows and columns are passed as raw text, so callers can pass fractions or non-numbers such as
  // "0.5" or "1e10".
  void Create(const char* rows, const char* columns) {
    TypeInto(ui().第一维编辑框, rows);
    TypeInto(ui().第二维编辑框, columns);
    Click(ui().创建超级按钮);
  }
  // No button is clicked here: the value reaches the table while it is typed into the box with the
  // row and column selected.
  void Enter(int row, int column, const char* value) {
    Select(ui().概要统计第一维列表框, row);
    Select(ui().概要统计第二维列表框, column);
    TypeInto(ui().操作值编辑框, value);
  }
  // Passes the box text through ToCrLf, so it can be compared with the \r\n strings the expected
  // results are written in.
  std::string Result() { return ToCrLf(ui().结果值编辑框->toPlainText()); }

  std::unique_ptr<EquationsStatisticsWindow> window;
};

TEST_F(EquationsStatisticsWindowTest, StartsWithTheNoteAndEmptyLists) {
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{
           ui().联立方程第一维列表框, ui().联立方程第二维列表框, ui().x变量系数列表框, ui().概要统计第一维列表框,
           ui().概要统计第二维列表框})
    EXPECT_EQ(Count(*list), 0);
  // The window size and group box geometry are pinned exactly, so any layout change fails this
  // test.
  EXPECT_EQ(window->size(), QSize(567, 344));
  EXPECT_EQ(ui().分组框4->geometry(), QRect(358, 30, 201, 167));
}

// ------------------------------------------------------------ equations

TEST_F(EquationsStatisticsWindowTest, CreateMakesASquareTableOfZeros) {
  TypeInto(ui().联立方程阶数编辑框, "3");
  Click(ui().联立方程创建超级按钮);
  // Order 3 numbers the rows 1 to 3 and selects the first one. The second list shows that row's
  // three zeros, and app stores a 3 × 3 zero matrix.
  EXPECT_EQ(Items(*ui().联立方程第一维列表框), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(SelectedRow(*ui().联立方程第一维列表框), 0);
  EXPECT_EQ(Items(*ui().联立方程第二维列表框), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(app.equationsAndStatistics.coefficients.values, RealArray::Matrix(3, 3));
  EXPECT_TRUE(messages.shown.empty());
}

class RefusedOrder : public EquationsStatisticsWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedOrder, WarnsAndKeepsTheTable) {
  // A 2 × 2 table is filled first, so the test can show that a refused order leaves its values
  // untouched.
  FillCoefficients(2, {"2", "1", "1", "3"});
  TypeInto(ui().联立方程阶数编辑框, GetParam());
  Click(ui().联立方程创建超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"系数数组必须是n行n列，n在1到50之间", MessageIcon::Warning}}));
  EXPECT_EQ(app.equationsAndStatistics.coefficients.values.Values(), (std::vector<double>{2, 1, 1, 3}));
}

// Each case is named by its index, because texts such as "-3" are not valid test names.
INSTANTIATE_TEST_SUITE_P(Orders, RefusedOrder, testing::Values("0", "51", "-3", "abc"),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(EquationsStatisticsWindowTest, TheRightSideTakesFiftyValues) {
  // The values are added without typing anything. The 51st add is refused with an icon-less
  // message, and the list stays at 50 items.
  for (int i = 0; i < 50; ++i) Click(ui().联立方程添加超级按钮);
  EXPECT_TRUE(messages.shown.empty());
  Click(ui().联立方程添加超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"数组成员最大为50", MessageIcon::None}}));
  EXPECT_EQ(ui().x变量系数列表框->count(), 50);
}

TEST_F(EquationsStatisticsWindowTest, ModifyDeleteAndClearActOnTheRightSide) {
  FillRightSide({"1", "2", "3"});
  Select(ui().x变量系数列表框, 0);
  TypeInto(ui().联立方程操作值编辑框, "9.0");
  // The list shows "9", not the typed "9.0". Deleting row 1 then removes "2", which leaves 9 and
  // 3.
  Click(ui().联立方程修改超级按钮);
  Select(ui().x变量系数列表框, 1);
  Click(ui().联立方程删除超级按钮);
  EXPECT_EQ(Items(*ui().x变量系数列表框), (QStringList{"9", "3"}));
  Click(ui().联立方程清空超级按钮);
  EXPECT_EQ(ui().x变量系数列表框->count(), 0);
}

struct System {
  const char* name;
  int n;
  std::vector<const char*> coefficients;  // row by row
  std::vector<const char*> rightSide;
  const char* shown;
  // Read only when shown is empty.
  const char* refusal = "";  // the message when nothing is shown
};

class Solve : public EquationsStatisticsWindowTest, public testing::WithParamInterface<System> {};

TEST_P(Solve, ShowsTheSolutionInverseAndDeterminantOrNothing) {
  FillCoefficients(GetParam().n, GetParam().coefficients);
  FillRightSide(GetParam().rightSide);
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(Result(), GetParam().shown);
  // A non-empty expected result means no message may appear. An empty one means exactly one
  // warning, carrying the refusal text.
  if (*GetParam().shown) EXPECT_TRUE(messages.shown.empty());
  else EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().refusal, MessageIcon::Warning}}));
}

// Trace of two_by_two: det = 2·3 − 1·1 = 5. x1 = (3·3 − 1·5)/5 = 0.8 and x2 = (2·5 − 1·3)/5 = 1.4.
// The inverse is [[3, −1], [−1, 2]]/5. Each inverse row ends with two spaces and is followed by a
// blank line. The first two singular cases have an exactly zero determinant; the 1-to-9 matrix
// tests that a tiny pivot left by rounding is still treated as singular.
INSTANTIATE_TEST_SUITE_P(
    Systems, Solve,
    testing::Values(
        System{"two_by_two", 2, {"2", "1", "1", "3"}, {"3", "5"},
               "x变量解：\r\n0.8\r\n1.4\r\n"
               "\r\nx变量系数逆阵：\r\n0.6  -0.2  \r\n\r\n-0.2  0.4  \r\n\r\n"
               "x矩阵行列式：5\r\n"},
        System{"a_zero_coefficient", 2, {"1", "0", "2", "4"}, {"5", "6"},
               "x变量解：\r\n5\r\n-1\r\n"
               "\r\nx变量系数逆阵：\r\n1  0  \r\n\r\n-0.5  0.25  \r\n\r\n"
               "x矩阵行列式：4\r\n"},
        System{"three_by_three", 3, {"2", "1", "-1", "-3", "-1", "2", "-2", "1", "2"}, {"8", "-11", "-3"},
               "x变量解：\r\n2\r\n3\r\n-1\r\n"
               "\r\nx变量系数逆阵：\r\n4  3  -1  \r\n\r\n-2  -2  1  \r\n\r\n5  4  -1  \r\n\r\n"
               "x矩阵行列式：-1\r\n"},
        System{"one_equation", 1, {"4"}, {"2"},
               "x变量解：\r\n0.5\r\n\r\nx变量系数逆阵：\r\n0.25  \r\n\r\nx矩阵行列式：4\r\n"},
        System{"singular", 2, {"1", "2", "2", "4"}, {"1", "1"}, "", "方程组系数矩阵奇异，没有唯一解"},
        System{"third_column_all_zero", 3, {"1", "4", "0", "2", "5", "0", "3", "7", "0"}, {"1", "2", "3"}, "",
               "方程组系数矩阵奇异，没有唯一解"},
        // Singular, though rounding in the elimination leaves a tiny pivot.
        System{"singular_only_up_to_rounding", 3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
               {"1", "2", "3"}, "", "方程组系数矩阵奇异，没有唯一解"}),
    kCaseName);

// A 50 × 50 system with a known integer solution: its right side A·x is
// exact, so the solver must give x back to the digits the box shows.
TEST_F(EquationsStatisticsWindowTest, SolvesFiftyEquations) {
  constexpr int n = 50;
  std::vector<std::vector<long long>> a(n, std::vector<long long>(n));
  // A fixed seed gives the same matrix on every run.
  unsigned state = 12345;
  for (int row = 0; row < n; ++row)
    for (int column = 0; column < n; ++column) {
      // A linear congruential step in unsigned arithmetic, which wraps modulo 2^32 without
      // overflow.
      state = state * 1103515245u + 12345u;
      // Taking the bits from 16 upward modulo 19, minus 9, gives an entry in −9..9. Each diagonal
      // entry is then raised by 60.
      a[row][column] = static_cast<long long>((state >> 16) % 19) - 9 + (row == column ? 60 : 0);
    }
  std::vector<long long> x(n);
  // The solution cycles through −3..3: i = 0 gives −3 and i = 6 gives 3.
  for (int i = 0; i < n; ++i) x[i] = i % 7 - 3;
  QString table;
  QString rightSide;
  for (int row = 0; row < n; ++row) {
    long long b = 0;
    for (int column = 0; column < n; ++column) {
      b += a[row][column] * x[column];
      // Cells are tab-separated and rows end in \r\n, so the whole 50 × 50 block can be pasted
      // with Ctrl+V.
      table += QString::number(a[row][column]) + (column + 1 < n ? "\t" : "\r\n");
    }
    rightSide += QString::number(b) + "\r\n";
  }
  QApplication::clipboard()->setText(table);
  ui().联立方程第一维列表框->setFocus();
  QTest::keyClick(ui().联立方程第一维列表框, Qt::Key_V, Qt::ControlModifier);
  QApplication::clipboard()->setText(rightSide);
  ui().x变量系数列表框->setFocus();
  QTest::keyClick(ui().x变量系数列表框, Qt::Key_V, Qt::ControlModifier);
  // Pasting the block sets the order box to 50, with no Create click needed.
  EXPECT_EQ(ui().联立方程阶数编辑框->text(), "50");
  ASSERT_EQ(ui().x变量系数列表框->count(), n);

  Click(ui().联立方程计算超级按钮);
  EXPECT_TRUE(messages.shown.empty());
  const QStringList lines = ui().结果值编辑框->toPlainText().split('\n');
  ASSERT_GT(lines.size(), n);
  EXPECT_EQ(lines[0], "x变量解：");
  // The tolerance matches the digits the box prints. The << i part names the failing unknown.
  for (int i = 0; i < n; ++i) EXPECT_NEAR(lines[i + 1].toDouble(), static_cast<double>(x[i]), 1e-11) << i;
}

TEST_F(EquationsStatisticsWindowTest, ARightSideOfAnotherLengthIsRefusedWithAMessage) {
  FillCoefficients(2, {"2", "1", "1", "3"});
  // Three right-side values against two rows are refused with an icon-less message, and the result
  // box keeps the note.
  FillRightSide({"3", "5", "7"});
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"右端值的个数必须等于系数数组的行数", MessageIcon::None}}));
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
}

TEST_F(EquationsStatisticsWindowTest, SolvingBeforeAnyCreateChangesNothing) {
  // With no table created, solving does nothing and shows no message, even though there are
  // right-side values.
  FillRightSide({"1", "2"});
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EquationsStatisticsWindowTest, ANonSquareBlockIsRefused) {
  // A 2 × 3 block is pasted. It is refused with the same warning as a bad order, and no matrix is
  // stored.
  QApplication::clipboard()->setText("1\t2\t3\r\n4\t5\t6\r\n");
  ui().联立方程第二维列表框->setFocus();
  QTest::keyClick(ui().联立方程第二维列表框, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"系数数组必须是n行n列，n在1到50之间", MessageIcon::Warning}}));
  EXPECT_FALSE(app.equationsAndStatistics.coefficients.values.IsMatrix());
}

TEST_F(EquationsStatisticsWindowTest, TheCoefficientsSurviveClosingTheWindow) {
  FillCoefficients(2, {"2", "1", "1", "3"});
  Reopen();
  // The reopened lists are empty, yet solving still uses the 2 × 2 coefficients kept in app.
  EXPECT_EQ(Count(*ui().联立方程第一维列表框), 0);
  FillRightSide({"3", "5"});
  Click(ui().联立方程计算超级按钮);
  // Only the solution part is compared, that is, the text up to the first blank line.
  EXPECT_EQ(Result().substr(0, Result().find("\r\n\r\n")), "x变量解：\r\n0.8\r\n1.4");
}

// ------------------------------------------------------------ statistics

TEST_F(EquationsStatisticsWindowTest, StatisticsOfEachRow) {
  // Trace of row 0 (3, 1, 2): min 1, max 3, range 2, sum 6, mean 2. The variance is (1 + 1 + 0)/2
  // = 1, so it divides by n − 1. The standard error is 1/√3 = 0.5773502691896. Row 1 is all 4s, so
  // each spread measure there is 0.
  Create("2", "3");
  Enter(0, 0, "3");
  Enter(0, 1, "1");
  Enter(0, 2, "2");
  for (int column = 0; column < 3; ++column) Enter(1, column, "4");
  Click(ui().概要统计计算超级按钮);
  EXPECT_EQ(Result(),
            "最小值:\r\n1\r\n4\r\n"
            "\r\n最大值:\r\n3\r\n4\r\n"
            "\r\n范围值:\r\n2\r\n0\r\n"
            "\r\n总和值:\r\n6\r\n12\r\n"
            "\r\n平均值:\r\n2\r\n4\r\n"
            "\r\n方差值:\r\n1\r\n0\r\n"
            "\r\n标准偏差值:\r\n1\r\n0\r\n"
            "\r\n标准误差值:\r\n0.5773502691896\r\n0\r\n"
            "\r\n中位数值:\r\n2\r\n4\r\n");
}

TEST_F(EquationsStatisticsWindowTest, VarianceKeepsItsDigitsOverALargeCommonPart) {
  Create("1", "3");
  // The mean is 100000000.667, and the deviations 3.333, 0.333 and −3.667 square to 24.667 in
  // total; divided by 2 that gives 12.333. Squaring the raw values instead would need about 1e16
  // in doubles and lose these digits.
  Enter(0, 0, "100000004");
  Enter(0, 1, "100000001");
  Enter(0, 2, "99999997");
  Click(ui().概要统计计算超级按钮);
  EXPECT_NE(Result().find("\r\n方差值:\r\n12.33333333333\r\n"), std::string::npos) << Result();
}

TEST_F(EquationsStatisticsWindowTest, ARowOfOneValueHasNoVariance) {
  // With one value, the n − 1 denominator is zero. Two seven-character spellings of not-a-number
  // are accepted.
  Create("1", "1");
  Enter(0, 0, "5");
  Click(ui().概要统计计算超级按钮);
  const std::string text = Result();
  EXPECT_NE(text.find("\r\n平均值:\r\n5\r\n"), std::string::npos) << text;
  for (const char* label : {"\r\n方差值:\r\n", "\r\n标准偏差值:\r\n", "\r\n标准误差值:\r\n"}) {
    const std::size_t at = text.find(label);
    ASSERT_NE(at, std::string::npos);
    const std::string value = text.substr(at + std::string(label).size(), 7);
    EXPECT_TRUE(value == "-1.#IND" || value == "1.#QNAN") << label << value;
  }
}

TEST_F(EquationsStatisticsWindowTest, ValueTextIsShownAsTypedAndStoredAsItsNumber) {
  Create("1", "2");
  // "abc" is stored as 0 and shown as "0". "2.50" keeps its typed text in the list, but the
  // statistics use 2.5.
  Enter(0, 1, "abc");
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"0", "0"})) << "a text that is no number shows its value";
  Enter(0, 0, "2.50");
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"2.50", "0"}));
  Click(ui().概要统计计算超级按钮);
  EXPECT_EQ(Result().substr(0, Result().find("\r\n\r\n")), "最小值:\r\n0");
  EXPECT_NE(Result().find("\r\n总和值:\r\n2.5\r\n"), std::string::npos);
}

TEST_F(EquationsStatisticsWindowTest, CreateShowsTheFirstRowAndARowShowsItsValues) {
  Create("2", "3");
  EXPECT_EQ(Items(*ui().概要统计第一维列表框), (QStringList{"1", "2"}));
  EXPECT_EQ(SelectedRow(*ui().概要统计第一维列表框), 0);
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"0", "0", "0"}));
  Enter(1, 2, "7");
  Select(ui().概要统计第一维列表框, 0);
  // Selecting a row copies that row's first value into 操作值编辑框.
  EXPECT_EQ(ui().操作值编辑框->text(), "0");  // the first value of the row, copied on selection
  Select(ui().概要统计第一维列表框, 1);
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"0", "0", "7"}));
}

struct RefusedCreate {
  const char* name;
  const char* rows;
  const char* columns;
  const char* message;
};

class StatisticsCreateRefusal : public EquationsStatisticsWindowTest,
                                public testing::WithParamInterface<RefusedCreate> {};

TEST_P(StatisticsCreateRefusal, WarnsAndKeepsTheTable) {
  Create("1", "2");
  Enter(0, 1, "8");
  Create(GetParam().rows, GetParam().columns);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::Warning}}));
  // The refused Create leaves both the stored values {0, 8} and the list showing them.
  EXPECT_EQ(app.equationsAndStatistics.statisticsTable.values.Values(), (std::vector<double>{0, 8}));
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"0", "8"}));
}

// "0.5" gets the same message as zero. 1e10 rows exceed the 1,000,000-member limit named in the
// last message.
INSTANTIATE_TEST_SUITE_P(
    Dimensions, StatisticsCreateRefusal,
    testing::Values(RefusedCreate{"zero", "0", "3", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"below_one", "2", "0.5", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"negative", "-1", "3", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"too_many", "1e10", "1", "数组成员过多（最多1000000个）"}),
    kCaseName);

TEST_F(EquationsStatisticsWindowTest, StatisticsBeforeAnyCreateDoNothing) {
  Click(ui().概要统计计算超级按钮);
  // With no table created, clicking the button writes nothing.
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
}

TEST_F(EquationsStatisticsWindowTest, TheTableSurvivesClosingTheWindow) {
  Create("1", "2");
  Enter(0, 0, "1");
  Enter(0, 1, "3");
  Reopen();
  // The reopened window shows the note again but still computes from the stored 1 × 2 table: min
  // 1, mean 2.
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  EXPECT_EQ(Count(*ui().概要统计第一维列表框), 0);
  Click(ui().概要统计计算超级按钮);
  EXPECT_EQ(Result().substr(0, Result().find("\r\n\r\n最大值")), "最小值:\r\n1");
  EXPECT_NE(Result().find("\r\n平均值:\r\n2\r\n"), std::string::npos);
}

// ------------------------------------------------------------ frame and help

TEST_F(EquationsStatisticsWindowTest, HelpShowsTheWindowsText) {
  Click(ui().帮助按钮);
  // Exactly one help window must open. Its caption and text are checked only by substring.
  const std::vector<HelpWindow*> helpWindows = HelpWindows();
  ASSERT_EQ(helpWindows.size(), 1u);
  EXPECT_TRUE(helpWindows.front()->Caption()->text().contains("联立方程、概要统计运算"));
  const std::string text = helpWindows.front()->TextView()->toPlainText().toStdString();
  EXPECT_NE(text.find("联立方程"), std::string::npos);
  EXPECT_NE(text.find("概要统计"), std::string::npos);
}

TEST_F(EquationsStatisticsWindowTest, CloseButtonClosesTheWindow) {
  Click(ui().关闭按钮);
  // The fixture still owns the window, so it can be queried after closing.
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
