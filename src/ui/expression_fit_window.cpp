/*
 * Runs two independent tools. Expression integration and its plot: ReadIntegralInputs checks the
 * expression, the tolerance and both limit expressions on the window's thread, then Integrate or
 * PlotIntegrand passes a copy to BackgroundWork. The job builds its own ExpressionParse, and
 * IntegrateOnWorker stores the outcome in fields that the finish steps read after the job ends.
 * Curve fitting runs on the window's thread: Compute and PlotFit read the x and y lists of one
 * NumberListPanel, refuse repeated x in spline modes, and call CurveFit. Each failure sets a why
 * text, which ShowFitError shows. mode_, set by the radio buttons, chooses the fit.
 */
#include "expression_fit_window.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app_state.h"
#include "curve_fit.h"
#include "expression_parse.h"
#include "input_kinds.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "plot_series.h"
#include "plot_window.h"
#include "result_box.h"
#include "ui_expression_fit_window.h"

namespace {

constexpr const char* kHelpText =
    "************算式解析************\r\n"
    "1、计算表达式必须输入，例如：3*exp(x)*tan(x)/(8+log(x))。算式的写法：\r\n"
    "   数字 12、12.5、.5，科学记数法 1e-5、2.5E+3、6.02E23；变量 x；常数 pi 和 e，如 2pi、e^x；\r\n"
    "   运算符 + - * / 和乘方 ^，如 x^2；乘方从右往左算，且先于正负号和乘除：-2^2 = -4，2^3^2 = 512；\r\n"
    "   正负号可写在开头、左括号或逗号后以及运算符后，如 -x、pow(2,-3)、2+-4、2--4、x*-x、2^-1；\r\n"
    "   一个数只能有一个小数点（1.2.3 不行），小数点前后至少要有一个数字；\r\n"
    "   乘号可省略，如 2x、(x+1)(x-1)、x(x+1)、3sin(x)cos(x)，但 x、常数和右括号后不能直接跟数字（x2 不行）；\r\n"
    "   括号 ( ) [ ] { } 要成对，如 [1+{2*x}]；\r\n"
    "   函数用小写并紧跟括号：abs acos asin atan acot cos cosh cot exp floor ln log（以10为底）\r\n"
    "   sin sinh sqrt tan tanh，如 sqrt(x)；两个参数的 pow(x,3)、mod(x,2)；角度用弧度；\r\n"
    "   数和单词之间可以有空格，如 2 * sin (x)；全角的数字、字母、括号和运算符按半角读。\r\n"
    "   写错时，“解析”会指出第几个字符出了什么错，如“第5个字符：括号不匹配”。\r\n"
    "2、积分上限必须输入，可以是不含x的算式，如 pi、2*3、sqrt(2)、1e-3；空着按0计算。\r\n"
    "3、积分下限的写法同积分上限。积分上限小于积分下限时结果为负数，上下限相等时结果为0，否则为正数。\r\n"
    "4、误差必须输入，并且必须大于0（必须大于0.0000001）。\r\n"
    "5、全部输入正确后，点击“解析”开始计算。\r\n"
    "6、结果值框显示计算结果；表达式有错或计算出错时显示“解析失败”，并说明原因。\r\n"
    "   被积函数在积分限处无法计算而在附近有界时（如 sin(x)/x 在 0 处），不用积分限处的值；\r\n"
    "   在积分限附近趋于无穷时（如 1/x、1/sqrt(x) 在 0 处）不能计算。\r\n"
    "7、点击“图形”画出积分区间上的被积函数，曲线与x轴之间的面积着色，标题显示积分值；\r\n"
    "   函数无定义的点不画，曲线在那里断开。\r\n"
    "8、计算较久时结果值框显示“正在计算…（第k遍）”，所点的“解析”或“图形”变为“取消”，\r\n"
    "   其余控件暂不可用；点击“取消”或按 Esc 停止计算，结果值框显示“计算已取消”。\r\n"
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
    "   “是否奇异：1”表示每个x值和y值按输入的舍入（相对2的-53次方）变动时，\r\n"
    "   多项式系数保留不到6位有效数字（结果照常写出，宜增加不同的x值或降低拟合次数）。\r\n"
    "   不超过20个系数时，每个输出都是精确最小二乘解最接近的双精度数。\r\n"
    "   x值中互不相同的个数少于系数个数时无法拟合，显示“运算错误”并说明原因。\r\n"
    "   “次数”框为空时多项式次数为数据个数减2，但至多49（拟合最多50个系数）；\r\n"
    "   填入1至数据个数减2（且不超过49）的整数d时拟合d次多项式（d+1个系数），\r\n"
    "   其他内容显示“运算错误”，并提示次数的范围。\r\n"
    "三次样条插值：\r\n"
    "   x值列表框和y值列表框输入离散数据集，按x从小到大排序后使用（y随其x），\r\n"
    "   x值不能重复；操作值框输入要求值的x，\r\n"
    "   点击“运算”，结果值框显示该点的y值；x不在数据集的x值范围内时显示“运算错误”并给出范围。\r\n"
    "三次多项式方程：\r\n"
    "   x值列表框和y值列表框输入离散数据集（同样按x排序，x值不能重复），点击“运算”，\r\n"
    "   结果值框显示每个区间的三次多项式方程系数。\r\n"
    "图形：\r\n"
    "   点击“图形”画出数据点和所选方式的曲线：二乘拟合多项式或三次样条；\r\n"
    "   三次样条插值方式下还标出操作值x处的插值点。图形窗口的“保存图片”把图形存为PNG文件。\r\n";

// y taken to the count of x: surplus values are ignored, missing ones are 0.
RealArray FitTo(const RealArray& y, std::size_t count) {
  // For example, y {1, 2, 3} with count 2 gives {1, 2}, and with count 5 gives {1, 2, 3, 0, 0}.
  std::vector<double> values = y.Values();
  values.resize(count, 0.0);
  return RealArray::FromValues(std::move(values));
}

// The integrand is drawn at this many even points, and more where it bends.
constexpr std::size_t kIntegrandSamples = 512;
// The fitted curves are drawn at this many even points.
constexpr std::size_t kCurveSamples = 512;

// A whole number written with digits only (full-width ones too), around
// which spaces are allowed; nothing for any other text.
std::optional<std::size_t> ReadWholeNumber(const QString& text) {
  // Full-width digits are turned into ASCII and spaces trimmed before parsing, so " ３ " reads as
  // 3.
  const std::string digits =
      QString::fromStdString(NormalizeFullWidth(text.toStdString())).trimmed().toStdString();
  std::size_t value = 0;
  const char* end = digits.data() + digits.size();
  // from_chars on an unsigned type takes no sign, so "-3" and "+3" give nothing. A value too large
  // for size_t also fails, and "12a" stops early, so it fails too.
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// One value per line, in the order Values returns them.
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

  // The two lists share one value box and one button row; the focus target decides which list the
  // buttons act on.
  panel_ = std::make_unique<NumberListPanel>(
      ui_->独立变量观察值编辑框,
      NumberListPanel::Buttons{ui_->二乘曲线拟合添加超级按钮, ui_->二乘曲线拟合修改超级按钮,
                               ui_->二乘曲线拟合删除超级按钮, ui_->二乘曲线拟合清空超级按钮},
      app_.messages, NumberListPanel::Variant{.selectAddedItem = false}, this);
  xList_ = panel_->AddList(ui_->二乘曲线拟合列表框);
  yList_ = panel_->AddList(ui_->y值列表框);
  // Starting on the x list matches ChangeMode, which returns to it at every mode switch.
  panel_->SetFocusTarget(xList_);

  // The key filter limits typing, but CoefficientCount still checks the text with ReadWholeNumber.
  SetInputKind(ui_->次数编辑框, InputKind::WholeNumberKeys);
  // A pasted expression is taken whole, however long.
  ui_->计算表达式编辑框->setMaxLength(std::numeric_limits<int>::max());

  // The progress box is the integral's result box; the fit computations do not run through work_.
  work_ = std::make_unique<BackgroundWork>(*this, ui_->关闭按钮, std::vector<QWidget*>{ui_->结果编辑框});
  // 解析 and 图形 each start work when idle and cancel it while work runs, since BackgroundWork leaves
  // the starting button enabled.
  connect(ui_->算式解析超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::IntegrateOrCancel);
  connect(ui_->算式图形超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::PlotOrCancel);
  connect(ui_->运算超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::Compute);
  connect(ui_->拟合图形超级按钮, &QPushButton::clicked, this, &ExpressionFitWindow::PlotFit);
  connect(ui_->二乘曲线拟合单选框, &QRadioButton::clicked, this, [this] { ChangeMode(FitMode::LeastSquares); });
  connect(ui_->三次样条插值单选框, &QRadioButton::clicked, this, [this] { ChangeMode(FitMode::SplineValue); });
  connect(ui_->三次多项式方程单选框, &QRadioButton::clicked, this,
          [this] { ChangeMode(FitMode::SplineCoefficients); });
  connect(ui_->帮助按钮, &QPushButton::clicked, this, [this] { app_.helpFiles.ShowHelpText(kHelpText, "算式解析、曲线拟合运算"); });
  // reject ends in done, which stops any running work first.
  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::reject);
  ui_->计算表达式编辑框->setFocus();
}

ExpressionFitWindow::~ExpressionFitWindow() = default;

// Stop must come before the base done, because the job and its finish step write fields and
// widgets of this window.
void ExpressionFitWindow::done(int result) {
  work_->Stop();
  FramedWindow::done(result);
}

void ExpressionFitWindow::IntegrateOrCancel() {
  if (work_->Running()) work_->Cancel();
  else Integrate();
}

void ExpressionFitWindow::PlotOrCancel() {
  if (work_->Running()) work_->Cancel();
  else PlotIntegrand();
}

// The checks run in order (expression, tolerance, upper, lower), and the first failure returns
// after a single warning.
std::optional<ExpressionFitWindow::IntegralInputs> ExpressionFitWindow::ReadIntegralInputs() {
  IntegralInputs inputs;
  inputs.expression = NormalizeFullWidth(ui_->计算表达式编辑框->text().toStdString());
  // An expression of spaces only counts as missing.
  if (QString::fromStdString(inputs.expression).trimmed().isEmpty()) {
    app_.messages.Show("没有要解析的计算表达", MessageIcon::Warning);
    return std::nullopt;
  }
  inputs.tolerance = TextToNumber(ui_->误差编辑框->text().toStdString());
  // The tolerance must exceed 1e-7, so 1e-8 is refused. The test is a negation, so a NaN also
  // fails it.
  if (!(inputs.tolerance > 1e-7)) {
    app_.messages.Show("误差必需大于0", MessageIcon::Warning);
    return std::nullopt;
  }
  const std::optional<double> upper = ReadLimit(*ui_->积分上限编辑框, "积分上限");
  if (!upper) return std::nullopt;
  const std::optional<double> lower = ReadLimit(*ui_->积分下限编辑框, "积分下限");
  if (!lower) return std::nullopt;
  inputs.upper = *upper;
  inputs.lower = *lower;
  return inputs;
}

// The limit goes through EvaluateLimit after full-width normalizing. On failure, the box's name
// with 不对 comes first and the parser's reason follows on the next line.
std::optional<double> ExpressionFitWindow::ReadLimit(const QLineEdit& box, const QString& name) {
  double value = 0;
  std::string reason;
  if (ExpressionParse::EvaluateLimit(NormalizeFullWidth(box.text().toStdString()), value, reason)) return value;
  app_.messages.Show((name + "不对\n").toStdString() + reason, MessageIcon::Warning);
  return std::nullopt;
}

void ExpressionFitWindow::Integrate() {
  const std::optional<IntegralInputs> inputs = ReadIntegralInputs();
  if (!inputs) return;
  BackgroundWork::Steps steps;
  // The inputs are copied into the job, and the parser is created on the worker, so the job shares
  // no parser with the window's thread.
  steps.job = [this, inputs = *inputs](const std::atomic<bool>& cancel, std::atomic<int>& pass) {
    ExpressionParse parser;
    IntegrateOnWorker(parser, inputs, cancel, pass);
  };
  steps.showProgress = [this](int pass) { ShowIntegrationProgress(pass); };
  // finish ignores cancelRequested and uses the parser's own Cancelled flag instead, unlike
  // PlotIntegrand's finish, which also honours a late cancel.
  steps.finish = [this](bool) { ShowIntegral(cancelled_); };
  work_->Start(*ui_->算式解析超级按钮, std::move(steps));
}

void ExpressionFitWindow::IntegrateOnWorker(ExpressionParse& parser, const IntegralInputs& inputs,
                                            const std::atomic<bool>& cancel, std::atomic<int>& pass) {
  // Writes its results to fields from the worker thread; they are read only in finish, which runs
  // after the job has ended.
  integrated_ = parser.Integrate(inputs.expression, inputs.upper, inputs.lower, inputs.tolerance, integral_,
                                 {&cancel, &pass});
  cancelled_ = parser.Cancelled();
  refusal_ = parser.LastRefusal();
  failureText_ = parser.FailureText();
}

void ExpressionFitWindow::ShowIntegrationProgress(int pass) {
  // The first call comes with 0 before any pass is counted; std::max shows it as 第1遍.
  ui_->结果编辑框->setText(QString("正在计算…（第%1遍）").arg(std::max(pass, 1)));
}

void ExpressionFitWindow::ShowIntegral(bool cancelled) {
  // Cancel wins over everything else; otherwise the box shows the integral or 解析失败.
  ui_->结果编辑框->setText(cancelled     ? QString("计算已取消")
                          : integrated_ ? QString::fromStdString(NumberToText(integral_))
                                        : QString("解析失败"));
  if (!cancelled) ShowFailureReason();
}

void ExpressionFitWindow::ShowFailureReason() {
  // A parse refusal is preferred to the parser's failure text. The warning appears only when
  // integration failed and a reason exists, so a success raises nothing.
  const std::string reason = refusal_.reason != ExpressionParse::RefusalReason::kNone
                                 ? ExpressionParse::RefusalText(refusal_)
                                 : failureText_;
  if (!integrated_ && !reason.empty()) app_.messages.Show("解析失败\n" + reason, MessageIcon::Warning);
}

// The plot integrates as "解析" does (its caption shows the integral) and
// samples the integrand; the result box shows the progress while it runs and
// its own text again afterwards.
void ExpressionFitWindow::PlotIntegrand() {
  const std::optional<IntegralInputs> inputs = ReadIntegralInputs();
  if (!inputs) return;
  BackgroundWork::Steps steps;
  steps.job = [this, inputs = *inputs](const std::atomic<bool>& cancel, std::atomic<int>& pass) {
    ExpressionParse parser;
    IntegrateOnWorker(parser, inputs, cancel, pass);
    // Cleared first, so a failed or cancelled integration never plots the runs of an earlier one.
    integrandRuns_.clear();
    // The same parser is set to the expression again for sampling, which happens only when the
    // integration was not cancelled.
    if (!cancelled_ && parser.SetExpression(inputs.expression)) {
      integrandRuns_ = SampleCurve(
          [&](double x, double& y) {
            // A raised cancel makes every remaining point fail. Points where EvaluateAt fails are
            // left out, and the curve breaks there.
            return !cancel.load(std::memory_order_relaxed) && parser.EvaluateAt(x, y) == ExpressionParse::kSuccess;
          },
          inputs.lower, inputs.upper, kIntegrandSamples);
      // Records a cancel that arrived during sampling, after the integration itself had finished.
      cancelled_ = cancel;
    }
  };
  steps.showProgress = [this](int pass) { ShowIntegrationProgress(pass); };
  // A cancel that came too late to cut the work short still means no plot
  // (the window may be closing).
  steps.finish = [this, resultText = ui_->结果编辑框->text()](bool cancelRequested) {
    if (cancelled_ || cancelRequested) {
      ui_->结果编辑框->setText("计算已取消");
      return;
    }
    ui_->结果编辑框->setText(resultText);
    ShowFailureReason();
    ShowIntegrandPlot();
  };
  work_->Start(*ui_->算式图形超级按钮, std::move(steps));
}

// The shaded area and the curve come from the same runs; exec blocks until the plot window closes.
void ExpressionFitWindow::ShowIntegrandPlot() {
  const QString integral = QString::fromStdString(integrated_ ? NumberToText(integral_) : "解析失败");
  PlotWindow plot(app_, "被积函数图形　积分值：" + integral, this);
  plot.SetAxisTitles("x", "被积函数 f(x)");
  plot.AddShadedArea("积分面积", integrandRuns_);
  plot.AddCurve("被积函数", integrandRuns_);
  plot.exec();
}

// The result box is cleared, so an earlier mode's result is never shown under the new one; 次数
// applies only to least squares.
void ExpressionFitWindow::ChangeMode(FitMode mode) {
  mode_ = mode;
  ui_->曲线拟合结果值编辑框->clear();
  panel_->SetFocusTarget(xList_);
  ui_->透明标签->setText(mode == FitMode::LeastSquares ? "独立变量观察值↓" : "x值 ↓");
  ui_->次数编辑框->setEnabled(mode == FitMode::LeastSquares);
}

void ExpressionFitWindow::Compute() {
  // In spline modes, repeated x values are refused before any text is built.
  if (RefusedRepeatedKnots()) return;
  std::string why;
  const std::string text = mode_ == FitMode::LeastSquares  ? LeastSquaresText(why)
                           : mode_ == FitMode::SplineValue ? SplineValueText(why)
                                                           : SplineCoefficientsText(why);
  // Each text function returns empty on failure, after setting why.
  if (text.empty()) ShowFitError(why);
  else ShowResultText(*ui_->曲线拟合结果值编辑框, text);
}

void ExpressionFitWindow::ShowFitError(const std::string& why) {
  ShowResultText(*ui_->曲线拟合结果值编辑框, "运算错误");
  app_.messages.Show("运算错误\n" + why, MessageIcon::Warning);
}

RealArray ExpressionFitWindow::XValues() const { return panel_->Values(xList_); }

// The y list is cut or padded with zeros to count, as FitTo does.
RealArray ExpressionFitWindow::YValues(std::size_t count) const {
  return FitTo(panel_->Values(yList_), count);
}

// For example, n = 5 gives a highest degree of 3. An empty box gives 4 coefficients and "2" gives
// 3. "4" is refused with the range 1 to 3 and the note that the degree is at most the data count
// minus 2.
std::optional<std::size_t> ExpressionFitWindow::CoefficientCount(std::size_t n, std::string& why) const {
  if (n < 2) {
    why = "二乘曲线拟合至少需要2个数据点，现在只有" + std::to_string(n) + "个";
    return std::nullopt;
  }
  // The degree is bounded by both n − 2 and the fit's coefficient limit minus one, whichever is
  // smaller.
  const std::size_t highestDegree = std::min(n - 2, CurveFit::kMaxLeastSquaresCoefficients - 1);
  // Without a degree the polynomial has degree n − 2, as far as the fit goes.
  if (ui_->次数编辑框->text().trimmed().isEmpty()) return highestDegree + 1;
  const std::optional<std::size_t> degree = ReadWholeNumber(ui_->次数编辑框->text());
  if (!degree || *degree < 1 || *degree > highestDegree) {
    // With n = 2 the highest degree is 0, so only an empty box is accepted, which fits a constant.
    if (highestDegree == 0) why = "只有2个数据点时只能拟合常数，“次数”框须留空";
    else why = "次数必须是1至" + std::to_string(highestDegree) + "之间的整数";
    if (highestDegree == CurveFit::kMaxLeastSquaresCoefficients - 1)
      why += "（拟合最多" + std::to_string(CurveFit::kMaxLeastSquaresCoefficients) + "个系数）";
    else if (highestDegree > 0)
      why += "（次数至多为数据个数减2）";
    return std::nullopt;
  }
  return *degree + 1;
}

// Coefficients and their errors get m entries, and estimates and residuals get n, all sized before
// the fit fills them.
std::optional<ExpressionFitWindow::LeastSquaresResult> ExpressionFitWindow::FitLeastSquares(std::string& why) const {
  const RealArray x = XValues();
  const std::size_t n = x.Size();
  const std::optional<std::size_t> m = CoefficientCount(n, why);
  if (!m) return std::nullopt;
  LeastSquaresResult fit;
  fit.y = YValues(n);
  fit.coefficients = RealArray::Vector(*m);
  fit.coefficientErrors = RealArray::Vector(*m);
  fit.estimates = RealArray::Vector(n);
  fit.residuals = RealArray::Vector(n);
  if (!CurveFit::LeastSquaresFit(x, fit.y, fit.coefficients, fit.estimates, fit.residuals,
                                 fit.standardError, fit.coefficientErrors, fit.rSquared, fit.r,
                                 fit.singular)) {
    // Any failure of LeastSquaresFit is reported with this one text.
    why = "x值中互不相同的个数少于系数个数" + std::to_string(*m) + "，或数据中有无穷大，无法拟合";
    return std::nullopt;
  }
  return fit;
}

std::string ExpressionFitWindow::LeastSquaresText(std::string& why) const {
  const std::optional<LeastSquaresResult> fit = FitLeastSquares(why);
  if (!fit) return {};
  std::string text = "相关变量观察值：\r\n";
  AppendValues(text, fit->y);
  text += "\r\n多项式系数：\r\n";
  AppendValues(text, fit->coefficients);
  text += "\r\ny估值：\r\n";
  AppendValues(text, fit->estimates);
  text += "\r\n残差值：\r\n";
  AppendValues(text, fit->residuals);
  text += "\r\n标准误差：\r\n" + NumberToText(fit->standardError) + "\r\n";
  text += "\r\n估计标准误差：\r\n";
  AppendValues(text, fit->coefficientErrors);
  text += "\r\nr平方值：\r\n" + NumberToText(fit->rSquared) + "\r\n";
  text += "\r\nr值：\r\n" + NumberToText(fit->r) + "\r\n";
  text += "\r\n是否奇异：\r\n" + NumberToText(std::int32_t{fit->singular ? 1 : 0});
  return text;
}

bool ExpressionFitWindow::RefusedRepeatedKnots() {
  // Least squares accepts repeated x; only the spline modes refuse them.
  if (mode_ == FitMode::LeastSquares || !CurveFit::RepeatsAKnot(XValues())) return false;
  app_.messages.Show("三次样条插值的x值不能重复", MessageIcon::Warning);
  return true;
}

// The table has one row of four coefficients per data point. An empty x list is caught before
// SplineCoefficients runs.
std::optional<RealArray> ExpressionFitWindow::SplineTable(std::string& why) const {
  const RealArray x = XValues();
  RealArray table = RealArray::Matrix(x.Size(), 4);
  if (x.Size() == 0 || !CurveFit::SplineCoefficients(x, YValues(x.Size()), table)) {
    why = "三次样条至少需要1个数据点，x值列表框是空的";
    return std::nullopt;
  }
  return table;
}

std::optional<double> ExpressionFitWindow::SplineValueAtPoint(const RealArray& table, std::string& why) const {
  // The point comes from the panel's value box, so the value typed for adding also serves as the x
  // to evaluate.
  const double point = TextToNumber(ui_->独立变量观察值编辑框->text().toStdString());
  const RealArray x = XValues();
  double value = 0;
  if (!CurveFit::SplineValue(x, table, point, value)) {
    // x is nonempty here, because both callers first get a table from SplineTable, which refuses
    // an empty list; dereferencing low and high is valid.
    const auto [low, high] = std::minmax_element(x.Values().begin(), x.Values().end());
    why = "x = " + NumberToText(point) + " 不在数据的x值范围内（" + NumberToText(*low) + " 至 " +
          NumberToText(*high) + "）";
    return std::nullopt;
  }
  return value;
}

std::string ExpressionFitWindow::SplineValueText(std::string& why) const {
  const std::optional<RealArray> table = SplineTable(why);
  if (!table) return {};
  const std::optional<double> value = SplineValueAtPoint(*table, why);
  if (!value) return {};
  return "y值:" + NumberToText(*value);
}

std::string ExpressionFitWindow::SplineCoefficientsText(std::string& why) const {
  const std::optional<RealArray> table = SplineTable(why);
  if (!table) return {};
  std::string text = "方程系数：\r\n";
  AppendValues(text, *table);
  return text;
}

// Draws the data points and the curve of the current mode. Failures go through ShowFitError as in
// Compute.
void ExpressionFitWindow::PlotFit() {
  if (RefusedRepeatedKnots()) return;
  const RealArray x = XValues();
  const RealArray y = YValues(x.Size());
  std::vector<PlotRun> curve;
  std::optional<PlotPoint> evaluated;
  QString caption;
  std::string why;
  if (mode_ == FitMode::LeastSquares) {
    const std::optional<LeastSquaresResult> fit = FitLeastSquares(why);
    if (!fit) {
      ShowFitError(why);
      return;
    }
    // The polynomial is drawn over the data range widened by kPlotMargin; an empty range falls
    // back to PlotRange{}.
    const PlotRange range = RangeWithMargin(x.Values(), kPlotMargin).value_or(PlotRange{});
    curve = PolynomialCurve(fit->coefficients.Values(), EvenGrid(range.low, range.high, kCurveSamples));
    // The degree in the caption is the coefficient count minus one.
    caption = "二乘曲线拟合图形（" + QString::number(fit->coefficients.Size() - 1) + "次多项式）";
  } else {
    const std::optional<RealArray> table = SplineTable(why);
    if (!table) {
      ShowFitError(why);
      return;
    }
    // The spline is drawn only between the smallest and largest x, with no margin.
    const PlotRange knots = RangeWithMargin(x.Values(), 0).value_or(PlotRange{});
    curve = SplineCurve(x, *table, EvenGrid(knots.low, knots.high, kCurveSamples));
    caption = "三次样条插值图形";
    if (mode_ == FitMode::SplineValue) {
      // A point outside the data range leaves out the marker without a warning, unlike Compute.
      if (const std::optional<double> value = SplineValueAtPoint(*table, why))
        evaluated = PlotPoint{TextToNumber(ui_->独立变量观察值编辑框->text().toStdString()), *value};
    }
  }
  PlotWindow plot(app_, caption, this);
  plot.SetAxisTitles("x", "y");
  plot.AddCurve(mode_ == FitMode::LeastSquares ? "拟合多项式" : "三次样条", curve);
  plot.AddMarkers("数据点", PairPoints(x.Values(), y.Values()));
  // Only in spline-value mode, and only when the point lies inside the data range, is the
  // evaluated point marked as a square.
  if (evaluated) plot.AddMarkers("插值点 X", {*evaluated}, PlotWindow::MarkerShape::Square);
  plot.exec();
}
