/*
 * Tests the calculus window through its form. Parameterized tables cover integration in sample and
 * function mode and the first-order differential equation solver, checking the result box text and
 * the recorded warnings. Fixed tests cover the start state, sample editing, key filtering in the
 * limit boxes, a long integration running in the background with cancelling, and the help text.
 * Each test builds a fresh window on the fixture's app state and acts through TypeInto and Click.
 */
#include "calculus_window.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <vector>

#include "calculus_text_adapter.h"
#include "case_name.h"
#include "tool_window_testing.h"
#include "ui_calculus_window.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;

class CalculusWindowTest : public WindowTest {
 protected:
  CalculusWindowTest() : window(app) {
    window.show();
    window.activateWindow();
    // Waiting for activation makes key events and focus checks apply to this window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  Ui::CalculusWindow& ui() { return window.Form(); }
  // Each value is typed, then added, so the list holds the values in the given order.
  void AddSamples(const std::vector<const char*>& values) {
    for (const char* value : values) {
      TypeInto(ui().操作值编辑框, value);
      Click(ui().添加超级按钮);
    }
  }
  std::string Result() { return ui().结果值编辑框->toPlainText().toStdString(); }

  CalculusWindow window;
};

// In the integration table, these three messages are expected both as the warning and as the
// result box text.
constexpr const char* kLowerMessage = "000: 参数错误,积分下限必须为> 0 的正整数";
constexpr const char* kUpperMessage = "000: 参数错误,积分上限必须为> 0 的正整数";
constexpr const char* kIntervalMessage = "000: 参数错误,样本区间必须为> 0 的正整数";

struct IntegrateCase {
  const char* name;
  bool discrete;
  const char* interval;
  const char* lower;
  const char* upper;
  const char* result;
  // Left empty, the case expects no warning at all.
  const char* message = "";  // the warning, when one is shown
};

class CalculusWindowIntegrate : public CalculusWindowTest, public testing::WithParamInterface<IntegrateCase> {};

// The samples are the squares of 0 … 4 in both modes: function mode must not read them.
TEST_P(CalculusWindowIntegrate, ShowsTheIntegralOrTheMessage) {
  const IntegrateCase& c = GetParam();
  // Values 0, 1, 4, 9, 16 are x² at indexes 0 to 4, so the sample-mode cases can be checked
  // against x².
  AddSamples({"0", "1", "4", "9", "16"});
  Click(c.discrete ? ui().离散化数值积分单选框 : ui().函数数值积分单选框);
  TypeInto(ui().样本区间编辑框, c.interval);
  TypeInto(ui().积分下限编辑框, c.lower);
  TypeInto(ui().积分上限编辑框, c.upper);
  Click(ui().离散化数值积分函数数值积分计算超级按钮);
  EXPECT_EQ(Result(), c.result);
  // A non-empty message means exactly one warning with that text.
  if (*c.message) EXPECT_EQ(messages.shown, (std::vector<Message>{{c.message, MessageIcon::Warning}}));
  else EXPECT_TRUE(messages.shown.empty());
}

// samples_one_to_three with Simpson, h=1: (1/3)(1+4·4+9)=26/3≈8.666666666667, the exact integral
// of x² over [1,3]. function_two_intervals integrates e^x: (0.5/3)(1+4e^0.5+e)≈1.718861, next to
// e−1≈1.718282. The out-of-range case has 5 samples, so index 5 is rejected.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalculusWindowIntegrate,
    testing::Values(IntegrateCase{"samples_one_to_three", true, "1", "1", "3", "8.666666666667"},
                    // Simpson's rule over four intervals: the exact 64/3 of x² over [0, 4].
                    IntegrateCase{"samples_zero_to_four", true, "1", "0", "4", "21.33333333333"},
                    IntegrateCase{"samples_lower_not_whole", true, "1", "2.5", "4", kLowerMessage, kLowerMessage},
                    IntegrateCase{"samples_upper_negative", true, "1", "0", "-1", kUpperMessage, kUpperMessage},
                    IntegrateCase{"samples_upper_beyond_list", true, "1", "0", "5", "",
                                  "积分上限超出了样本的序号范围（共5个样本，序号为0至4）"},
                    IntegrateCase{"samples_limits_reversed", true, "1", "3", "1", "", "积分下限不能大于积分上限"},
                    IntegrateCase{"function_two_intervals", false, "2", "0", "1", "1.718861151877"},
                    IntegrateCase{"function_interval_not_whole", false, "2.5", "0", "1", kIntervalMessage,
                                  kIntervalMessage},
                    IntegrateCase{"function_limits_reversed", false, "2", "1", "0", "", "积分下限必须小于积分上限"},
                    IntegrateCase{"function_equal_limits", false, "2", "1", "1", "", "积分下限必须小于积分上限"},
                    IntegrateCase{"function_zero_intervals", false, "0", "0", "1", kIntervalMessage, kIntervalMessage}),
    kCaseName);

struct SolveCase {
  const char* name;
  const char* x0;
  const char* y0;
  const char* x;
  const char* tolerance;
  const char* initialStep;
  const char* minimalStep;
  const char* result;
  const char* message = "";  // the warning, when one is shown
};

class CalculusWindowSolve : public CalculusWindowTest, public testing::WithParamInterface<SolveCase> {};

TEST_P(CalculusWindowSolve, ShowsYOrNothing) {
  const SolveCase& c = GetParam();
  // Preset so that a refused case must replace the old text with the expected "".
  ui().结果值编辑框->setPlainText("old");
  TypeInto(ui().x已知值编辑框, c.x0);
  TypeInto(ui().y已知值编辑框, c.y0);
  TypeInto(ui().要求解的x编辑框, c.x);
  TypeInto(ui().容许误差编辑框, c.tolerance);
  TypeInto(ui().初始步长编辑框, c.initialStep);
  TypeInto(ui().最小步长编辑框, c.minimalStep);
  Click(ui().一阶微分方程超级按钮);
  EXPECT_EQ(Result(), c.result);
  if (*c.message) EXPECT_EQ(messages.shown, (std::vector<Message>{{c.message, MessageIcon::Warning}}));
  else EXPECT_TRUE(messages.shown.empty());
}

// e_squared's result lies within about 6e-7 of e²≈7.389056099. tolerance_out_of_reach asks for
// 1e-12 with steps no smaller than 0.5, and expects the adapter's failure message.
INSTANTIATE_TEST_SUITE_P(
    Examples, CalculusWindowSolve,
    testing::Values(SolveCase{"e_squared", "0", "1", "1", "0.000001", "0.1", "0.000001", "7.389056624216"},
                    SolveCase{"minimal_step_zero", "0", "1", "1", "0.000001", "0.1", "0", "", "最小步长必须大于0"},
                    SolveCase{"initial_below_minimal", "0", "1", "1", "0.000001", "0.0001", "0.001", "",
                              "初始步长不能小于最小步长"},
                    SolveCase{"x_not_beyond_x0", "1", "1", "1", "0.000001", "0.1", "0.000001", "",
                              "要求解的x必须大于x已知值"},
                    SolveCase{"tolerance_zero", "0", "1", "1", "0", "0.1", "0.000001", "", "容许误差必须大于0"},
                    SolveCase{"tolerance_out_of_reach", "0", "1", "10", "0.000000000001", "1", "0.5", "",
                              CalculusTextAdapter::kSolveFailedMessage}),
    kCaseName);

TEST_F(CalculusWindowTest, StartsInDiscreteModeWithReadOnlyResult) {
  // The window has a fixed starting size of 552×325.
  EXPECT_EQ(window.size(), QSize(552, 325));
  EXPECT_TRUE(ui().离散化数值积分单选框->isChecked());
  EXPECT_TRUE(ui().浮点数组分组框->isEnabled());
  EXPECT_TRUE(ui().结果值编辑框->isReadOnly());
  EXPECT_EQ(ui().分组框1->title(), "离散化数值积分、函数数值积分 ");
}

TEST_F(CalculusWindowTest, FunctionModeDisablesTheSamplesAndKeepsThem) {
  // After the mode goes back, the count of 2 shows the samples survived the disabling.
  AddSamples({"1", "2"});
  Click(ui().函数数值积分单选框);
  EXPECT_FALSE(ui().浮点数组分组框->isEnabled());
  EXPECT_FALSE(ui().添加超级按钮->isEnabled());
  EXPECT_FALSE(ui().浮点数组列表框->isEnabled());
  Click(ui().离散化数值积分单选框);
  EXPECT_TRUE(ui().添加超级按钮->isEnabled());
  EXPECT_EQ(ui().浮点数组列表框->count(), 2);
}

TEST_F(CalculusWindowTest, AddEmptiesTheValueBoxAndSelectsNothing) {
  // "2.50" is shown as "2.5", and an empty value is added as "0".
  AddSamples({"2.50", ""});
  ASSERT_EQ(ui().浮点数组列表框->count(), 2);
  EXPECT_EQ(ui().浮点数组列表框->item(0)->text(), "2.5");
  EXPECT_EQ(ui().浮点数组列表框->item(1)->text(), "0");
  EXPECT_TRUE(ui().浮点数组列表框->selectedItems().isEmpty());
  EXPECT_TRUE(ui().操作值编辑框->text().isEmpty());
  EXPECT_TRUE(ui().操作值编辑框->hasFocus());
  // A box holding 0 turns empty when it loses the focus; adding still appends 0.
  TypeInto(ui().操作值编辑框, "0");
  ui().样本区间编辑框->setFocus();
  EXPECT_TRUE(ui().操作值编辑框->text().isEmpty());
  Click(ui().添加超级按钮);
  EXPECT_EQ(ui().浮点数组列表框->item(2)->text(), "0");
}

TEST_F(CalculusWindowTest, ModifyAndDeleteActOnTheSelectedSample) {
  AddSamples({"1", "2", "3"});
  // After the edit, deleting row 1 leaves row 1 current, now holding the item that was third.
  ui().浮点数组列表框->setCurrentRow(1);
  TypeInto(ui().操作值编辑框, "7");
  Click(ui().修改超级按钮);
  EXPECT_EQ(ui().浮点数组列表框->item(1)->text(), "7");
  Click(ui().删除超级按钮);
  ASSERT_EQ(ui().浮点数组列表框->count(), 2);
  EXPECT_EQ(ui().浮点数组列表框->currentRow(), 1);
  Click(ui().清空超级按钮);
  EXPECT_EQ(ui().浮点数组列表框->count(), 0);
}

TEST_F(CalculusWindowTest, LimitBoxesTakeOnlyDecimalKeys) {
  // Letters are dropped while typing: "1a.5x" keeps "1.5".
  TypeInto(ui().积分下限编辑框, "1a.5x");
  EXPECT_EQ(ui().积分下限编辑框->text(), "1.5");
  ui().样本区间编辑框->setFocus();
  EXPECT_EQ(ui().积分下限编辑框->text(), "1.5");  // not a number box: no rewrite
  TypeInto(ui().积分上限编辑框, "2e-17");
  EXPECT_EQ(ui().积分上限编辑框->text(), "2e-17");  // as the program writes small numbers
}

// e^x over 2147483647 intervals takes many seconds: it runs in the background
// and the button that started it cancels it.
class LongCalculusWork : public CalculusWindowTest {
 protected:
  // 2147483647 is the largest int, a count of intervals slow enough to stay running while the test
  // looks.
  void StartLongIntegral() {
    Click(ui().函数数值积分单选框);
    TypeInto(ui().样本区间编辑框, "2147483647");
    TypeInto(ui().积分下限编辑框, "0");
    TypeInto(ui().积分上限编辑框, "1");
    Click(ui().离散化数值积分函数数值积分计算超级按钮);
  }
  // Polls every 5 ms for up to 30 s and returns either way, so callers assert on Computing
  // afterwards.
  void WaitForTheWork() {
    QDeadlineTimer deadline(30'000);
    while (window.Computing() && !deadline.hasExpired()) QTest::qWait(5);
  }
};

TEST_F(LongCalculusWork, ALongIntegralRunsInTheBackgroundUntilCancelled) {
  // A sample is added so that, after cancelling, the list can be shown to stay disabled in
  // function mode.
  AddSamples({"1"});
  StartLongIntegral();
  ASSERT_TRUE(window.Computing());
  EXPECT_EQ(ui().离散化数值积分函数数值积分计算超级按钮->text(), "取消");
  EXPECT_EQ(Result(), "正在计算…\n已完成0%");
  // The share done grows while the work runs.
  QDeadlineTimer deadline(20'000);
  while (Result() == "正在计算…\n已完成0%" && !deadline.hasExpired()) QTest::qWait(5);
  // Only 1–99% is accepted: the progress moved, but the work had not finished.
  EXPECT_TRUE(QRegularExpression("^正在计算…\n已完成([1-9]|[1-9][0-9])%$")
                  .match(QString::fromStdString(Result()))
                  .hasMatch())
      << Result();
  // While the work runs, these controls are disabled, yet the close button stays enabled.
  for (QWidget* control : std::initializer_list<QWidget*>{ui().一阶微分方程超级按钮, ui().离散化数值积分单选框,
                                                          ui().样本区间编辑框, ui().帮助按钮})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_TRUE(ui().关闭按钮->isEnabled());

  // The same button, now relabelled, cancels the work.
  Click(ui().离散化数值积分函数数值积分计算超级按钮);
  WaitForTheWork();
  ASSERT_FALSE(window.Computing());
  EXPECT_EQ(Result(), "计算已取消");
  EXPECT_EQ(ui().离散化数值积分函数数值积分计算超级按钮->text(), "计  算");
  EXPECT_TRUE(ui().一阶微分方程超级按钮->isEnabled());
  EXPECT_TRUE(ui().样本区间编辑框->isEnabled());
  EXPECT_FALSE(ui().浮点数组列表框->isEnabled()) << "function mode keeps the samples disabled";

  // A quick computation afterwards shows its result at once.
  TypeInto(ui().样本区间编辑框, "2");
  // Two intervals finish at once, so the result is read without waiting.
  Click(ui().离散化数值积分函数数值积分计算超级按钮);
  EXPECT_EQ(Result(), "1.718861151877");
}

TEST_F(LongCalculusWork, EscapeAndClosingCancelALongIntegral) {
  StartLongIntegral();
  ASSERT_TRUE(window.Computing());
  QTest::keyClick(&window, Qt::Key_Escape);
  WaitForTheWork();
  EXPECT_EQ(Result(), "计算已取消");
  EXPECT_TRUE(window.isVisible()) << "Esc cancels the work, not the window";

  Click(ui().离散化数值积分函数数值积分计算超级按钮);
  ASSERT_TRUE(window.Computing());
  window.close();
  // Closing stops the work before close returns.
  EXPECT_FALSE(window.Computing());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(CalculusWindowTest, HelpDescribesTheThreeTasks) {
  Click(ui().帮助按钮);
  const std::string text = OnlyHelpText();
  // An rfind at position 0 returns 0 only when the text starts with the heading.
  EXPECT_EQ(text.rfind("--------- 微积分 --------\n", 0), 0u);
  for (const char* heading : {"离散化数值积分:", "函数数值积分:", "一阶微分方程:"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

}  // namespace
