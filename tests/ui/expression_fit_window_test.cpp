// The expression and curve-fitting window, driven through its controls.
#include "expression_fit_window.h"

#include <QDeadlineTimer>
#include <QLabel>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QAreaSeries>
#include <QChart>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "curve_fit.h"
#include "expression_parse.h"
#include "help_window.h"
#include "line_ends.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "plot_inspection.h"
#include "plot_window.h"
#include "tool_window_testing.h"
#include "ui_expression_fit_window.h"
#include "ui_plot_window.h"
#include "widget_texts.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;

class ExpressionFitWindowTest : public WindowTest {
 protected:
  ExpressionFitWindowTest() : window(app) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  Ui::ExpressionFitWindow& ui() { return window.Form(); }
  void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Full-width characters arrive as an input method types them.
  void TypeInto(QLineEdit* box, const QString& text) {
    // Clearing first makes every call replace the box's text rather than add to whatever an
    // earlier step left there.
    box->clear();
    TypeKeys(box, text);
  }
  // Fills the expression, upper limit, lower limit and tolerance boxes in that order, clicks
  // 算式解析超级按钮 and blocks until the background run ends, so callers can read 结果编辑框 as soon as it
  // returns.
  void Integrate(const QString& expression, const QString& upper, const QString& lower,
                 const QString& tolerance) {
    TypeInto(ui().计算表达式编辑框, expression);
    TypeInto(ui().积分上限编辑框, upper);
    TypeInto(ui().积分下限编辑框, lower);
    TypeInto(ui().误差编辑框, tolerance);
    Click(ui().算式解析超级按钮);
    WaitForIntegration();
  }
  // Lets the window take in events until its integration has ended.
  void WaitForIntegration() {
    // Polls every 5 ms for at most 60 s; if the deadline passes first, the expectation below fails
    // instead of the test hanging.
    QDeadlineTimer deadline(60'000);
    while (window.Integrating() && !deadline.hasExpired()) QTest::qWait(5);
    EXPECT_FALSE(window.Integrating()) << "the integration is still running";
  }
  // Clicks the list (making it the target) and adds each value.
  void Fill(QListWidget* list, const std::vector<const char*>& values) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 100));
    // Each value is typed into 独立变量观察值编辑框 and added with 二乘曲线拟合添加超级按钮, so values land in the
    // target list in the order given.
    for (const char* value : values) {
      TypeInto(ui().独立变量观察值编辑框, value);
      Click(ui().二乘曲线拟合添加超级按钮);
    }
  }
  // ToCrLf turns the box's line ends into "\r\n", which is why every expected fit result below
  // spells its lines with "\r\n".
  std::string Result() { return ToCrLf(ui().曲线拟合结果值编辑框->toPlainText()); }

  ExpressionFitWindow window;
};

TEST_F(ExpressionFitWindowTest, StartsWithTheYListShownAndTheXListAsTarget) {
  EXPECT_TRUE(ui().二乘曲线拟合单选框->isChecked());
  EXPECT_TRUE(ui().y值列表框->isVisible());
  EXPECT_TRUE(ui().y值透明标签->isVisible());
  EXPECT_EQ(ui().透明标签->text(), "独立变量观察值↓");
  // These are exact pixel rectangles; a change to the form's layout changes these numbers and the
  // matching check in the mode test.
  EXPECT_EQ(ui().曲线拟合结果值编辑框->geometry(), QRect(307, 62, 135, 120));
  EXPECT_EQ(ui().结果值透明标签->geometry(), QRect(307, 40, 55, 19));
  EXPECT_EQ(window.ListPanel().Target(), ui().二乘曲线拟合列表框);
  EXPECT_EQ(window.size(), QSize(466, 348));
  EXPECT_EQ(ui().曲线拟合分组框->geometry(), QRect(9, 143, 448, 192));
  EXPECT_TRUE(ui().曲线拟合结果值编辑框->verticalScrollBar()->isVisible());
  EXPECT_TRUE(ui().曲线拟合结果值编辑框->isReadOnly());
}

// ------------------------------------------------------------ integration

struct Integral {
  const char* name;
  const char* expression;
  const char* upper;
  const char* lower;
  const char* tolerance;
  const char* shown;
};

class Integration : public ExpressionFitWindowTest, public testing::WithParamInterface<Integral> {};

TEST_P(Integration, ShowsTheIntegralOrTheFailureText) {
  const Integral& row = GetParam();
  Integrate(row.expression, row.upper, row.lower, row.tolerance);
  EXPECT_EQ(ui().结果编辑框->text(), row.shown);
  // Each of these rows must succeed without any message box.
  EXPECT_TRUE(messages.shown.empty());
}

// Worked values: "x" over 0..1 is 0.5, "5" over 1..3 is 10, "2--4" is the constant 6 over a unit
// width, "x" up to 2*3 is 6²/2 = 18, "1" over −1e-3..1e-3 is 0.002, "1" over −1..3 is 4, "２x" is
// 2x with integral 1, and "2x^2+pi" over 0..1 is 2/3 + π ≈ 3.808259320256.
INSTANTIATE_TEST_SUITE_P(
    Expressions, Integration,
    testing::Values(Integral{"line", "x", "1", "0", "0.001", "0.5"},
                    Integral{"square", "x*x", "1", "0", "0.001", "0.3333333333333"},
                    Integral{"constant", "5", "3", "1", "0.001", "10"},
                    Integral{"limits_exchanged_negate", "x", "0", "1", "0.001", "-0.5"},
                    Integral{"equal_limits", "x*x", "2", "2", "0.001", "0"},
                    Integral{"empty_limits_read_as_zero", "x", "", "", "0.001", "0"},
                    // 0/0 at a limit: the limit is approached from inside.
                    Integral{"sinc_from_zero", "sin(x)/x", "1", "0", "0.000001", "0.9460830703672"},
                    Integral{"exponential_quotient", "(exp(x)-1)/x", "1", "0", "0.000001", "1.317902151454"},
                    Integral{"sign_after_plus", "2+-4", "1", "0", "0.001", "-2"},
                    Integral{"sign_after_minus", "2--4", "1", "0", "0.001", "6"},
                    Integral{"blanks_between_items", " 1 + x ", "1", "0", "0.001", "1.5"},
                    Integral{"full_width_digit", "\uFF12x", "1", "0", "0.001", "1"},
                    Integral{"full_width_brackets", "\uFF08x+1\uFF09", "1", "0", "0.001", "1.5"},
                    Integral{"limit_pi", "sin(x)", "pi", "0", "0.000001", "2.00000000006"},
                    Integral{"limit_product", "x", "2*3", "0", "0.001", "18"},
                    Integral{"limit_root", "1", "sqrt(2)", "0", "0.001", "1.414213562373"},
                    Integral{"limit_exponent", "1", "1e-3", "-1e-3", "0.001", "0.002"},
                    Integral{"full_width_limit", "1", "\uFF13", "\uFF0D\uFF11", "0.001", "4"},
                    Integral{"sign_after_a_comma", "pow(2,-3)", "1", "0", "0.001", "0.125"},
                    Integral{"typed_forms", "2x^2+pi", "1", "0", "0.000001", "3.808259320256"},
                    Integral{"tolerance_just_above_bound", "x", "1", "0", "0.00000011", "0.5"}),
    kCaseName);

struct Refused {
  // Pairs an expression with the position and reason the warning must give after "解析失败\n".
  const char* name;
  const char* expression;
  const char* reason;
};

class RefusedExpression : public ExpressionFitWindowTest, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedExpression, FailsAndSaysWhereAndWhy) {
  // Limits are fixed at 0..1 and the tolerance at 0.001, so only the expression can cause the
  // refusal.
  Integrate(GetParam().expression, "1", "0", "0.001");
  EXPECT_EQ(ui().结果编辑框->text(), "解析失败");
  EXPECT_EQ(messages.shown,
            (std::vector<Message>{{std::string("解析失败\n") + GetParam().reason, MessageIcon::Warning}}));
}

// Positions count characters from 1 and include blanks: in "1 2" the second digit is character 3,
// in "1.2.3" the second point is character 4, in "2+-+4" the third sign is character 4, and for
// "sin(x" the position given is that of the bracket left open.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RefusedExpression,
    testing::Values(Refused{"blank_inside_a_number", "1 2", "第3个字符：数字前面缺少运算符"},
                    Refused{"two_points", "1.2.3", "第4个字符：一个数只能有一个小数点"},
                    Refused{"points_in_a_row", "1..2", "第3个字符：一个数只能有一个小数点"},
                    Refused{"lone_point", ".", "第1个字符：小数点前后没有数字"},
                    Refused{"three_signs", "2+-+4", "第4个字符：两个运算符连在一起"},
                    Refused{"unknown_word", "y", "第1个字符：不认识的单词"},
                    Refused{"unclosed_bracket", "sin(x", "第4个字符：括号不匹配"},
                    Refused{"two_operators", "x*/x", "第3个字符：两个运算符连在一起"}),
    kCaseName);

// An integral that cannot be computed says why.
struct FailedIntegral {
  const char* name;
  const char* expression;
  const char* upper;
  const char* lower;
  const char* reason;
};

class IntegrationFailure : public ExpressionFitWindowTest, public testing::WithParamInterface<FailedIntegral> {};

TEST_P(IntegrationFailure, ShowsTheFailureAndSaysWhy) {
  const FailedIntegral& row = GetParam();
  // These expressions parse, so the failure comes from computing them; the tolerance is fixed at
  // 1e-6 and the reason names the x where it failed.
  Integrate(row.expression, row.upper, row.lower, "0.000001");
  EXPECT_EQ(ui().结果编辑框->text(), "解析失败");
  EXPECT_EQ(messages.shown,
            (std::vector<Message>{{std::string("解析失败\n") + row.reason, MessageIcon::Warning}}));
}

// "1/x" on 0..1 grows without bound at the limit, while on −1..1 the zero divisor lies inside the
// range and is reported as a division at x = 0; "sqrt(x)" from −1 is reported at x = −1, and
// "exp(x)" up to 1000 at the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Expressions, IntegrationFailure,
    testing::Values(
        FailedIntegral{"pole_at_a_limit", "1/x", "1", "0", "被积函数在积分限 x = 0 附近趋于无穷，无法计算"},
        FailedIntegral{"inverse_root_at_a_limit", "1/sqrt(x)", "1", "0",
                       "被积函数在积分限 x = 0 附近趋于无穷，无法计算"},
        FailedIntegral{"pole_inside", "1/x", "1", "-1", "x = 0 处除数为0"},
        FailedIntegral{"negative_samples", "sqrt(x)", "1", "-1", "x = -1 处sqrt的参数为负数"},
        FailedIntegral{"overflow", "exp(x)", "1000", "0", "被积函数在积分限 x = 1000 附近趋于无穷，无法计算"},
        FailedIntegral{"not_a_number", "pow(x,0.5)", "1", "-1", "被积函数或积分值超出了双精度数的范围"}),
    kCaseName);

// A limit is an expression without x; anything else is refused with the
// box and the reason, and nothing is computed.
struct RefusedLimit {
  const char* name;
  const char* upper;
  const char* lower;
  const char* message;
};

class LimitRefusal : public ExpressionFitWindowTest, public testing::WithParamInterface<RefusedLimit> {};

TEST_P(LimitRefusal, NamesTheBoxAndTheReason) {
  // The result box gets "before" first so the test can see that a refused limit leaves it
  // untouched, meaning no integration ran.
  ui().结果编辑框->setText("before");
  Integrate("x", GetParam().upper, GetParam().lower, "0.001");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::Warning}}));
  EXPECT_EQ(ui().结果编辑框->text(), "before");
}

// The message names the box first, upper or lower, then the reason; "1e400" reads as a number but
// exceeds the double range, so it is refused as not finite, and "x" is refused because a limit may
// not contain the variable.
INSTANTIATE_TEST_SUITE_P(
    Limits, LimitRefusal,
    testing::Values(RefusedLimit{"two_operators", "2*/3", "0", "积分上限不对\n第3个字符：两个运算符连在一起"},
                    RefusedLimit{"unknown_word", "abc", "0", "积分上限不对\n第1个字符：不认识的单词"},
                    RefusedLimit{"variable", "x", "0", "积分上限不对\n积分限不能含有x"},
                    RefusedLimit{"two_points", "1", "1.2.3", "积分下限不对\n第4个字符：一个数只能有一个小数点"},
                    RefusedLimit{"division_by_zero", "1", "1/0", "积分下限不对\n除数为0"},
                    RefusedLimit{"logarithm_of_zero", "ln(0)", "0", "积分上限不对\nln的参数不大于0"},
                    RefusedLimit{"infinite", "1", "1e400", "积分下限不对\n积分限必须是有限的数"}),
    kCaseName);

// A pasted expression longer than a line edit takes by default is kept whole.
TEST_F(ExpressionFitWindowTest, ALongExpressionIsTakenWhole) {
  // Builds "x" followed by "+0*x" until the text reaches 40,000 characters, then adds "+1"; the
  // integrand is still x + 1, whose integral over 0..1 is 1.5.
  QString expression = "x";
  while (expression.size() < 40'000) expression += "+0*x";
  expression += "+1";
  ui().计算表达式编辑框->setText(expression);
  // The text is set rather than typed and its length compared at once, so a length cap on the box
  // would show here before any computing.
  EXPECT_EQ(ui().计算表达式编辑框->text().size(), expression.size());
  TypeInto(ui().积分上限编辑框, "1");
  TypeInto(ui().积分下限编辑框, "0");
  TypeInto(ui().误差编辑框, "0.001");
  Click(ui().算式解析超级按钮);
  WaitForIntegration();
  EXPECT_EQ(ui().结果编辑框->text(), "1.5");
}

struct ApproximateIntegral {
  // about is compared with a margin of 1e-6, the tolerance these cases pass, because the last
  // digits of these results are not fixed.
  const char* name;
  const char* expression;
  const char* upper;
  const char* lower;
  double about;
};

class IntegrationToTheTolerance : public ExpressionFitWindowTest,
                                  public testing::WithParamInterface<ApproximateIntegral> {};

TEST_P(IntegrationToTheTolerance, ComesWithinTheTolerance) {
  const ApproximateIntegral& row = GetParam();
  Integrate(row.expression, row.upper, row.lower, "0.000001");
  // TextToNumber reads the shown text back into a double, so the check compares values rather than
  // formatting.
  EXPECT_NEAR(TextToNumber(ui().结果编辑框->text().toStdString()), row.about, 1e-6);
}

// 1/x over 1..2 is ln 2 ≈ 0.693147, negated when the limits are exchanged; (x+1)·x over 0..1 is
// 1/3 + 1/2 ≈ 0.8333, with all three kinds of bracket accepted.
INSTANTIATE_TEST_SUITE_P(
    Expressions, IntegrationToTheTolerance,
    testing::Values(ApproximateIntegral{"logarithm", "1/x", "2", "1", 0.693147183},
                    ApproximateIntegral{"logarithm_limits_exchanged", "1/x", "1", "2", -0.693147183},
                    ApproximateIntegral{"sine_over_half_a_turn", "sin(x)", "3.14159265358979", "0", 2.0000000001},
                    ApproximateIntegral{"brackets_of_every_kind", "[x+{1}]*(x)", "1", "0", 0.8333333333}),
    kCaseName);

// ------------------------------------------------- long integrations

// Samples of magnitude 1e13 carry rounding noise far above any tolerance the
// window takes, so this integral runs every pass (2^25 samples) unless it is
// cancelled.
constexpr const char* kNeverConverges =
    "9999999999999*sin(99999*x)+x*x+x+1+sin(x)+cos(x)+exp(x)+sqrt(x)+abs(x)+tanh(x)";

// Start only clicks and does not wait, so tests can act while the run is still going.
class LongIntegration : public ExpressionFitWindowTest {
 protected:
  // Integrates from 1 to 2 by "解析", or by the button given.
  void Start(const QString& expression, const QString& tolerance = "0.000001",
             QAbstractButton* button = nullptr) {
    TypeInto(ui().计算表达式编辑框, expression);
    TypeInto(ui().积分上限编辑框, "2");
    TypeInto(ui().积分下限编辑框, "1");
    TypeInto(ui().误差编辑框, tolerance);
    // With no button given, 算式解析超级按钮 starts the run; passing 算式图形超级按钮 starts a plot's integration
    // instead.
    Click(button ? button : ui().算式解析超级按钮);
  }
};

TEST_F(LongIntegration, RunsOffTheWindowThreadWithTheOtherControlsLocked) {
  // Switching to spline mode first lets the test check later that a click on the locked
  // least-squares radio button does not switch back.
  Click(ui().三次样条插值单选框);
  // The delete button's state is recorded rather than assumed, because after the run it must come
  // back exactly as it was.
  const bool deleteEnabledBefore = ui().二乘曲线拟合删除超级按钮->isEnabled();
  Start(kNeverConverges);
  // ASSERT stops the test here if the run has already ended, since every check below needs it
  // still going.
  ASSERT_TRUE(window.Integrating());
  // While running, the same button reads "取消" and stays enabled, because clicking it is how the
  // run is cancelled.
  EXPECT_EQ(ui().算式解析超级按钮->text(), "取消");
  EXPECT_TRUE(ui().算式解析超级按钮->isEnabled());
  EXPECT_TRUE(ui().结果编辑框->text().startsWith("正在计算…（第"));
  EXPECT_TRUE(ui().结果编辑框->isReadOnly());
  // Each listed control must be disabled during the run; the object name is streamed so a failure
  // says which control it was.
  for (QWidget* control : std::initializer_list<QWidget*>{
           ui().计算表达式编辑框, ui().积分上限编辑框, ui().误差编辑框, ui().运算超级按钮,
           ui().二乘曲线拟合单选框, ui().二乘曲线拟合列表框, ui().y值列表框, ui().独立变量观察值编辑框,
           ui().二乘曲线拟合添加超级按钮, ui().帮助按钮})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  // A click on a locked control does nothing.
  Click(ui().二乘曲线拟合单选框);
  EXPECT_TRUE(ui().三次样条插值单选框->isChecked());

  // The window keeps taking events while the worker runs: the progress shows
  // a later pass, and the second click on the button is handled at once.
  QDeadlineTimer deadline(30'000);
  while (ui().结果编辑框->text() == "正在计算…（第1遍）" && !deadline.hasExpired()) QTest::qWait(5);
  // The pattern accepts passes 2 to 25: pass 1 is ruled out by the wait above, and 25 is the
  // highest pass the comment on kNeverConverges allows.
  EXPECT_TRUE(QRegularExpression("正在计算…（第([2-9]|1[0-9]|2[0-5])遍）")
                  .match(ui().结果编辑框->text())
                  .hasMatch())
      << ui().结果编辑框->text().toStdString();
  // The second click on the button, now labelled "取消", cancels; WaitForIntegration then waits for
  // the worker to stop.
  Click(ui().算式解析超级按钮);
  WaitForIntegration();
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
  EXPECT_EQ(ui().算式解析超级按钮->text(), "解析");
  // Once the run has ended, 结果编辑框 takes typing again and the button reads "解析" again.
  EXPECT_FALSE(ui().结果编辑框->isReadOnly());
  for (QWidget* control : std::initializer_list<QWidget*>{ui().计算表达式编辑框, ui().运算超级按钮,
                                                          ui().二乘曲线拟合列表框, ui().帮助按钮})
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_EQ(ui().二乘曲线拟合删除超级按钮->isEnabled(), deleteEnabledBefore);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LongIntegration, EscapeCancelsAndLeavesTheWindowOpen) {
  Start(kNeverConverges);
  ASSERT_TRUE(window.Integrating());
  // Escape is sent to the window itself; the run ends with "计算已取消" and the window stays visible.
  QTest::keyClick(&window, Qt::Key_Escape);
  WaitForIntegration();
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
  EXPECT_TRUE(window.isVisible());
}

TEST_F(LongIntegration, ClosingCancelsFirst) {
  Start(kNeverConverges);
  ASSERT_TRUE(window.Integrating());
  window.close();
  // No wait comes before this check: Integrating() must already be false when close returns, so
  // closing finishes the cancelled run first.
  EXPECT_FALSE(window.Integrating());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
}

TEST_F(LongIntegration, CancelButtonWorksBeforeTheFirstProgressShows) {
  Start(kNeverConverges);
  // The cancel click comes right after the start, before any progress could show; the second Start
  // checks that a fresh run still completes: x² over 1..2 is (8 − 1)/3 = 2.333333333333.
  Click(ui().算式解析超级按钮);
  WaitForIntegration();
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
  Start("x*x", "0.001");
  WaitForIntegration();
  EXPECT_EQ(ui().结果编辑框->text(), "2.333333333333") << "a new run after a cancelled one";
}

// An integration that needs many passes gives the number the engine gives
// when called directly.
TEST_F(LongIntegration, UncancelledResultIsTheEnginesNumber) {
  const char* expression = "sqrt(x-1)*exp(x)+1/x";
  // A tolerance of 0.00000011 sits just above the refused 1e-7, so the run needs many passes; the
  // parser, called directly with the same inputs, must report more than 10 of them and give the
  // number the window shows.
  Start(expression, "0.00000011");
  WaitForIntegration();
  ExpressionParse parser;
  double direct = 0;
  ASSERT_TRUE(parser.Integrate(expression, 2, 1, 0.00000011, direct));
  EXPECT_GT(parser.Passes(), 10);
  EXPECT_EQ(ui().结果编辑框->text().toStdString(), NumberToText(direct));
}

struct Refusal {
  const char* name;
  const char* expression;
  const char* tolerance;
  const char* message;
};

class IntegrationRefusal : public ExpressionFitWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(IntegrationRefusal, ShowsTheWarningAndLeavesTheResult) {
  // "before" shows that a refused input starts nothing and leaves the result box as it was.
  ui().结果编辑框->setText("before");
  Integrate(GetParam().expression, "1", "0", GetParam().tolerance);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::Warning}}));
  EXPECT_EQ(ui().结果编辑框->text(), "before");
}

// An empty expression is reported even when the tolerance is empty too. 0.0000001 (1e-7) is
// refused like an empty, negative or non-numeric tolerance, while 0.00000011 passes in the
// Integration rows, so the bound is 1e-7 and is itself refused.
INSTANTIATE_TEST_SUITE_P(
    Inputs, IntegrationRefusal,
    testing::Values(Refusal{"empty_expression", "", "0.001", "没有要解析的计算表达"},
                    Refusal{"empty_expression_before_tolerance", "", "", "没有要解析的计算表达"},
                    Refusal{"tolerance_at_bound", "x", "0.0000001", "误差必需大于0"},
                    Refusal{"empty_tolerance", "x", "", "误差必需大于0"},
                    Refusal{"negative_tolerance", "x", "-1", "误差必需大于0"},
                    Refusal{"text_tolerance", "x", "abc", "误差必需大于0"}),
    kCaseName);

// ------------------------------------------------------------ curve fitting

TEST_F(ExpressionFitWindowTest, ModesChangeTheHeaderEmptyTheResultAndResetTheTarget) {
  // Adding to the y list makes it the target; the mode change below must hand the target back to
  // 二乘曲线拟合列表框.
  Fill(ui().y值列表框, {"1"});
  EXPECT_EQ(window.ListPanel().Target(), ui().y值列表框);
  ui().曲线拟合结果值编辑框->setPlainText("old");
  Click(ui().三次样条插值单选框);
  EXPECT_EQ(ui().透明标签->text(), "x值 ↓");
  EXPECT_EQ(ui().曲线拟合结果值编辑框->toPlainText(), "");
  EXPECT_EQ(window.ListPanel().Target(), ui().二乘曲线拟合列表框);
  // Clicking the already checked radio button a second time must leave the header as it is.
  Click(ui().三次多项式方程单选框);
  Click(ui().三次多项式方程单选框);
  EXPECT_EQ(ui().透明标签->text(), "x值 ↓");
  Click(ui().二乘曲线拟合单选框);
  EXPECT_EQ(ui().透明标签->text(), "独立变量观察值↓");
  // Every mode keeps the one layout, with both lists in view.
  EXPECT_EQ(ui().曲线拟合结果值编辑框->geometry(), QRect(307, 62, 135, 120));
  EXPECT_TRUE(ui().y值列表框->isVisible());
  // Mode changes keep the list contents: the y value added at the start is still there.
  EXPECT_EQ(ui().y值列表框->count(), 1);
}

TEST_F(ExpressionFitWindowTest, AddEmptiesTheValueBoxAndSelectsNothing) {
  // "2.50" is shown as "2.5" and the non-numeric "abc" as "0"; after each add nothing is selected,
  // and the value box is empty and has focus for the next value.
  Fill(ui().二乘曲线拟合列表框, {"2.50", "abc"});
  EXPECT_EQ(ui().二乘曲线拟合列表框->item(0)->text(), "2.5");
  EXPECT_EQ(ui().二乘曲线拟合列表框->item(1)->text(), "0");
  EXPECT_EQ(SelectedRow(*ui().二乘曲线拟合列表框), -1);
  EXPECT_EQ(ui().独立变量观察值编辑框->text(), "");
  EXPECT_TRUE(ui().独立变量观察值编辑框->hasFocus());
}

TEST_F(ExpressionFitWindowTest, CubicPolynomialShowsTheSplineTable) {
  Click(ui().三次多项式方程单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  Fill(ui().y值列表框, {"0", "1", "0"});
  // The twelve numbers are four per knot; the first four, 0, 1.5, 0, −0.5, agree with y = 1.5x −
  // 0.5x³ on [0,1], and the last knot's row is 0, −1.5, 0, 0.
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(),
            "方程系数：\r\n0\r\n1.5\r\n0\r\n-0.5\r\n1\r\n0\r\n-1.5\r\n0.5\r\n0\r\n-1.5\r\n0\r\n0\r\n");
}

TEST_F(ExpressionFitWindowTest, MissingYValuesAreZeroAndSurplusOnesIgnored) {
  Click(ui().三次多项式方程单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  // Three x values but only two y values: the third y is taken as 0, which is the y the full table
  // test uses, so the first lines of the table match it.
  Fill(ui().y值列表框, {"0", "1"});
  Click(ui().运算超级按钮);
  const std::string twoYValues = Result();
  // Adding 0 and 7 gives y = 0, 1, 0, 7; with three x values the 7 is ignored and the text must
  // not change.
  Fill(ui().y值列表框, {"0", "7"});  // y = 0, 1, 0, 7: the 7 is surplus
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), twoYValues);
  // 25 is the byte length of the expected literal in UTF-8: five three-byte characters, then
  // "\r\n", "0\r\n" and "1.5\r\n" for 2, 3 and 5 bytes.
  EXPECT_EQ(Result().substr(0, 25), "方程系数：\r\n0\r\n1.5\r\n");
}

struct SplinePoint {
  const char* name;
  const char* point;
  const char* shown;
};

class SplineValueMode : public ExpressionFitWindowTest, public testing::WithParamInterface<SplinePoint> {};

TEST_P(SplineValueMode, EvaluatesTheSplineThroughBothListsAtThePoint) {
  Click(ui().三次样条插值单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  Fill(ui().y值列表框, {"0", "1", "0"});
  // The point is set rather than typed; an empty text reads as 0, which is the first knot.
  ui().独立变量观察值编辑框->setText(GetParam().point);
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), GetParam().shown);
}

// The spline through (0,0), (1,1), (2,0) is y = 1.5x − 0.5x³ on [0,1], so at 0.5 it is 0.75 −
// 0.0625 = 0.6875; 1.5 gives 1 − 1.5·0.25 + 0.5·0.125 = 0.6875 from the second row. Points outside
// 0..2 give "运算错误".
INSTANTIATE_TEST_SUITE_P(Points, SplineValueMode,
                         testing::Values(SplinePoint{"inside_first_interval", "0.5", "y值:0.6875"},
                                         SplinePoint{"at_a_knot", "1", "y值:1"},
                                         SplinePoint{"last_knot", "2", "y值:0"},
                                         SplinePoint{"second_interval", "1.5", "y值:0.6875"},
                                         SplinePoint{"below_the_knots", "-0.1", "运算错误"},
                                         SplinePoint{"above_the_knots", "2.5", "运算错误"},
                                         SplinePoint{"empty_point_reads_as_zero", "", "y值:0"}),
                         kCaseName);

// The spline takes its points in ascending order of x, each y with its x.
TEST_F(ExpressionFitWindowTest, SplineSortsThePointsByX) {
  Click(ui().三次样条插值单选框);
  // The pairs (2,0), (0,0), (1,1) sorted by x are (0,0), (1,1), (2,0), the data of the tests
  // above, so both the value at 1.5 and the table must match theirs.
  Fill(ui().二乘曲线拟合列表框, {"2", "0", "1"});
  Fill(ui().y值列表框, {"0", "0", "1"});
  ui().独立变量观察值编辑框->setText("1.5");
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), "y值:0.6875");
  Click(ui().三次多项式方程单选框);
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(),
            "方程系数：\r\n0\r\n1.5\r\n0\r\n-0.5\r\n1\r\n0\r\n-1.5\r\n0.5\r\n0\r\n-1.5\r\n0\r\n0\r\n");
  EXPECT_TRUE(messages.shown.empty());
}

// A repeated x has no spline: both spline modes say so, for 运算 and for
// 图形, and leave the result box as it was.
TEST_F(ExpressionFitWindowTest, SplineRefusesARepeatedX) {
  // For each spline mode, 运算 and 图形 each give one warning, two per mode; the messages are cleared
  // first so warnings from an earlier pass do not count.
  for (QRadioButton* mode : {ui().三次样条插值单选框, ui().三次多项式方程单选框}) {
    Click(mode);
    Fill(ui().二乘曲线拟合列表框, {"1", "0", "1"});
    Fill(ui().y值列表框, {"0", "1", "2"});
    ui().曲线拟合结果值编辑框->setPlainText("before");
    messages.shown.clear();
    Click(ui().运算超级按钮);
    Click(ui().拟合图形超级按钮);
    EXPECT_EQ(messages.shown, (std::vector<Message>{{"三次样条插值的x值不能重复", MessageIcon::Warning},
                                                    {"三次样条插值的x值不能重复", MessageIcon::Warning}}))
        << mode->text().toStdString();
    EXPECT_EQ(Result(), "before");
  }
}

TEST_F(ExpressionFitWindowTest, EveryModeRefusesAnEmptyXList) {
  // Whatever the y list holds, each mode writes "运算错误" when the x list is empty.
  for (QRadioButton* mode : {ui().二乘曲线拟合单选框, ui().三次样条插值单选框, ui().三次多项式方程单选框}) {
    Click(mode);
    Fill(ui().y值列表框, {"1"});
    Click(ui().运算超级按钮);
    EXPECT_EQ(Result(), "运算错误") << mode->text().toStdString();
  }
}

TEST_F(ExpressionFitWindowTest, LeastSquaresOfASingleXIsRefused) {
  // One point has no least-squares fit; the RefusedFit rows check the message given for this case.
  Fill(ui().二乘曲线拟合列表框, {"1"});
  Fill(ui().y值列表框, {"4"});
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), "运算错误");
}

TEST_F(ExpressionFitWindowTest, LeastSquaresFitsTheXListAgainstTheYList) {
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  Fill(ui().y值列表框, {"0", "1", "0"});
  Click(ui().运算超级按钮);
  // The engine's own numbers for the same data, in the window's text form.
  const RealArray x = RealArray::FromValues({0, 1, 2});
  const RealArray y = RealArray::FromValues({0, 1, 0});
  RealArray c = RealArray::Vector(2), e = RealArray::Vector(2);
  RealArray estimates = RealArray::Vector(3), residuals = RealArray::Vector(3);
  double s = 0, rSquared = 0, r = 0;
  bool singular = true;
  ASSERT_TRUE(CurveFit::LeastSquaresFit(x, y, c, estimates, residuals, s, e, rSquared, r, singular));
  // Formats each value with NumberToText followed by "\r\n", the form the window is expected to
  // use in each section.
  const auto lines = [](const RealArray& values) {
    std::string text;
    for (const double value : values.Values()) text += NumberToText(value) + "\r\n";
    return text;
  };
  // The sections come in a fixed order, each after a blank line: the y values used, then c,
  // estimates, residuals, s, e, rSquared, r, and singular written as 0.
  EXPECT_EQ(Result(), "相关变量观察值：\r\n0\r\n1\r\n0\r\n"
                      "\r\n多项式系数：\r\n" + lines(c) +
                      "\r\ny估值：\r\n" + lines(estimates) +
                      "\r\n残差值：\r\n" + lines(residuals) +
                      "\r\n标准误差：\r\n" + NumberToText(s) + "\r\n"
                      "\r\n估计标准误差：\r\n" + lines(e) +
                      "\r\nr平方值：\r\n" + NumberToText(rSquared) + "\r\n"
                      "\r\nr值：\r\n" + NumberToText(r) + "\r\n"
                      "\r\n是否奇异：\r\n0");
}

TEST_F(ExpressionFitWindowTest, LeastSquaresTakesTheYValuesToTheCountOfX) {
  Fill(ui().二乘曲线拟合列表框, {"1", "2"});
  // With x = 1, 2 and y = 3 plus a missing 0, two points fit only a constant, the mean (3 + 0)/2 =
  // 1.5.
  Fill(ui().y值列表框, {"3"});  // the second y is missing: 0
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result().substr(0, Result().find("\r\ny估值")),
            "相关变量观察值：\r\n3\r\n0\r\n\r\n多项式系数：\r\n1.5\r\n");
  // Adding 0 and 9 makes y = 3, 0, 9; only the first two count, so the new result must equal the
  // text from before the click.
  Fill(ui().y值列表框, {"0", "9"});  // y = 3, 0, 9: the 9 is surplus
  const std::string before = Result();
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), before);
}

TEST_F(ExpressionFitWindowTest, SameDataGivesTheSameTextEveryTime) {
  // Four points with uneven spacing in x; a second click on the same data must give the text byte
  // for byte.
  Fill(ui().二乘曲线拟合列表框, {"1", "2", "3", "5"});
  Fill(ui().y值列表框, {"2", "3", "7", "1"});
  Click(ui().运算超级按钮);
  const std::string first = Result();
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), first);
  EXPECT_TRUE(first.ends_with("\r\n是否奇异：\r\n0")) << first;
}

// ------------------------------------------------------------ degree box

// The coefficients that LeastSquaresFit writes for m coefficients, as the
// window writes them.
std::string EngineCoefficientsText(const RealArray& x, const RealArray& y, std::size_t m) {
  // Allocates m coefficients and one estimate and one residual per point, as LeastSquaresFit takes
  // them, and returns only the coefficient lines.
  RealArray c = RealArray::Vector(m), e = RealArray::Vector(m);
  RealArray estimates = RealArray::Vector(x.Size()), residuals = RealArray::Vector(x.Size());
  double s = 0, rSquared = 0, r = 0;
  bool singular = true;
  EXPECT_TRUE(CurveFit::LeastSquaresFit(x, y, c, estimates, residuals, s, e, rSquared, r, singular));
  std::string text;
  for (const double value : c.Values()) text += NumberToText(value) + "\r\n";
  return text;
}

// The lines of the result text between "多项式系数：" and "y估值".
std::string CoefficientsSection(const std::string& result) {
  const std::size_t begin = result.find("多项式系数：\r\n");
  const std::size_t end = result.find("\r\ny估值");
  // If either marker is missing, the whole text is returned, so the comparison fails and prints
  // the full result.
  if (begin == std::string::npos || end == std::string::npos) return result;
  // The section starts after the marker and its line end and stops before the "\r\n" that comes
  // before "y估值", so each coefficient keeps its own "\r\n".
  const std::size_t start = begin + std::string("多项式系数：\r\n").size();
  return result.substr(start, end - start);
}

struct DegreeCase {
  const char* name;
  const char* degree;
  std::size_t coefficients;  // 0: refused
};

class DegreeBox : public ExpressionFitWindowTest, public testing::WithParamInterface<DegreeCase> {};

TEST_P(DegreeBox, ChoosesTheNumberOfCoefficients) {
  // Six points: without a degree five coefficients, degrees 1 to 4 allowed.
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2", "3", "4", "6"});
  // Degree d asks for d + 1 coefficients: "1" gives 2 and "4" gives 5, and an empty box also gives
  // 5, n − 1 for six points. Degree 5 (n − 1), 0, a negative number and a number beyond any
  // integer type are refused.
  Fill(ui().y值列表框, {"1", "0", "2", "5", "4", "9"});
  TypeInto(ui().次数编辑框, GetParam().degree);
  Click(ui().运算超级按钮);
  if (GetParam().coefficients == 0) {
    EXPECT_EQ(Result(), "运算错误");
    return;
  }
  const RealArray x = RealArray::FromValues({0, 1, 2, 3, 4, 6});
  const RealArray y = RealArray::FromValues({1, 0, 2, 5, 4, 9});
  EXPECT_EQ(CoefficientsSection(Result()), EngineCoefficientsText(x, y, GetParam().coefficients));
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, DegreeBox,
    testing::Values(DegreeCase{"empty_keeps_n_minus_one", "", 5}, DegreeCase{"one", "1", 2},
                    DegreeCase{"two", "2", 3}, DegreeCase{"n_minus_two", "4", 5},
                    DegreeCase{"zero", "0", 0}, DegreeCase{"n_minus_one", "5", 0},
                    DegreeCase{"far_too_high", "99999999999999999999", 0},
                    DegreeCase{"negative", "-1", 0}),
    kCaseName);

// Many points: without a degree the fit takes as many coefficients as it
// can (50); a degree beyond that is refused with the limit.
TEST_F(ExpressionFitWindowTest, ManyPointsFitTheLargestDegreeTheFitTakes) {
  std::vector<std::string> xs, ys;
  // 52 points, x = 0..51 and y = i² mod 7, so y lies between 0 and 6; with an empty degree box the
  // coefficient count stops at 50 rather than n − 1 = 51.
  for (int i = 0; i < 52; ++i) {
    xs.push_back(std::to_string(i));
    ys.push_back(std::to_string(i * i % 7));
  }
  for (QListWidget* list : {ui().二乘曲线拟合列表框, ui().y值列表框}) {
    // The list click makes each list the target, as in Fill; values are then set rather than typed
    // and added one at a time.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 100));
    for (const std::string& value : list == ui().y值列表框 ? ys : xs) {
      ui().独立变量观察值编辑框->setText(QString::fromStdString(value));
      Click(ui().二乘曲线拟合添加超级按钮);
    }
  }
  Click(ui().运算超级按钮);
  EXPECT_TRUE(messages.shown.empty());
  const std::string coefficients = CoefficientsSection(Result());
  // Each coefficient line ends in '\n', so counting '\n' counts coefficients.
  EXPECT_EQ(std::count(coefficients.begin(), coefficients.end(), '\n'), 50) << Result();

  // Degree 50 would need 51 coefficients, one more than the limit, so it is refused and the
  // message gives the range 1 to 49.
  TypeInto(ui().次数编辑框, "50");
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), "运算错误");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"运算错误\n次数必须是1至49之间的整数（拟合最多50个系数）",
                                                  MessageIcon::Warning}}));
}

struct FitRefusal {
  const char* name;
  // A pointer to a member of the form lets a row name the radio button to click before any form
  // exists; ui().*row.mode then picks that button from the fixture's form.
  QRadioButton* Ui::ExpressionFitWindow::*mode;
  std::vector<const char*> x;
  std::vector<const char*> y;
  const char* degree;
  const char* point;
  const char* message;
};

class RefusedFit : public ExpressionFitWindowTest, public testing::WithParamInterface<FitRefusal> {};

TEST_P(RefusedFit, ShowsTheErrorAndSaysWhy) {
  const FitRefusal& row = GetParam();
  Click(ui().*row.mode);
  Fill(ui().二乘曲线拟合列表框, row.x);
  Fill(ui().y值列表框, row.y);
  // The degree is typed only while its box is enabled, which the degree-box mode test shows is so
  // only in least-squares mode.
  if (ui().次数编辑框->isEnabled()) TypeInto(ui().次数编辑框, row.degree);
  TypeInto(ui().独立变量观察值编辑框, row.point);
  // Messages left from the adds above are cleared, so only the refusal's warning is compared.
  messages.shown.clear();
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), "运算错误");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{row.message, MessageIcon::Warning}}));
}

using Form = Ui::ExpressionFitWindow;

// Three points allow degrees 1 to n − 2 = 1, so 2 is refused; two points fit only a constant, so
// any degree is refused; four equal x values give one distinct value, fewer than the 3
// coefficients that degree 2 needs.
INSTANTIATE_TEST_SUITE_P(
    Fits, RefusedFit,
    testing::Values(
        FitRefusal{"one_point", &Form::二乘曲线拟合单选框, {"1"}, {"4"}, "", "",
                   "运算错误\n二乘曲线拟合至少需要2个数据点，现在只有1个"},
        FitRefusal{"degree_above_the_points", &Form::二乘曲线拟合单选框, {"0", "1", "2"}, {"1", "2", "0"}, "2", "",
                   "运算错误\n次数必须是1至1之间的整数（次数至多为数据个数减2）"},
        FitRefusal{"degree_with_two_points", &Form::二乘曲线拟合单选框, {"0", "1"}, {"1", "2"}, "1", "",
                   "运算错误\n只有2个数据点时只能拟合常数，“次数”框须留空"},
        FitRefusal{"repeated_x", &Form::二乘曲线拟合单选框, {"1", "1", "1", "1"}, {"1", "2", "3", "4"}, "2", "",
                   "运算错误\nx值中互不相同的个数少于系数个数3，或数据中有无穷大，无法拟合"},
        FitRefusal{"point_outside_the_knots", &Form::三次样条插值单选框, {"0", "1", "2"}, {"0", "1", "0"}, "", "2.5",
                   "运算错误\nx = 2.5 不在数据的x值范围内（0 至 2）"},
        FitRefusal{"spline_without_points", &Form::三次多项式方程单选框, {}, {"1"}, "", "",
                   "运算错误\n三次样条至少需要1个数据点，x值列表框是空的"}),
    kCaseName);

// The least-squares result breaks lines only between numbers, also in the
// narrow result box.
TEST_F(ExpressionFitWindowTest, ResultLinesAreNeverBrokenInsideANumber) {
  Fill(ui().二乘曲线拟合列表框, {"1", "2", "3"});
  Fill(ui().y值列表框, {"2", "4", "6"});
  Click(ui().运算超级按钮);
  // Processing events lets the box lay out the new text before its lines are counted.
  QApplication::processEvents();
  QPlainTextEdit* box = ui().曲线拟合结果值编辑框;
  EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
  // The box lays out the lines it shows: each of them is one line.
  int laidOut = 0;
  // A block laid out on more than one line is a wrapped line; the sum must pass 5 so that the
  // check also shows the blocks really were laid out.
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    EXPECT_LE(block.layout()->lineCount(), 1) << block.text().toStdString();
    laidOut += block.layout()->lineCount();
  }
  EXPECT_GT(laidOut, 5);
}

TEST_F(ExpressionFitWindowTest, DegreeBoxRefusesTextThatIsNoWholeNumber) {
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2", "3"});
  Fill(ui().y值列表框, {"1", "0", "2", "5"});
  // setText gets past any key filter; a fraction, an exponent form, a letter and two numbers are
  // each refused.
  for (const char* pasted : {"1.5", "1e0", "x", "1 2"}) {
    ui().次数编辑框->setText(pasted);  // pasted, past the key filter
    Click(ui().运算超级按钮);
    EXPECT_EQ(Result(), "运算错误") << pasted;
  }
  // Blanks around a whole number are accepted: " 2 " gives a fit, not the error.
  ui().次数编辑框->setText(" 2 ");
  Click(ui().运算超级按钮);
  EXPECT_NE(Result(), "运算错误");
}

TEST_F(ExpressionFitWindowTest, DegreeOneOnALineGivesThatLineExactly) {
  Fill(ui().二乘曲线拟合列表框, {"1", "2", "3", "4", "5"});
  // These y values lie on y = 2.5x − 3 (at x = 1, 2.5 − 3 = −0.5), so degree 1 gives −3 then 2.5,
  // constant first, and the estimates equal the data.
  Fill(ui().y值列表框, {"-0.5", "2", "4.5", "7", "9.5"});
  TypeInto(ui().次数编辑框, "1");
  Click(ui().运算超级按钮);
  EXPECT_EQ(CoefficientsSection(Result()), "-3\r\n2.5\r\n");
  EXPECT_NE(Result().find("y估值：\r\n-0.5\r\n2\r\n4.5\r\n7\r\n9.5\r\n"), std::string::npos) << Result();
}

TEST_F(ExpressionFitWindowTest, DegreeBoxServesOnlyTheLeastSquaresMode) {
  // 次数编辑框 is enabled in the starting least-squares mode, disabled in spline value mode and enabled
  // again on return.
  EXPECT_TRUE(ui().次数编辑框->isEnabled());
  Click(ui().三次样条插值单选框);
  EXPECT_FALSE(ui().次数编辑框->isEnabled());
  Click(ui().二乘曲线拟合单选框);
  EXPECT_TRUE(ui().次数编辑框->isEnabled());
}

TEST_F(ExpressionFitWindowTest, TheDegreeBoxAndThePlotButtonsOverlapNothing) {
  for (QWidget* added : std::initializer_list<QWidget*>{ui().次数透明标签, ui().次数编辑框, ui().拟合图形超级按钮,
                                                         ui().算式图形超级按钮, ui().结果编辑框}) {
    // Each widget is compared only with its visible direct siblings, so hidden ones may overlap
    // it; the check after the loop keeps it inside its parent.
    for (QWidget* sibling : added->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling == added || !sibling->isVisible()) continue;
      EXPECT_FALSE(added->geometry().intersects(sibling->geometry()))
          << added->objectName().toStdString() << " and " << sibling->objectName().toStdString();
    }
    EXPECT_TRUE(added->parentWidget()->rect().contains(added->geometry()));
  }
  EXPECT_EQ(ui().算式图形超级按钮->text(), "图形");
  EXPECT_EQ(ui().拟合图形超级按钮->text(), "图形");
  EXPECT_EQ(ui().次数透明标签->text(), "次数");
}

// ------------------------------------------------------------ plots

// The plot window that the next modal opening shows, examined by `check`.
class ExpressionFitPlotTest : public ExpressionFitWindowTest {
 protected:
  // The callback is registered before the click so it is in place when the modal opens; it runs
  // check through InspectPlot, and opened shows afterwards whether a modal came at all.
  void ClickAndInspectPlot(QAbstractButton* button, const std::function<void(PlotWindow&)>& check) {
    bool opened = false;
    OnNextModal([&](QWidget* modal) {
      opened = true;
      InspectPlot(modal, &window, check);
    });
    Click(button);
    EXPECT_TRUE(opened);
  }
};

TEST_F(ExpressionFitPlotTest, LeastSquaresPlotsThePointsAndThePolynomialOfTheChosenDegree) {
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2", "3", "5"});
  Fill(ui().y值列表框, {"1", "0", "2", "5", "4"});
  TypeInto(ui().次数编辑框, "2");
  const RealArray x = RealArray::FromValues({0, 1, 2, 3, 5});
  const RealArray y = RealArray::FromValues({1, 0, 2, 5, 4});
  // With degree 2 the engine fits 3 coefficients to five points; each plotted y is compared with
  // c[0] + c[1]t + c[2]t² at its x.
  RealArray c = RealArray::Vector(3), e = RealArray::Vector(3);
  RealArray estimates = RealArray::Vector(5), residuals = RealArray::Vector(5);
  double s = 0, rSquared = 0, r = 0;
  bool singular = true;
  ASSERT_TRUE(CurveFit::LeastSquaresFit(x, y, c, estimates, residuals, s, e, rSquared, r, singular));

  ClickAndInspectPlot(ui().拟合图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "二乘曲线拟合图形（2次多项式）");
    const QList<QScatterSeries*> markers = SeriesOf<QScatterSeries>(plot);
    ASSERT_EQ(markers.size(), 1);
    EXPECT_EQ(markers[0]->points(), (QList<QPointF>{{0, 1}, {1, 0}, {2, 2}, {3, 5}, {5, 4}}));
    const QList<QPointF> curve = CurvePoints(plot);
    ASSERT_EQ(curve.size(), 512);
    // Over the x range with its margin, the polynomial of the engine's coefficients.
    EXPECT_DOUBLE_EQ(curve.front().x(), -0.25);
    EXPECT_DOUBLE_EQ(curve.back().x(), 5.25);
    for (const QPointF& point : curve) {
      const double t = point.x();
      EXPECT_NEAR(point.y(), c[0] + c[1] * t + c[2] * t * t, 1e-12) << "at " << t;
    }
    EXPECT_TRUE(plot.HasData());
  });
}

TEST_F(ExpressionFitPlotTest, SplineValueModePlotsTheSplineAndMarksThePoint) {
  Click(ui().三次样条插值单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2.5", "4"});
  Fill(ui().y值列表框, {"1", "3", "0", "2"});
  TypeInto(ui().独立变量观察值编辑框, "1.75");
  const RealArray x = RealArray::FromValues({0, 1, 2.5, 4});
  // A 4×4 table, one row per knot, built from the same data; every plotted y must equal
  // SplineValue at its x exactly.
  RealArray table = RealArray::Matrix(4, 4);
  ASSERT_TRUE(CurveFit::SplineCoefficients(x, RealArray::FromValues({1, 3, 0, 2}), table));
  double atPoint = 0;
  ASSERT_TRUE(CurveFit::SplineValue(x, table, 1.75, atPoint));

  ClickAndInspectPlot(ui().拟合图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "三次样条插值图形");
    const QList<QPointF> curve = CurvePoints(plot);
    ASSERT_EQ(curve.size(), 512);
    // Unlike the least-squares curve, the spline curve runs from the first knot to the last with
    // no margin.
    EXPECT_EQ(curve.front().x(), 0);
    EXPECT_EQ(curve.back().x(), 4);
    for (const QPointF& point : curve) {
      double expected = 0;
      ASSERT_TRUE(CurveFit::SplineValue(x, table, point.x(), expected));
      EXPECT_EQ(point.y(), expected);
    }
    const QList<QScatterSeries*> markers = SeriesOf<QScatterSeries>(plot);
    // Two scatter series: the four data points, then the point at 1.75, drawn as a rectangle.
    ASSERT_EQ(markers.size(), 2);
    EXPECT_EQ(markers[0]->points().size(), 4);
    EXPECT_EQ(markers[1]->points(), (QList<QPointF>{{1.75, atPoint}}));
    EXPECT_EQ(markers[1]->markerShape(), QScatterSeries::MarkerShapeRectangle);
  });
}

TEST_F(ExpressionFitPlotTest, SplineTableModePlotsTheSplineWithoutAPoint) {
  Click(ui().三次多项式方程单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  Fill(ui().y值列表框, {"0", "1", "0"});
  ClickAndInspectPlot(ui().拟合图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(CurvePoints(plot).size(), 512);
    // Only the data points are marked, since table mode has no point to evaluate.
    EXPECT_EQ(SeriesOf<QScatterSeries>(plot).size(), 1);
  });
}

TEST_F(ExpressionFitWindowTest, AFitThatFailsShowsTheErrorAndNoPlot) {
  // With no points the fit fails, so the result box shows the error and no plot window may open.
  Click(ui().拟合图形超级按钮);  // no points: an unannounced window would fail the test
  EXPECT_EQ(Result(), "运算错误");
  // Three points allow only degree 1, so the typed 3 is refused, again with no window; the empty y
  // list reads as zeros.
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  TypeInto(ui().次数编辑框, "3");
  Click(ui().拟合图形超级按钮);
  EXPECT_EQ(Result(), "运算错误");
}

TEST_F(ExpressionFitPlotTest, TheIntegrandIsShadedDownToTheAxisWithTheIntegralInTheCaption) {
  TypeInto(ui().计算表达式编辑框, "x*x-1");
  TypeInto(ui().积分上限编辑框, "2");
  TypeInto(ui().积分下限编辑框, "0");
  TypeInto(ui().误差编辑框, "0.000001");
  ExpressionParse parser;
  double integral = 0;
  // The caption's integral comes from the parser with the same inputs; SetExpression prepares the
  // same parser for EvaluateAt below.
  ASSERT_TRUE(parser.Integrate("x*x-1", 2, 0, 1e-6, integral));
  ASSERT_TRUE(parser.SetExpression("x*x-1"));

  ClickAndInspectPlot(ui().算式图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(),
              "被积函数图形　积分值：" + QString::fromStdString(NumberToText(integral)));
    const QList<QPointF> curve = CurvePoints(plot);
    // At least 512 points, and the ends are exact: f(0) = −1 and f(2) = 4 − 1 = 3.
    ASSERT_GE(curve.size(), 512);
    EXPECT_EQ(curve.front(), QPointF(0, -1));
    EXPECT_EQ(curve.back(), QPointF(2, 3));
    for (const QPointF& point : curve) {
      double expected = 0;
      ASSERT_EQ(parser.EvaluateAt(point.x(), expected), ExpressionParse::kSuccess);
      EXPECT_EQ(point.y(), expected);
    }
    const QList<QAreaSeries*> areas = SeriesOf<QAreaSeries>(plot);
    ASSERT_EQ(areas.size(), 1);
    // The shaded area's upper edge is the curve itself, and every point of its lower edge lies on
    // y = 0.
    EXPECT_EQ(areas[0]->upperSeries()->points(), curve);
    for (const QPointF& point : areas[0]->lowerSeries()->points()) EXPECT_EQ(point.y(), 0);
  });
  EXPECT_TRUE(ui().结果编辑框->text().isEmpty());  // plotting leaves the result box alone
}

TEST_F(ExpressionFitPlotTest, FailedEvaluationsLeaveAGapAndTheCaptionSaysTheIntegralFailed) {
  TypeInto(ui().计算表达式编辑框, "sqrt(x)");
  TypeInto(ui().积分上限编辑框, "1");
  TypeInto(ui().积分下限编辑框, "-1");
  TypeInto(ui().误差编辑框, "0.000001");
  ClickAndInspectPlot(ui().算式图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "被积函数图形　积分值：解析失败");
    const QList<QPointF> curve = CurvePoints(plot);
    ASSERT_FALSE(curve.isEmpty());
    // Over −1..1, an even grid of 512 samples has step 2/511 and its first sample at or above 0 is
    // x = 1/511, so the curve must start nearer to 0 than that grid point.
    for (const QPointF& point : curve) EXPECT_GE(point.x(), 0);  // nothing drawn where sqrt fails
    EXPECT_LT(curve.front().x(), 1.0 / 511);
  });
}

TEST_F(ExpressionFitPlotTest, AnExpressionThatCannotBeReadShowsNoData) {
  // The lower limit is left empty, which reads as 0; "x+*2" cannot be parsed, so the plot shows
  // its no-data label.
  TypeInto(ui().计算表达式编辑框, "x+*2");
  TypeInto(ui().积分上限编辑框, "1");
  TypeInto(ui().误差编辑框, "0.01");
  ClickAndInspectPlot(ui().算式图形超级按钮, [&](PlotWindow& plot) {
    EXPECT_FALSE(plot.HasData());
    EXPECT_TRUE(plot.Form().无数据标签->isVisible());
  });
  // The reason comes first, as for "解析".
  ASSERT_EQ(messages.shown.size(), 1u);
  // rfind from position 0 only matches at the start, so this checks that the text begins with
  // "解析失败\n".
  EXPECT_EQ(messages.shown[0].text.rfind("解析失败\n", 0), 0u);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

// A plot whose integral takes long is computed in the background like "解析":
// "图形" reads "取消", the result box shows the pass, and the result box gets
// its text back when the plot opens.
TEST_F(ExpressionFitPlotTest, ALongPlotRunsInTheBackgroundAndGivesTheResultBoxBack) {
  // Converges at pass 23: about a second of work.
  const char* expression =
      "pow(x-1,0.1)*(sin(x)+cos(x)+exp(x)+sqrt(x)+tanh(x)+sin(2*x)+cos(3*x)+exp(x/2)+sqrt(x+1)+tanh(x/3))";
  TypeInto(ui().计算表达式编辑框, expression);
  TypeInto(ui().积分上限编辑框, "2");
  TypeInto(ui().积分下限编辑框, "1");
  TypeInto(ui().误差编辑框, "0.00000011");
  // "before" is set so the test can see that the result box gets its earlier text back once the
  // plot opens.
  ui().结果编辑框->setText("before");
  bool opened = false;
  // The modal is closed at once so the run can finish; opened confirms that the plot came after
  // the integration.
  OnNextModal([&](QWidget* modal) {
    opened = true;
    modal->close();
  });
  Click(ui().算式图形超级按钮);
  ASSERT_TRUE(window.Integrating());
  // During the run 算式图形超级按钮 becomes the cancel button and 算式解析超级按钮 is disabled, as the last checks
  // here show.
  EXPECT_EQ(ui().算式图形超级按钮->text(), "取消");
  EXPECT_TRUE(ui().结果编辑框->text().startsWith("正在计算…（第"));
  EXPECT_FALSE(ui().算式解析超级按钮->isEnabled());
  WaitForIntegration();
  EXPECT_TRUE(opened);
  EXPECT_EQ(ui().结果编辑框->text(), "before");
  EXPECT_EQ(ui().算式图形超级按钮->text(), "图形");
  EXPECT_TRUE(ui().算式解析超级按钮->isEnabled());
}

TEST_F(LongIntegration, ACancelledPlotOpensNothing) {
  // The run is started with 算式图形超级按钮 and cancelled by clicking it again.
  Start(kNeverConverges, "0.000001", ui().算式图形超级按钮);
  ASSERT_TRUE(window.Integrating());
  Click(ui().算式图形超级按钮);
  WaitForIntegration();  // a plot window opening here would fail the test
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
  EXPECT_EQ(ui().算式图形超级按钮->text(), "图形");

  // A second plot run, this time ended by closing the window, which also leaves "计算已取消".
  Click(ui().算式图形超级按钮);
  ASSERT_TRUE(window.Integrating());
  window.close();
  EXPECT_FALSE(window.Integrating());
  EXPECT_EQ(ui().结果编辑框->text(), "计算已取消");
}

TEST_F(ExpressionFitWindowTest, PlottingRefusesTheSameInputsAsIntegrating) {
  // The first click has a tolerance but no expression, the second a tolerance of 0; each gives its
  // own warning and no window, in that order.
  TypeInto(ui().误差编辑框, "0.01");
  Click(ui().算式图形超级按钮);  // no expression: a warning, no window
  TypeInto(ui().计算表达式编辑框, "x");
  TypeInto(ui().误差编辑框, "0");
  Click(ui().算式图形超级按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"没有要解析的计算表达", MessageIcon::Warning},
                                                  {"误差必需大于0", MessageIcon::Warning}}));
}

// ------------------------------------------------------------ frame and help

TEST_F(ExpressionFitWindowTest, HelpShowsTheWindowsText) {
  // Exactly one help window must exist after the click; its text starts with one section header,
  // contains a second one and includes the example "pow(2,-3)".
  Click(ui().帮助按钮);
  const std::vector<HelpWindow*> helpWindows = HelpWindows();
  ASSERT_EQ(helpWindows.size(), 1u);
  EXPECT_TRUE(helpWindows.front()->Caption()->text().contains("算式解析、曲线拟合运算"));
  const std::string text = helpWindows.front()->TextView()->toPlainText().toStdString();
  EXPECT_EQ(text.rfind("************算式解析************\n", 0), 0u);
  EXPECT_NE(text.find("************曲线拟合************\n"), std::string::npos);
  EXPECT_NE(text.find("pow(2,-3)"), std::string::npos);
}

TEST_F(ExpressionFitWindowTest, CloseButtonClosesTheWindow) {
  Click(ui().关闭按钮);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(ExpressionFitWindowTest, CaptionDragsTheWindow) {
  const QPoint start = window.pos();
  // Pressing at (50, 5) and moving to (80, 25) with the button held is a move of (30, 20), and the
  // window position must follow it.
  QTest::mousePress(ui().标签1, Qt::LeftButton, {}, QPoint(50, 5));
  // The move event is built by hand so it carries Qt::LeftButton as held; sendEvent delivers it
  // straight to 标签1.
  QMouseEvent move(QEvent::MouseMove, QPointF(80, 25), ui().标签1->mapToGlobal(QPointF(80, 25)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(ui().标签1, &move);
  QTest::mouseRelease(ui().标签1, Qt::LeftButton, {}, QPoint(80, 25));
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

}  // namespace
