// The expression and curve-fitting window, driven through its controls.
#include "expression_fit_window.h"

#include <QLabel>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "curve_fit.h"
#include "help_window.h"
#include "line_ends.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "ui_expression_fit_window.h"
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
  void TypeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
  }
  void Integrate(const QString& expression, const QString& upper, const QString& lower,
                 const QString& tolerance) {
    TypeInto(ui().计算表达式编辑框, expression);
    TypeInto(ui().积分上限编辑框, upper);
    TypeInto(ui().积分下限编辑框, lower);
    TypeInto(ui().误差编辑框, tolerance);
    Click(ui().算式解析超级按钮);
  }
  // Clicks the list (making it the target) and adds each value.
  void Fill(QListWidget* list, std::initializer_list<const char*> values) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, 100));
    for (const char* value : values) {
      TypeInto(ui().独立变量观察值编辑框, value);
      Click(ui().二乘曲线拟合添加超级按钮);
    }
  }
  std::string Result() { return ToCrLf(ui().曲线拟合结果值编辑框->toPlainText()); }

  ExpressionFitWindow window;
};

TEST_F(ExpressionFitWindowTest, StartsWithTheYListShownAndTheXListAsTarget) {
  EXPECT_TRUE(ui().二乘曲线拟合单选框->isChecked());
  EXPECT_TRUE(ui().y值列表框->isVisible());
  EXPECT_TRUE(ui().y值透明标签->isVisible());
  EXPECT_EQ(ui().透明标签->text(), "独立变量观察值↓");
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
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, Integration,
    testing::Values(Integral{"line", "x", "1", "0", "0.001", "0.5"},
                    Integral{"square", "x*x", "1", "0", "0.001", "0.3333333333333"},
                    Integral{"constant", "5", "3", "1", "0.001", "10"},
                    Integral{"limits_exchanged_negate", "x", "0", "1", "0.001", "-0.5"},
                    Integral{"equal_limits", "x*x", "2", "2", "0.001", "0"},
                    Integral{"empty_limits_read_as_zero", "x", "", "", "0.001", "0"},
                    Integral{"division_by_zero_at_a_limit", "1/x", "1", "0", "0.000001", "解析失败"},
                    Integral{"negative_samples", "sqrt(x)", "1", "-1", "0.000001", "解析失败"},
                    Integral{"sign_after_a_comma", "pow(2,-3)", "1", "0", "0.001", "0.125"},
                    Integral{"typed_forms", "2x^2+pi", "1", "0", "0.000001", "3.808259320256"},
                    Integral{"tolerance_just_above_bound", "x", "1", "0", "0.00000011", "0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  const char* expression;
  const char* reason;
};

class RefusedExpression : public ExpressionFitWindowTest, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedExpression, FailsAndSaysWhereAndWhy) {
  Integrate(GetParam().expression, "1", "0", "0.001");
  EXPECT_EQ(ui().结果编辑框->text(), "解析失败");
  EXPECT_EQ(messages.shown,
            (std::vector<Message>{{std::string("解析失败\n") + GetParam().reason, MessageIcon::Warning}}));
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, RefusedExpression,
    testing::Values(Refused{"blank", "1 + x", "第2个字符：不认识的字符"},
                    Refused{"unknown_word", "y", "第1个字符：不认识的单词"},
                    Refused{"unclosed_bracket", "sin(x", "第4个字符：括号不匹配"},
                    Refused{"two_operators", "x*/x", "第3个字符：两个运算符连在一起"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ApproximateIntegral {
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
  EXPECT_NEAR(TextToNumber(ui().结果编辑框->text().toStdString()), row.about, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, IntegrationToTheTolerance,
    testing::Values(ApproximateIntegral{"logarithm", "1/x", "2", "1", 0.693147183},
                    ApproximateIntegral{"logarithm_limits_exchanged", "1/x", "1", "2", -0.693147183},
                    ApproximateIntegral{"sine_over_half_a_turn", "sin(x)", "3.14159265358979", "0", 2.0000000001},
                    ApproximateIntegral{"brackets_of_every_kind", "[x+{1}]*(x)", "1", "0", 0.8333333333}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
  const char* name;
  const char* expression;
  const char* tolerance;
  const char* message;
};

class IntegrationRefusal : public ExpressionFitWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(IntegrationRefusal, ShowsTheWarningAndLeavesTheResult) {
  ui().结果编辑框->setText("before");
  Integrate(GetParam().expression, "1", "0", GetParam().tolerance);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{GetParam().message, MessageIcon::Warning}}));
  EXPECT_EQ(ui().结果编辑框->text(), "before");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, IntegrationRefusal,
    testing::Values(Refusal{"empty_expression", "", "0.001", "没有要解析的计算表达"},
                    Refusal{"empty_expression_before_tolerance", "", "", "没有要解析的计算表达"},
                    Refusal{"tolerance_at_bound", "x", "0.0000001", "误差必需大于0"},
                    Refusal{"empty_tolerance", "x", "", "误差必需大于0"},
                    Refusal{"negative_tolerance", "x", "-1", "误差必需大于0"},
                    Refusal{"text_tolerance", "x", "abc", "误差必需大于0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ curve fitting

TEST_F(ExpressionFitWindowTest, ModesChangeTheHeaderEmptyTheResultAndResetTheTarget) {
  Fill(ui().y值列表框, {"1"});
  EXPECT_EQ(window.ListPanel().Target(), ui().y值列表框);
  ui().曲线拟合结果值编辑框->setPlainText("old");
  Click(ui().三次样条插值单选框);
  EXPECT_EQ(ui().透明标签->text(), "x值 ↓");
  EXPECT_EQ(ui().曲线拟合结果值编辑框->toPlainText(), "");
  EXPECT_EQ(window.ListPanel().Target(), ui().二乘曲线拟合列表框);
  Click(ui().三次多项式方程单选框);
  Click(ui().三次多项式方程单选框);
  EXPECT_EQ(ui().透明标签->text(), "x值 ↓");
  Click(ui().二乘曲线拟合单选框);
  EXPECT_EQ(ui().透明标签->text(), "独立变量观察值↓");
  // Every mode keeps the one layout, with both lists in view.
  EXPECT_EQ(ui().曲线拟合结果值编辑框->geometry(), QRect(307, 62, 135, 120));
  EXPECT_TRUE(ui().y值列表框->isVisible());
  EXPECT_EQ(ui().y值列表框->count(), 1);
}

TEST_F(ExpressionFitWindowTest, AddEmptiesTheValueBoxAndSelectsNothing) {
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
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(),
            "方程系数：\r\n0\r\n1.5\r\n0\r\n-0.5\r\n1\r\n0\r\n-1.5\r\n0.5\r\n0\r\n-1.5\r\n0\r\n0\r\n");
}

TEST_F(ExpressionFitWindowTest, MissingYValuesAreZeroAndSurplusOnesIgnored) {
  Click(ui().三次多项式方程单选框);
  Fill(ui().二乘曲线拟合列表框, {"0", "1", "2"});
  Fill(ui().y值列表框, {"0", "1"});
  Click(ui().运算超级按钮);
  const std::string twoYValues = Result();
  Fill(ui().y值列表框, {"0", "7"});  // y = 0, 1, 0, 7: the 7 is surplus
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), twoYValues);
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
  ui().独立变量观察值编辑框->setText(GetParam().point);
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Points, SplineValueMode,
                         testing::Values(SplinePoint{"inside_first_interval", "0.5", "y值:0.6875"},
                                         SplinePoint{"at_a_knot", "1", "y值:1"},
                                         SplinePoint{"last_knot", "2", "y值:0"},
                                         SplinePoint{"second_interval", "1.5", "y值:0.6875"},
                                         SplinePoint{"below_the_knots", "-0.1", "运算错误"},
                                         SplinePoint{"above_the_knots", "2.5", "运算错误"},
                                         SplinePoint{"empty_point_reads_as_zero", "", "y值:0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExpressionFitWindowTest, EveryModeRefusesAnEmptyXList) {
  for (QRadioButton* mode : {ui().二乘曲线拟合单选框, ui().三次样条插值单选框, ui().三次多项式方程单选框}) {
    Click(mode);
    Fill(ui().y值列表框, {"1"});
    Click(ui().运算超级按钮);
    EXPECT_EQ(Result(), "运算错误") << mode->text().toStdString();
  }
}

TEST_F(ExpressionFitWindowTest, LeastSquaresOfASingleXIsRefused) {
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
  const auto lines = [](const RealArray& values) {
    std::string text;
    for (const double value : values.Values()) text += NumberToText(value) + "\r\n";
    return text;
  };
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
  Fill(ui().y值列表框, {"3"});  // the second y is missing: 0
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result().substr(0, Result().find("\r\ny估值")),
            "相关变量观察值：\r\n3\r\n0\r\n\r\n多项式系数：\r\n1.5\r\n");
  Fill(ui().y值列表框, {"0", "9"});  // y = 3, 0, 9: the 9 is surplus
  const std::string before = Result();
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), before);
}

TEST_F(ExpressionFitWindowTest, SameDataGivesTheSameTextEveryTime) {
  Fill(ui().二乘曲线拟合列表框, {"1", "2", "3", "5"});
  Fill(ui().y值列表框, {"2", "3", "7", "1"});
  Click(ui().运算超级按钮);
  const std::string first = Result();
  Click(ui().运算超级按钮);
  EXPECT_EQ(Result(), first);
  EXPECT_TRUE(first.ends_with("\r\n是否奇异：\r\n0")) << first;
}

// ------------------------------------------------------------ frame and help

TEST_F(ExpressionFitWindowTest, HelpShowsTheWindowsText) {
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
  QTest::mousePress(ui().标签1, Qt::LeftButton, {}, QPoint(50, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(80, 25), ui().标签1->mapToGlobal(QPointF(80, 25)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(ui().标签1, &move);
  QTest::mouseRelease(ui().标签1, Qt::LeftButton, {}, QPoint(80, 25));
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

}  // namespace
