/*
 * Each button reads one or two complex numbers with ReadWrittenComplex. The first text that does
 * not parse stops the action after a warning. Otherwise a ComplexAdapter member, chosen through a
 * member pointer, is called, and NumberToText writes the results into read-only boxes. The
 * two-operand operations and the exponential fill 实数部分 and 虚数部分; length and angle fill 结果编辑框.
 */
#include "complex_window.h"

#include "app_state.h"
#include "complex_text.h"
#include "input_kinds.h"
#include "number_text.h"
#include "ui_complex_window.h"

namespace {

constexpr const char* kHelpText =
    "--------- 复数运算 --------\r\n"
    "复数的输入：在编辑框中键入复数，例如 3+4i、3-4i、4i+3、3+4j、(1+2i)、-2i、i、\r\n"
    "2e-17 或 5（实数）；虚数部分以 i 或 j 结尾，可以有空格和括号。\r\n"
    "不是复数的内容（包括空白）显示提示信息，不进行计算。\r\n"
    "\r\n"
    "    相加、相减、相乘、相除\r\n"
    "在“复数数据1”编辑框中输入第一个复数，在“复数数据2”编辑框中输入第二个复数，\r\n"
    "单击“相  加”、“相  减”、“相  乘”或“相  除”按钮，结果的实数部分和虚数部分\r\n"
    "分别显示在“实数部分”和“虚数部分”编辑框中。例如 2 乘 3 得 6 和 0；\r\n"
    "除数为 0 时两部分都显示 -1.#IND。\r\n"
    "\r\n"
    "    求复数指数\r\n"
    "在“复数数据1”编辑框中输入复数 z，单击“求复数指数”按钮，e 的 z 次方的\r\n"
    "实数部分和虚数部分显示在结果框中；“复数数据2”不使用。\r\n"
    "\r\n"
    "    求复数长度\r\n"
    "在“复数数据”编辑框中输入复数，单击“求复数长度”按钮，复数的长度（模）\r\n"
    "显示在“结  果”编辑框中，例如 3+4i 的长度为 5。\r\n"
    "\r\n"
    "    求复数极角\r\n"
    "在“复数数据”编辑框中输入复数，单击“求复数极角”按钮，复数的极角（弧度，\r\n"
    "0 至 2π 之间）显示在“结  果”编辑框中。\r\n";

// One message serves every box, whichever operand failed to parse.
constexpr const char* kNotAComplexNumber = "复数的格式不正确，例如 3+4i、3-4i、4i+3、3+4j、(1+2i)";

void ShowNumber(QLineEdit& box, double value) { box.setText(QString::fromStdString(NumberToText(value))); }

}  // namespace

ComplexWindow::ComplexWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::ComplexWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签, true);
  for (QLineEdit* result : {ui_->实数部分编辑框, ui_->虚数部分编辑框, ui_->结果编辑框})
    SetInputKind(result, InputKind::ReadOnly);
  ConnectButtons();
}

ComplexWindow::~ComplexWindow() = default;

// Member pointers let the four arithmetic buttons share RunOnBothNumbers and the two real-valued
// ones share RunOnSingleNumber.
void ComplexWindow::ConnectButtons() {
  const auto on = [this](QAbstractButton* button, auto handler) {
    connect(button, &QAbstractButton::clicked, this, handler);
  };
  on(ui_->相加超级按钮, [this] { RunOnBothNumbers(&ComplexAdapter::AddNumbers); });
  on(ui_->相减超级按钮, [this] { RunOnBothNumbers(&ComplexAdapter::SubtractNumbers); });
  on(ui_->相乘超级按钮, [this] { RunOnBothNumbers(&ComplexAdapter::MultiplyNumbers); });
  on(ui_->相除超级按钮, [this] { RunOnBothNumbers(&ComplexAdapter::DivideNumbers); });
  on(ui_->求复数指数超级按钮, [this] { RunExponential(); });
  on(ui_->求复数长度超级按钮, [this] { RunOnSingleNumber(&ComplexAdapter::LengthOfNumber); });
  on(ui_->求复数极角超级按钮, [this] { RunOnSingleNumber(&ComplexAdapter::AngleOfNumber); });
  on(ui_->帮助按钮, [this] { app_.helpFiles.ShowHelpText(kHelpText, "复数运算"); });
  on(ui_->关闭按钮, [this] { close(); });
}

std::optional<ComplexCalc> ComplexWindow::ReadComplex(const QLineEdit& box) {
  const std::optional<ComplexCalc> number = ReadWrittenComplex(box.text().toStdString());
  if (!number) app_.messages.Show(kNotAComplexNumber, MessageIcon::Warning);
  return number;
}

// b is read only after a has parsed, so two bad boxes give one warning, not two.
void ComplexWindow::RunOnBothNumbers(TwoOperands operation) {
  const std::optional<ComplexCalc> a = ReadComplex(*ui_->复数数据1编辑框);
  if (!a) return;
  const std::optional<ComplexCalc> b = ReadComplex(*ui_->复数数据2编辑框);
  if (b) ShowParts((app_.complexAdapter.*operation)(*a, *b));
}

// Only 复数数据1 is read; 复数数据2 is ignored here.
void ComplexWindow::RunExponential() {
  if (const std::optional<ComplexCalc> z = ReadComplex(*ui_->复数数据1编辑框))
    ShowParts(app_.complexAdapter.ExponentialOfNumber(*z));
}

// Reads 复数数据编辑框, a box separate from the two operand boxes, and writes a single real number.
void ComplexWindow::RunOnSingleNumber(OneOperand operation) {
  if (const std::optional<ComplexCalc> z = ReadComplex(*ui_->复数数据编辑框))
    ShowNumber(*ui_->结果编辑框, (app_.complexAdapter.*operation)(*z));
}

void ComplexWindow::ShowParts(const ComplexParts& parts) {
  ShowNumber(*ui_->实数部分编辑框, parts.realPart);
  ShowNumber(*ui_->虚数部分编辑框, parts.imagPart);
}
