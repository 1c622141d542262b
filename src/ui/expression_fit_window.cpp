#include "expression_fit_window.h"

#include "app_state.h"
#include "curve_fit.h"
#include "expression_parse.h"
#include "input_kinds.h"
#include "line_ends.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "ui_expression_fit_window.h"

namespace {

constexpr const char* kHelpText =
    "************算式解析************\r\n"
    "1、计算表达式必须输入，例如：3*exp(x)*tan(x)/(8+log(x))。算式的写法：\r\n"
    "   数字 12、12.5、.5，科学记数法 1e-5、2.5E+3、6.02E23；变量 x；常数 pi 和 e，如 2pi、e^x；\r\n"
    "   运算符 + - * / 和乘方 ^，如 x^2；乘方从右往左算，且先于正负号和乘除：-2^2 = -4，2^3^2 = 512；\r\n"
    "   正负号可写在开头、左括号或逗号后以及 * / ^ 后，如 -x、pow(x,-1)、pow(2,-3)、x*-x、2/-x、2^-1；\r\n"
    "   乘号可省略，如 2x、(x+1)(x-1)、x(x+1)、3sin(x)cos(x)，但 x、常数和右括号后不能直接跟数字（x2 不行）；\r\n"
    "   括号 ( ) [ ] { } 要成对，如 [1+{2*x}]；\r\n"
    "   函数用小写并紧跟括号：abs acos asin atan acot cos cosh cot exp floor ln log（以10为底）\r\n"
    "   sin sinh sqrt tan tanh，如 sqrt(x)；两个参数的 pow(x,3)、mod(x,2)；角度用弧度；不能有空格。\r\n"
    "   写错时，“解析”会指出第几个字符出了什么错，如“第5个字符：括号不匹配”。\r\n"
    "2、积分上限必须输入。\r\n"
    "3、积分下限必须输入。积分上限小于积分下限时结果为负数，上下限相等时结果为0，否则为正数。\r\n"
    "4、误差必须输入，并且必须大于0（必须大于0.0000001）。\r\n"
    "5、全部输入正确后，点击“解析”开始计算。\r\n"
    "6、结果值框显示计算结果；表达式有错或计算出错时显示“解析失败”。\r\n"
    "\r\n"
    "************曲线拟合************\r\n"
    "点击x值列表框或y值列表框选定要操作的列表框，切换运算方式后回到x值列表框。\r\n"
    "“添加”把操作值添加到列表框中，“修改”用操作值替换选中的值，\r\n"
    "“删除”删除选中的值，“清空”删除列表框中的全部值。\r\n"
    "\r\n"
    "二乘曲线拟合：\r\n"
    "   x值列表框输入独立变量观察值，y值列表框输入相关变量观察值，都是一维数组，\r\n"
    "   通过操作值编辑；y值按x值的个数取用，多余的不用，缺少的按0计算。\r\n"
    "   点击“运算”开始计算，结果值框显示拟合结果：多项式系数、y估值、残差值、\r\n"
    "   标准误差、估计标准误差、r平方值、r值和是否奇异。\r\n"
    "   “是否奇异：1”表示拟合结果不可信：把x值平移、缩放到[-1, 1]之后，拟合问题的\r\n"
    "   条件数不小于90亿，多项式系数只剩不到约六位有效数字（结果照常写出，宜增加\r\n"
    "   不同的x值或降低拟合次数）；它与数据的单位无关，平移x或把x、y乘以2的幂都\r\n"
    "   不会改变它。x值中互不相同的个数少于系数个数时无法拟合，显示“运算错误”。\r\n"
    "三次样条插值：\r\n"
    "   x值列表框和y值列表框输入离散数据集，操作值框输入要求值的x，\r\n"
    "   点击“运算”，结果值框显示该点的y值；x不在数据集的x值范围内时显示“运算错误”。\r\n"
    "三次多项式方程：\r\n"
    "   x值列表框和y值列表框输入离散数据集，点击“运算”，\r\n"
    "   结果值框显示每个区间的三次多项式方程系数。\r\n";

// y taken to the count of x: surplus values are ignored, missing ones are 0.
RealArray FitTo(const RealArray& y, std::size_t count) {
  std::vector<double> values = y.Values();
  values.resize(count, 0.0);
  return RealArray::FromValues(std::move(values));
}

void AppendValues(std::string& text, const RealArray& values) {
  for (const double value : values.Values()) text += NumberToText(value) + "\r\n";
}

}  // namespace

ExpressionFitWindow::ExpressionFitWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::ExpressionFitWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签1, true);
  SetInputKind(ui_->曲线拟合结果值编辑框, InputKind::ReadOnly);
  ui_->曲线拟合结果值编辑框->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  panel_ = std::make_unique<NumberListPanel>(
      ui_->独立变量观察值编辑框,
      NumberListPanel::Buttons{ui_->二乘曲线拟合添加超级按钮, ui_->二乘曲线拟合修改超级按钮,
                               ui_->二乘曲线拟合删除超级按钮, ui_->二乘曲线拟合清空超级按钮},
      app_.messages, NumberListPanel::Variant{.selectAddedItem = false}, this);
  xList_ = panel_->AddList(ui_->二乘曲线拟合列表框);
  yList_ = panel_->AddList(ui_->y值列表框);
  panel_->SetFocusTarget(xList_);

  connect(ui_->算式解析超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::Integrate);
  connect(ui_->运算超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::Compute);
  connect(ui_->二乘曲线拟合单选框, &QRadioButton::clicked, this, [this] { ChangeMode(FitMode::LeastSquares); });
  connect(ui_->三次样条插值单选框, &QRadioButton::clicked, this, [this] { ChangeMode(FitMode::SplineValue); });
  connect(ui_->三次多项式方程单选框, &QRadioButton::clicked, this,
          [this] { ChangeMode(FitMode::SplineCoefficients); });
  connect(ui_->帮助按钮, &QPushButton::clicked, this, [this] { app_.helpFiles.ShowHelpText(kHelpText, "算式解析、曲线拟合运算"); });
  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::reject);
  ui_->计算表达式编辑框->setFocus();
}

ExpressionFitWindow::~ExpressionFitWindow() = default;

void ExpressionFitWindow::Integrate() {
  const std::string expression = ui_->计算表达式编辑框->text().toStdString();
  if (expression.empty()) {
    app_.messages.Show("没有要解析的计算表达", MessageIcon::Warning);
    return;
  }
  const double tolerance = TextToNumber(ui_->误差编辑框->text().toStdString());
  if (!(tolerance > 1e-7)) {
    app_.messages.Show("误差必需大于0", MessageIcon::Warning);
    return;
  }
  const double upper = TextToNumber(ui_->积分上限编辑框->text().toStdString());
  const double lower = TextToNumber(ui_->积分下限编辑框->text().toStdString());
  ExpressionParse parser;
  double result = 0;
  const bool integrated = parser.Integrate(expression, upper, lower, tolerance, result);
  ui_->结果编辑框->setText(QString::fromStdString(integrated ? NumberToText(result) : "解析失败"));
  // A text the parser refused says where and why; a failed evaluation does not.
  if (parser.LastRefusal().reason != ExpressionParse::RefusalReason::kNone)
    app_.messages.Show("解析失败\n" + ExpressionParse::RefusalText(parser.LastRefusal()), MessageIcon::Warning);
}

void ExpressionFitWindow::ChangeMode(FitMode mode) {
  mode_ = mode;
  ui_->曲线拟合结果值编辑框->clear();
  panel_->SetFocusTarget(xList_);
  ui_->透明标签->setText(mode == FitMode::LeastSquares ? "独立变量观察值↓" : "x值 ↓");
}

void ExpressionFitWindow::Compute() {
  const std::string text = mode_ == FitMode::LeastSquares  ? LeastSquaresText()
                           : mode_ == FitMode::SplineValue ? SplineValueText()
                                                           : SplineCoefficientsText();
  ui_->曲线拟合结果值编辑框->setPlainText(text.empty() ? QString("运算错误") : FromCrLf(text));
}

std::string ExpressionFitWindow::LeastSquaresText() const {
  const RealArray x = panel_->Values(xList_);
  const std::size_t n = x.Size();
  if (n == 0) return {};
  const RealArray y = FitTo(panel_->Values(yList_), n);
  const std::size_t m = n - 1;  // the polynomial has degree n − 2
  RealArray coefficients = RealArray::Vector(m);
  RealArray coefficientErrors = RealArray::Vector(m);
  RealArray estimates = RealArray::Vector(n);
  RealArray residuals = RealArray::Vector(n);
  double standardError = 0;
  double rSquared = 0;
  double r = 0;
  bool singular = false;
  if (!CurveFit::LeastSquaresFit(x, y, coefficients, estimates, residuals, standardError,
                                 coefficientErrors, rSquared, r, singular))
    return {};
  std::string text = "相关变量观察值：\r\n";
  AppendValues(text, y);
  text += "\r\n多项式系数：\r\n";
  AppendValues(text, coefficients);
  text += "\r\ny估值：\r\n";
  AppendValues(text, estimates);
  text += "\r\n残差值：\r\n";
  AppendValues(text, residuals);
  text += "\r\n标准误差：\r\n" + NumberToText(standardError) + "\r\n";
  text += "\r\n估计标准误差：\r\n";
  AppendValues(text, coefficientErrors);
  text += "\r\nr平方值：\r\n" + NumberToText(rSquared) + "\r\n";
  text += "\r\nr值：\r\n" + NumberToText(r) + "\r\n";
  text += "\r\n是否奇异：\r\n" + NumberToText(std::int32_t{singular ? 1 : 0});
  return text;
}

std::string ExpressionFitWindow::SplineValueText() const {
  const RealArray x = panel_->Values(xList_);
  if (x.Size() == 0) return {};
  RealArray table = RealArray::Matrix(x.Size(), 4);
  if (!CurveFit::SplineCoefficients(x, FitTo(panel_->Values(yList_), x.Size()), table)) return {};
  const double point = TextToNumber(ui_->独立变量观察值编辑框->text().toStdString());
  double value = 0;
  if (!CurveFit::SplineValue(x, table, point, value)) return {};
  return "y值:" + NumberToText(value);
}

std::string ExpressionFitWindow::SplineCoefficientsText() const {
  const RealArray x = panel_->Values(xList_);
  if (x.Size() == 0) return {};
  RealArray table = RealArray::Matrix(x.Size(), 4);
  if (!CurveFit::SplineCoefficients(x, FitTo(panel_->Values(yList_), x.Size()), table)) return {};
  std::string text = "方程系数：\r\n";
  AppendValues(text, table);
  return text;
}
