/*
 * Builds the calculus window and runs its two computations. Integrate and Solve read their boxes
 * and ask the calculus adapter for a refusal text. Only when that text is empty do they hand a
 * text-producing computation to Run, which wraps it in BackgroundWork steps. The job stores its
 * text in result_ on the worker thread. The finish step reads result_ on the window's thread after
 * the job has ended, then shows it, or the cancel text, and any warning. Every close goes through
 * done, which stops the work before the dialog goes away.
 */
#include "calculus_window.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdint>

#include "app_state.h"
#include "input_kinds.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "ui_calculus_window.h"

namespace {

// Help text for the help button, shown under the title "微积分"; its lines end in \r\n, like the
// program's other help texts.
constexpr const char* kHelpText =
    "--------- 微积分 --------\r\n"
    "离散化数值积分:\r\n"
    "1. 选择“离散化数值积分”单选框；\r\n"
    "2. 在“操作值”编辑框中输入一个样本值（双精度数）；\r\n"
    "3. 单击“添 加”按钮，把该值加入数组；\r\n"
    "4. 要修改某个值，在列表框中选中它，输入新值后单击“修 改”按钮；\r\n"
    "5. 要删除某个值，在列表框中选中它，单击“删 除”按钮；\r\n"
    "6. 单击“清 空”按钮删除所有的值；\r\n"
    "7. 在“样本区间”编辑框中输入样本间隔（双精度数）；\r\n"
    "8. 在“积分下限”编辑框中输入积分下限，为 0 至数组成员个数减 1 之间的整数，且必须小于积分上限；\r\n"
    "9. 在“积分上限”编辑框中输入积分上限，同样为 0 至数组成员个数减 1 之间的整数；\r\n"
    "10. 单击“计  算”按钮，结果显示在右边的结果框中；积分上限超出样本的序号范围或\r\n"
    "    积分下限大于积分上限时，弹出提示说明原因。\r\n"
    "\r\n"
    "函数数值积分:（被积函数为 e^x）\r\n"
    "1. 选择“函数数值积分”单选框；\r\n"
    "2. 在“样本区间”编辑框中输入区间个数（整数）；\r\n"
    "3. 在“积分下限”编辑框中输入积分下限；\r\n"
    "4. 在“积分上限”编辑框中输入积分上限；\r\n"
    "5. 单击“计  算”按钮，结果显示在右边的结果框中。\r\n"
    "\r\n"
    "一阶微分方程:（方程为 y' = e^(2x) + y）\r\n"
    "1. 在“x已知值”编辑框中输入已知的 x（双精度数）；\r\n"
    "2. 在“y已知值”编辑框中输入已知的 y；\r\n"
    "3. 在“要求解的x”编辑框中输入要求解的 x，必须大于已知的 x；\r\n"
    "4. 在“初始步长”编辑框中输入从已知 x 走向要求解的 x 的初始步长；\r\n"
    "5. 在“最小步长”编辑框中输入最小步长，步长小于它时计算停止；\r\n"
    "6. 在“容许误差”编辑框中输入容许误差：误差估计小于 (容许误差 * 步长) / 32 时步长加倍，\r\n"
    "   大于容许误差乘以步长时步长减半；\r\n"
    "7. 单击“计算”按钮，结果显示在右边的结果框中；输入不符合要求或求解失败时结果框为空，\r\n"
    "   并弹出提示说明原因。\r\n"
    "\r\n"
    "计算较久时（如区间个数很大），结果框显示“正在计算…”（函数数值积分还显示已完成的百分比，\r\n"
    "随计算更新），所点的按钮变为“取消”，\r\n"
    "其余控件暂不可用；单击“取消”或按 Esc 停止计算，结果框显示“计算已取消”。\r\n";

// Converts the box's text with TextToNumber and checks nothing itself; range and order rules are
// left to the adapter's refusal checks in Integrate and Solve.
double ValueOf(const QLineEdit& box) { return TextToNumber(box.text().toStdString()); }

}  // namespace

// setupUi must come first, because SetUpFrame, SetUpBoxes and both panels use the widgets it
// creates. work_ is created before ConnectButtons, since the compute handlers call
// work_->Running().
CalculusWindow::CalculusWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::CalculusWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签, true);
  SetUpBoxes();

  // The value box is emptied after each add, and the new item is not selected, so the next sample
  // can be typed straight away.
  NumberListPanel::Variant variant;
  variant.selectAddedItem = false;
  variant.emptyValueBoxAfterAdd = true;
  samples_ = std::make_unique<NumberListPanel>(
      ui_->操作值编辑框,
      NumberListPanel::Buttons{ui_->添加超级按钮, ui_->修改超级按钮, ui_->删除超级按钮, ui_->清空超级按钮},
      app_.messages, variant);
  // This is list 0 of the panel, the index Integrate passes to Values.
  samples_->AddList(ui_->浮点数组列表框);

  // The result box is the only progress box; showProgress writes into it while every other control
  // is locked.
  work_ = std::make_unique<BackgroundWork>(*this, ui_->关闭按钮, std::vector<QWidget*>{ui_->结果值编辑框});
  ConnectButtons();
}

CalculusWindow::~CalculusWindow() = default;

// Stop runs before the base done, so running work is cancelled and waited for while the widgets
// its steps write into still exist.
void CalculusWindow::done(int result) {
  work_->Stop();
  FramedWindow::done(result);
}

void CalculusWindow::SetUpBoxes() {
  SetInputKind(ui_->结果值编辑框, InputKind::ReadOnly);
  ui_->结果值编辑框->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Messages wrap between words and characters, never inside a number.
  ui_->结果值编辑框->setWordWrapMode(QTextOption::WordWrap);
  // The two limits keep one input kind in both modes: they are sample indices in sample mode and
  // plain bounds in function mode.
  SetInputKind(ui_->积分下限编辑框, InputKind::DecimalKeys);
  SetInputKind(ui_->积分上限编辑框, InputKind::DecimalKeys);
  for (QLineEdit* box : {ui_->操作值编辑框, ui_->样本区间编辑框, ui_->x已知值编辑框, ui_->y已知值编辑框,
                         ui_->要求解的x编辑框, ui_->初始步长编辑框, ui_->最小步长编辑框, ui_->容许误差编辑框})
    SetInputKind(box, InputKind::NumberBox);
}

// Each connection uses the window as its context object, so the handlers never outlive the window.
void CalculusWindow::ConnectButtons() {
  const auto on = [this](QAbstractButton* button, auto handler) {
    connect(button, &QAbstractButton::clicked, this, handler);
  };
  // The radio buttons only enable or disable the sample group; Integrate reads the mode from
  // 离散化数值积分单选框 again at every click.
  on(ui_->离散化数值积分单选框, [this] { ui_->浮点数组分组框->setEnabled(true); });
  on(ui_->函数数值积分单选框, [this] { ui_->浮点数组分组框->setEnabled(false); });
  // A button that started running work cancels it.
  on(ui_->离散化数值积分函数数值积分计算超级按钮, [this] { work_->Running() ? work_->Cancel() : Integrate(); });
  // While work runs, BackgroundWork keeps the starting button enabled (reading 取消), so a second
  // click cancels instead of starting again.
  on(ui_->一阶微分方程超级按钮, [this] { work_->Running() ? work_->Cancel() : Solve(); });
  on(ui_->帮助按钮, [this] { app_.helpFiles.ShowHelpText(kHelpText, "微积分"); });
  on(ui_->关闭按钮, [this] { close(); });
}

// Integration mode 1 uses the sample list and mode 2 uses e^x. In function mode an empty array is
// passed, so edits to the list cannot matter there.
void CalculusWindow::Integrate() {
  constexpr std::int32_t kSamplesMode = 1;
  constexpr std::int32_t kFunctionMode = 2;
  const bool discrete = ui_->离散化数值积分单选框->isChecked();
  const std::int32_t mode = discrete ? kSamplesMode : kFunctionMode;
  RealArray samples = discrete ? samples_->Values(0) : RealArray();
  const double interval = ValueOf(*ui_->样本区间编辑框);
  const double lower = ValueOf(*ui_->积分下限编辑框);
  const double upper = ValueOf(*ui_->积分上限编辑框);
  // Bad inputs are refused here on the window's thread, before any work starts.
  if (Refuse(app_.calculusAdapter.IntegralRefusal(mode, samples, interval, lower, upper))) return;
  // The samples are moved into the lambda, so the worker reads its own array and not the panel's
  // list.
  Run(*ui_->离散化数值积分函数数值积分计算超级按钮,
      [this, mode, samples = std::move(samples), interval, lower, upper](const std::atomic<bool>& cancel,
                                                                         std::atomic<int>& progress) {
        // The progress pointer lets the adapter report a percentage, which is why showsPercentage
        // is true.
        return app_.calculusAdapter.IntegrateText(mode, samples, interval, lower, upper, &cancel, &progress);
      },
      true);
}

void CalculusWindow::Solve() {
  const double x0 = ValueOf(*ui_->x已知值编辑框);
  const double y0 = ValueOf(*ui_->y已知值编辑框);
  const double requestedX = ValueOf(*ui_->要求解的x编辑框);
  const double tolerance = ValueOf(*ui_->容许误差编辑框);
  const double initialStep = ValueOf(*ui_->初始步长编辑框);
  const double minimalStep = ValueOf(*ui_->最小步长编辑框);
  // y0 is not part of the refusal check; only x0, the requested x, the tolerance and the two steps
  // are checked.
  if (Refuse(app_.calculusAdapter.SolveRefusal(x0, requestedX, tolerance, initialStep, minimalStep))) return;
  // The progress counter is ignored, so the box shows only 正在计算… without a percentage.
  Run(
      *ui_->一阶微分方程超级按钮,
      [=, this](const std::atomic<bool>& cancel, std::atomic<int>&) {
        return app_.calculusAdapter.SolveEquationText(x0, y0, requestedX, tolerance, initialStep, minimalStep,
                                                      &cancel);
      },
      false);
}

// An empty text means the inputs were accepted. A nonempty one also clears the previous result, so
// it is not read as the answer to the new inputs.
bool CalculusWindow::Refuse(const std::string& why) {
  if (why.empty()) return false;
  ui_->结果值编辑框->clear();
  app_.messages.Show(why, MessageIcon::Warning);
  return true;
}

// The job writes result_ on the worker thread, and finish reads it only after the job has ended,
// so the two never touch it at the same time.
void CalculusWindow::Run(QAbstractButton& button, Computation compute, bool showsPercentage) {
  ui_->结果值编辑框->clear();
  BackgroundWork::Steps steps;
  steps.job = [this, compute = std::move(compute)](const std::atomic<bool>& cancel, std::atomic<int>& progress) {
    result_ = compute(cancel, progress);
  };
  // Called first with 0 and then with the job's progress; for example, 37 shows 正在计算… on one line
  // and 已完成37% on the next.
  steps.showProgress = [this, showsPercentage](int percent) {
    ui_->结果值编辑框->setPlainText(showsPercentage ? QString("正在计算…\n已完成%1%").arg(percent)
                                                   : QString("正在计算…"));
  };
  // cancelled is true whenever a cancel was asked for, even if the job had already finished, so a
  // late cancel still replaces the result with 计算已取消.
  steps.finish = [this](bool cancelled) {
    ui_->结果值编辑框->setPlainText(cancelled ? QString("计算已取消") : QString::fromStdString(result_));
    if (cancelled) return;
    // Only a solve gives the empty text: its inputs passed SolveRefusal, so the solver failed.
    if (result_.empty()) app_.messages.Show(CalculusTextAdapter::kSolveFailedMessage, MessageIcon::Warning);
    // When the result text is exactly one of these adapter messages, it is also raised as a
    // warning besides being shown in the box.
    for (const char* refusal : {CalculusTextAdapter::kLowerLimitMessage, CalculusTextAdapter::kUpperLimitMessage,
                                CalculusTextAdapter::kIntervalMessage})
      if (result_ == refusal) app_.messages.Show(result_, MessageIcon::Warning);
  };
  work_->Start(button, std::move(steps));
}
