// The equations and statistics window, driven through its controls, and the
// program-level state it leaves behind when it closes.
#include "equations_statistics_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
constexpr const char* kNote = "注意：“联立方程”中的数组宽度和高度相等，宽度和高度必须小于等于50";

class EquationsStatisticsWindowTest : public WindowTest {
 protected:
  EquationsStatisticsWindowTest() { Open(); }

  void Open() {
    window = std::make_unique<EquationsStatisticsWindow>(app);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void Reopen() {
    Click(ui().关闭按钮);
    window.reset();
    Open();
  }

  Ui::EquationsStatisticsWindow& ui() { return window->Form(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void ClickList(QListWidget* list) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 80)); }
  void Select(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  void TypeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
  }
  void AddValues(const std::vector<const char*>& values) {
    for (const char* value : values) {
      TypeInto(ui().联立方程操作值编辑框, value);
      Click(ui().联立方程添加超级按钮);
    }
  }
  void FillColumn(QListWidget* column, const std::vector<const char*>& values) {
    Click(ui().y向量单选框);
    ClickList(column);
    AddValues(values);
  }
  void FillRightSide(const std::vector<const char*>& values) {
    Click(ui().x变量系数单选框);
    AddValues(values);
  }
  void Create(const char* rows, const char* columns) {
    TypeInto(ui().第一维编辑框, rows);
    TypeInto(ui().第二维编辑框, columns);
    Click(ui().创建超级按钮);
  }
  void Enter(int row, int column, const char* value) {
    Select(ui().概要统计第一维列表框, row);
    Select(ui().概要统计第二维列表框, column);
    TypeInto(ui().操作值编辑框, value);
  }
  std::string Result() { return ToCrLf(ui().结果值编辑框->toPlainText()); }

  std::unique_ptr<EquationsStatisticsWindow> window;
};

TEST_F(EquationsStatisticsWindowTest, StartsWithTheNoteAndEmptyLists) {
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  EXPECT_TRUE(ui().y向量单选框->isChecked());
  for (QListWidget* list : {ui().联立方程第一维列表框, ui().联立方程第二维列表框, ui().x变量系数列表框,
                            ui().概要统计第一维列表框, ui().概要统计第二维列表框})
    EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(window->size(), QSize(567, 344));
  EXPECT_EQ(ui().分组框4->geometry(), QRect(358, 30, 201, 167));
}

// ------------------------------------------------------------ equations

TEST_F(EquationsStatisticsWindowTest, BeforeAnyColumnHadTheFocusValuesGoToTheSecondColumn) {
  AddValues({"1"});
  EXPECT_EQ(Items(*ui().联立方程第二维列表框), QStringList{"1"});
  EXPECT_EQ(ui().联立方程第一维列表框->count(), 0);
  EXPECT_EQ(SelectedRow(*ui().联立方程第二维列表框), 0);
  EXPECT_EQ(ui().联立方程操作值编辑框->text(), "");
}

TEST_F(EquationsStatisticsWindowTest, TheColumnTargetSurvivesClosingTheWindow) {
  ClickList(ui().联立方程第一维列表框);
  EXPECT_TRUE(app.equationsAndStatistics.firstColumnIsTarget);
  Reopen();
  AddValues({"4"});
  EXPECT_EQ(Items(*ui().联立方程第一维列表框), QStringList{"4"});
  ClickList(ui().联立方程第二维列表框);
  EXPECT_FALSE(app.equationsAndStatistics.firstColumnIsTarget);
}

TEST_F(EquationsStatisticsWindowTest, TheRadioButtonChoosesTheRightSide) {
  FillColumn(ui().联立方程第一维列表框, {"1"});
  FillRightSide({"2"});
  ClickList(ui().x变量系数列表框);  // the right side's focus leaves the column target alone
  Click(ui().y向量单选框);
  AddValues({"3"});
  EXPECT_EQ(Items(*ui().联立方程第一维列表框), (QStringList{"1", "3"}));
  EXPECT_EQ(Items(*ui().x变量系数列表框), QStringList{"2"});
}

TEST_F(EquationsStatisticsWindowTest, ModifyDeleteAndClearActOnTheTarget) {
  FillColumn(ui().联立方程第一维列表框, {"1", "2", "3"});
  FillColumn(ui().联立方程第二维列表框, {"4"});
  ClickList(ui().联立方程第一维列表框);
  Select(ui().联立方程第一维列表框, 0);
  TypeInto(ui().联立方程操作值编辑框, "9.0");
  Click(ui().联立方程修改超级按钮);
  Select(ui().联立方程第一维列表框, 1);
  Click(ui().联立方程删除超级按钮);
  EXPECT_EQ(Items(*ui().联立方程第一维列表框), (QStringList{"9", "3"}));
  ClickList(ui().联立方程第二维列表框);
  Click(ui().联立方程清空超级按钮);
  EXPECT_EQ(ui().联立方程第二维列表框->count(), 0);
  EXPECT_EQ(ui().联立方程第一维列表框->count(), 2);
}

struct Capacity {
  const char* name;
  bool rightSide;
  int capacity;
  const char* message;
};

class ListCapacity : public EquationsStatisticsWindowTest, public testing::WithParamInterface<Capacity> {};

TEST_P(ListCapacity, RefusesOneMoreThanTheCapacity) {
  if (GetParam().rightSide) Click(ui().x变量系数单选框);
  else ClickList(ui().联立方程第一维列表框);
  for (int i = 0; i < GetParam().capacity; ++i) Click(ui().联立方程添加超级按钮);
  EXPECT_TRUE(messages.shown.empty());
  Click(ui().联立方程添加超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::None}}));
  QListWidget* list = GetParam().rightSide ? ui().x变量系数列表框 : ui().联立方程第一维列表框;
  EXPECT_EQ(list->count(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListCapacity,
                         testing::Values(Capacity{"right_side", true, 25, "数组成员最大为25"},
                                         Capacity{"column", false, 50, "数组成员最大为50"}),
                         kCaseName);

struct System {
  const char* name;
  std::vector<const char*> first;
  std::vector<const char*> second;
  std::vector<const char*> rightSide;
  const char* shown;
  const char* refusal = "";  // the message when nothing is shown
};

class Solve : public EquationsStatisticsWindowTest, public testing::WithParamInterface<System> {};

TEST_P(Solve, ShowsTheSolutionInverseAndDeterminantOrNothing) {
  FillColumn(ui().联立方程第一维列表框, GetParam().first);
  FillColumn(ui().联立方程第二维列表框, GetParam().second);
  FillRightSide(GetParam().rightSide);
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(Result(), GetParam().shown);
  if (*GetParam().shown) EXPECT_TRUE(messages.shown.empty());
  else EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().refusal, MessageIcon::Warning}}));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, Solve,
    testing::Values(
        System{"two_by_two", {"2", "1"}, {"1", "3"}, {"3", "5"},
               "x变量解：\r\n0.8\r\n1.4\r\n"
               "\r\nx变量系数逆阵：\r\n0.6  -0.2  \r\n\r\n-0.2  0.4  \r\n\r\n"
               "x矩阵行列式：5\r\n"},
        System{"a_zero_coefficient", {"1", "2"}, {"0", "4"}, {"5", "6"},
               "x变量解：\r\n5\r\n-1\r\n"
               "\r\nx变量系数逆阵：\r\n1  0  \r\n\r\n-0.5  0.25  \r\n\r\n"
               "x矩阵行列式：4\r\n"},
        System{"third_column_all_zero", {"1", "2", "3"}, {"4", "5", "7"}, {"1", "2", "3"}, "", "方程组系数矩阵奇异，没有唯一解"},
        System{"one_row_against_two_unknowns", {"2"}, {"3"}, {"1", "1"}, "", "x变量系数的个数必须与方程的个数相同"},
        System{"right_side_too_short", {"2", "1"}, {"1", "3"}, {"3"}, "", "x变量系数的个数必须与方程的个数相同"},
        System{"right_side_too_long", {"2", "1"}, {"1", "3"}, {"3", "5", "7"}, "", "x变量系数的个数必须与方程的个数相同"},
        System{"no_right_side", {"2", "1"}, {"1", "3"}, {}, "", "x变量系数的个数必须与方程的个数相同"},
        System{"singular", {"1", "2"}, {"2", "4"}, {"1", "1"}, "", "方程组系数矩阵奇异，没有唯一解"},
        System{"singular_only_up_to_rounding", {"1", "4", "7"}, {"2", "5", "8"}, {"3", "6", "9"}, "", "方程组系数矩阵奇异，没有唯一解"}),
    kCaseName);

TEST_F(EquationsStatisticsWindowTest, ColumnsOfDifferentLengthAreRefusedWithAMessage) {
  FillColumn(ui().联立方程第一维列表框, {"1", "2"});
  FillColumn(ui().联立方程第二维列表框, {"1"});
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"二维数组成员必须相同", MessageIcon::None}}));
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
}

TEST_F(EquationsStatisticsWindowTest, EmptyColumnsChangeNothing) {
  FillRightSide({"1", "2"});
  Click(ui().联立方程计算超级按钮);
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  EXPECT_TRUE(messages.shown.empty());
}

// ------------------------------------------------------------ statistics

TEST_F(EquationsStatisticsWindowTest, StatisticsOfEachRow) {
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
  Enter(0, 0, "100000004");
  Enter(0, 1, "100000001");
  Enter(0, 2, "99999997");
  Click(ui().概要统计计算超级按钮);
  EXPECT_NE(Result().find("\r\n方差值:\r\n12.33333333333\r\n"), std::string::npos) << Result();
}

TEST_F(EquationsStatisticsWindowTest, ARowOfOneValueHasNoVariance) {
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
  EXPECT_EQ(app.equationsAndStatistics.statisticsTable.values.Values(), (std::vector<double>{0, 8}));
  EXPECT_EQ(Items(*ui().概要统计第二维列表框), (QStringList{"0", "8"}));
}

INSTANTIATE_TEST_SUITE_P(
    Dimensions, StatisticsCreateRefusal,
    testing::Values(RefusedCreate{"zero", "0", "3", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"below_one", "2", "0.5", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"negative", "-1", "3", "创建的第一维或第二维不能为0"},
                    RefusedCreate{"too_many", "1e10", "1", "数组成员过多（最多1000000个）"}),
    kCaseName);

TEST_F(EquationsStatisticsWindowTest, StatisticsBeforeAnyCreateDoNothing) {
  Click(ui().概要统计计算超级按钮);
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
}

TEST_F(EquationsStatisticsWindowTest, TheTableSurvivesClosingTheWindow) {
  Create("1", "2");
  Enter(0, 0, "1");
  Enter(0, 1, "3");
  Reopen();
  EXPECT_EQ(ui().结果值编辑框->toPlainText(), kNote);
  EXPECT_EQ(ui().概要统计第一维列表框->count(), 0);
  Click(ui().概要统计计算超级按钮);
  EXPECT_EQ(Result().substr(0, Result().find("\r\n\r\n最大值")), "最小值:\r\n1");
  EXPECT_NE(Result().find("\r\n平均值:\r\n2\r\n"), std::string::npos);
}

// ------------------------------------------------------------ frame and help

TEST_F(EquationsStatisticsWindowTest, HelpShowsTheWindowsText) {
  Click(ui().帮助按钮);
  const std::vector<HelpWindow*> helpWindows = HelpWindows();
  ASSERT_EQ(helpWindows.size(), 1u);
  EXPECT_TRUE(helpWindows.front()->Caption()->text().contains("联立方程、概要统计运算"));
  const std::string text = helpWindows.front()->TextView()->toPlainText().toStdString();
  EXPECT_NE(text.find("联立方程"), std::string::npos);
  EXPECT_NE(text.find("概要统计"), std::string::npos);
}

TEST_F(EquationsStatisticsWindowTest, CloseButtonClosesTheWindow) {
  Click(ui().关闭按钮);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
