/*
 * Builds the Fourier window and routes its buttons. The sample lists are read through a
 * NumberListPanel into app_.fourier.realSamples and imagSamples, FourierArrayAdapter transforms
 * them in place, and on success the results are written back into the lists and kept in
 * samplesResult_ for plotting. The two-dimensional side edits app_.fourier.realArray or imagArray
 * through an ArrayEntryPanel that SwitchArray points at the other array, and ComputeRows
 * transforms both arrays row by row. The constructor's order matters: setupUi creates the widgets
 * that every later step reads, and ConnectButtons restores the last operation only once the boxes
 * it enables exist.
 */
#include "fourier_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <bit>
#include <cstdint>

#include "app_state.h"
#include "array_entry_panel.h"
#include "input_kinds.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "plot_series.h"
#include "plot_window.h"
#include "ui_fourier_window.h"

namespace {

// Shown by 帮助按钮 through app_.helpFiles; its lines end in CR LF like the program's other texts.
constexpr const char* kHelpText =
    "傅立叶变换\r\n"
    "\r\n"
    "第一部分：傅立叶变换、反变换、窗口傅立叶变换、能谱周期图\r\n"
    "1. “实数据集”和“虚数据集”单选框选择列表操作所针对的数据集；\r\n"
    "2. 在“数据集实数(虚数)”编辑框中输入数值，单击“添加”把它加入所选的数据集，\r\n"
    "   选中一个值后单击“修改”用输入的数值替换它，单击“删除”删除它；\r\n"
    "3. 单击“清空列表框”删除两个数据集的所有值；\r\n"
    "4. 实数据集与虚数据集是同样大小的向量，数据个数必须是2的幂（1至8192个）；\r\n"
    "   虚数据集为空时按全部为0处理；\r\n"
    "5. 四个单选框选择运算：傅立叶变换、傅立叶反变换、窗口傅立叶、求能谱周期图；\r\n"
    "   换成另一种运算时两个数据集保持不变，可以直接对结果再做运算（例如反变换）；\r\n"
    "6. 窗口傅立叶需要选择抽样数据窗口，默认为第一项“0、矩形窗”；\r\n"
    "7. 求能谱周期图需要输入时间间隔；\r\n"
    "8. 单击“开始计算”，结果显示在两个列表框中；数据个数不符合要求时显示提示，\r\n"
    "   输入的数据保持不变。\r\n"
    "9. 计算后单击“图形”：变换结果画出每个值的幅值√(实部²+虚部²)随序号k的变化；\r\n"
    "   能谱周期图画出功率随频率k/(n·时间间隔)的变化。\r\n"
    "\r\n"
    "第二部分：二维傅立叶变换\r\n"
    "1. 实部与虚部是两个同样大小的二维数组，“数据集实值”和“数据集虚值”单选框选择要编辑的数组；\r\n"
    "2. 输入第一维和第二维（都必须是2的幂，至少为2，成员总数最多1000000个），\r\n"
    "   单击“创建”创建所选的数组；\r\n"
    "3. 在左边列表框中选择一行，在右边列表框中选择一个成员，再在“输入对应成员值”编辑框中输入新值；\r\n"
    "4. “标志”选择“正变换”或“反变换”；\r\n"
    "5. 单击“开始计算”对每一行进行变换，两个数组在计算不能进行时保持不变。\r\n"
    "6. 单击“图形”把两个数组对应成员的幅值画成热图，右边的色标给出幅值的范围。\r\n";

// Shown when the adapter refuses the samples; the lists are then not rewritten, so what was typed
// stays.
constexpr const char* kRefusedSamplesMessage =
    "数据个数必须是2的幂（1至8192个），且实数集与虚数集个数相同";

// Accepts 2, 4, 8 and so on. The >= 2 test must come first: 0 and negatives are refused there, and
// INT_MIN, which casts to a value with a single set bit, would otherwise pass. 1 is also refused.
// Example: 6 is 110 with two bits and is refused; 8 is 1000 and is accepted.
bool IsPowerOfTwoFromTwo(std::int32_t dimension) {
  return dimension >= 2 && std::has_single_bit(static_cast<std::uint32_t>(dimension));
}

}  // namespace

FourierWindow::FourierWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::FourierWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签3, true);
  SetUpBoxes();
  SetUpListPanel();
  SetUpArrayPanel();
  ConnectButtons();
}

FourierWindow::~FourierWindow() = default;

// The value boxes are NumberBox, so they are rewritten when they lose focus; the dimension boxes
// take only whole-number keys.
void FourierWindow::SetUpBoxes() {
  SetInputKind(ui_->数值编辑框, InputKind::NumberBox);
  SetInputKind(ui_->时间间隔编辑框, InputKind::NumberBox);
  SetInputKind(ui_->成员数据编辑框, InputKind::NumberBox);
  SetInputKind(ui_->第一维编辑框, InputKind::WholeNumberKeys);
  SetInputKind(ui_->第二维编辑框, InputKind::WholeNumberKeys);
}

void FourierWindow::SetUpListPanel() {
  NumberListPanel::Variant variant;
  variant.selectAddedItem = true;
  variant.emptyValueBoxAfterAdd = true;
  lists_ = std::make_unique<NumberListPanel>(
      ui_->数值编辑框, NumberListPanel::Buttons{ui_->添加按钮, ui_->修改按钮, ui_->删除按钮, nullptr},
      app_.messages, variant);
  // A group of their own: with the operation radios in a group box nested in
  // theirs, Qt's automatic exclusivity lets a click uncheck both.
  auto* targets = new QButtonGroup(this);
  targets->addButton(ui_->实数据集单选框);
  targets->addButton(ui_->虚数据集单选框);
  // Compute reads the lists as Values(0) and Values(1), so these two must be added first and in
  // this order.
  const int real = lists_->AddList(ui_->实数集列表框);
  const int imaginary = lists_->AddList(ui_->虚数集列表框);
  // Each radio chooses the list that the 添加, 修改 and 删除 buttons act on.
  lists_->AddRadioChoice(ui_->实数据集单选框, {real});
  lists_->AddRadioChoice(ui_->虚数据集单选框, {imaginary});
}

void FourierWindow::SetUpArrayPanel() {
  ArrayEntryPanel::Controls controls;
  controls.firstDimensionBox = ui_->第一维编辑框;
  controls.secondDimensionBox = ui_->第二维编辑框;
  controls.create = ui_->创建按钮;
  controls.rowList = ui_->成员数量列表框;
  controls.valueList = ui_->成员数据列表框;
  controls.valueBox = ui_->成员数据编辑框;
  ArrayEntryPanel::Variant variant;
  variant.dimensionMessage = {"维数必须是2的幂", MessageIcon::None};
  // Dimensions are checked with IsPowerOfTwoFromTwo; a refused pair stays in its boxes and the
  // message is shown.
  variant.dimensionAccepted = IsPowerOfTwoFromTwo;
  variant.keepRefusedDimensions = true;
  variant.selectFirstRowAfterCreate = false;
  variant.selectFirstValueOfRow = false;
  variant.copySelectedValue = false;
  variant.storeTextAsTyped = true;
  // The panel starts on whichever array radio the form has checked; SwitchArray points it at the
  // other array later.
  EntryArray& selected = ui_->数据集实值单选框->isChecked() ? app_.fourier.realArray : app_.fourier.imagArray;
  arrays_ = std::make_unique<ArrayEntryPanel>(controls, selected, app_.messages, variant);
}

void FourierWindow::ConnectButtons() {
  // Connects a button's clicked signal to a handler, with this as the context, so each connection
  // ends with the window.
  const auto on = [this](QAbstractButton* button, auto handler) {
    connect(button, &QAbstractButton::clicked, this, handler);
  };
  // Each operation radio sets up its boxes when clicked. At startup, the radio whose caption
  // equals the stored lastOperation is checked and set up as if it were clicked. If no caption
  // matches, for example when lastOperation is empty, the form's own checked radio and enabled
  // states stay.
  for (QRadioButton* operation :
       {ui_->傅立叶变换单选框, ui_->傅立叶反变换单选框, ui_->窗口傅立叶单选框, ui_->求能谱周期图单选框}) {
    on(operation, [this, operation] { ChooseOperation(operation); });
    if (operation->text().toStdString() == app_.fourier.lastOperation) {
      operation->setChecked(true);
      ChooseOperation(operation);
    }
  }
  on(ui_->清空列表框按钮, [this] { ClearLists(); });
  on(ui_->开始计算按钮, [this] { Compute(); });
  on(ui_->数据集实值单选框, [this] { SwitchArray(); });
  on(ui_->数据集虚值单选框, [this] { SwitchArray(); });
  on(ui_->二维开始计算按钮, [this] { ComputeRows(); });
  on(ui_->图形按钮, [this] { PlotSamples(); });
  on(ui_->二维图形按钮, [this] { PlotArrays(); });
  on(ui_->帮助按钮, [this] { app_.helpFiles.ShowHelpText(kHelpText, "傅立叶变换"); });
  on(ui_->关闭按钮, [this] { close(); });
}

// The window combo is enabled only for the windowed transform, and the interval box only for the
// periodogram. The caption is stored so the next window opens on it and the plot caption names it.
void FourierWindow::ChooseOperation(QRadioButton* operation) {
  ui_->抽样数据窗口组合框->setEnabled(operation == ui_->窗口傅立叶单选框);
  ui_->时间间隔编辑框->setEnabled(operation == ui_->求能谱周期图单选框);
  // The lists stay: they are the inputs of every operation, so a result can
  // be transformed back.
  app_.fourier.lastOperation = operation->text().toStdString();
}

// Dropping samplesResult_ means 图形 then opens an empty plot with the plain caption.
void FourierWindow::ClearLists() {
  ui_->实数集列表框->clear();
  ui_->虚数集列表框->clear();
  samplesResult_.reset();
}

void FourierWindow::Compute() {
  // The interval is checked before anything is read, so a refused interval leaves both the lists
  // and app_.fourier untouched.
  if (ui_->求能谱周期图单选框->isChecked() && !FourierArrayAdapter::IsTimeInterval(TimeInterval())) {
    app_.messages.Show("时间间隔必须大于0", MessageIcon::Warning);
    return;
  }
  app_.fourier.realSamples = lists_->Values(0);
  app_.fourier.imagSamples = lists_->Values(1);
  // On refusal the lists are not rewritten and samplesResult_ keeps its previous value.
  if (!RunCheckedOperation()) {
    app_.messages.Show(kRefusedSamplesMessage, MessageIcon::Warning);
    return;
  }
  ShowNumbers(*ui_->实数集列表框, app_.fourier.realSamples.Values());
  ShowNumbers(*ui_->虚数集列表框, app_.fourier.imagSamples.Values());
  // Both arrays are held by value together with the mode and the interval, so later edits to the
  // lists or boxes do not change what 图形 draws.
  samplesResult_ = SamplesResult{app_.fourier.realSamples, app_.fourier.imagSamples,
                                 ui_->求能谱周期图单选框->isChecked(), TimeInterval()};
}

bool FourierWindow::RunCheckedOperation() {
  RealArray& re = app_.fourier.realSamples;
  RealArray& im = app_.fourier.imagSamples;
  const FourierArrayAdapter& adapter = app_.fourierAdapter;
  // The checks follow the buttons' order; when none of the first three is checked, the periodogram
  // runs.
  if (ui_->傅立叶变换单选框->isChecked()) return adapter.RunForward(re, im);
  if (ui_->傅立叶反变换单选框->isChecked()) return adapter.RunInverse(re, im);
  // The combo's current index is passed as the window choice, with its first entry at 0.
  if (ui_->窗口傅立叶单选框->isChecked()) return adapter.RunWindow(re, im, ui_->抽样数据窗口组合框->currentIndex());
  return adapter.RunPeriodogram(re, im, TimeInterval());
}

// The box is read anew on every call, so Compute's check, the run and the stored dt all use its
// current text.
double FourierWindow::TimeInterval() const { return TextToNumber(ui_->时间间隔编辑框->text().toStdString()); }

void FourierWindow::SwitchArray() {
  arrays_->SwitchArray(ui_->数据集实值单选框->isChecked() ? app_.fourier.realArray : app_.fourier.imagArray);
}

void FourierWindow::ComputeRows() {
  EntryArray& real = app_.fourier.realArray;
  EntryArray& imaginary = app_.fourier.imagArray;
  // Rows and columns must match before the adapter runs; a mismatch shows the message and changes
  // nothing.
  if (real.rows != imaginary.rows || real.columns != imaginary.columns) {
    app_.messages.Show("两个数组的维数、行列数必须相同", MessageIcon::None);
    return;
  }
  // Index 1 selects the inverse transform; any other index selects the forward one.
  const bool inverse = ui_->标志组合框->currentIndex() == 1;  // "反变换"
  if (!app_.fourierAdapter.RunRows(real.values, imaginary.values, inverse)) {
    app_.messages.Show("运算错误！", MessageIcon::Error);
    return;
  }
  // The selected row is shown again only after a success, so the value list shows the transformed
  // numbers.
  arrays_->ShowSelectedRow();
}

void FourierWindow::PlotSamples() {
  // A periodogram result plots power against frequency from the stored re and dt. Otherwise
  // magnitudes are plotted against index, and with no result the plot opens empty.
  if (samplesResult_ && samplesResult_->periodogram) {
    PlotWindow plot(app_, "能谱周期图", this);
    plot.SetAxisTitles("频率 k/(n·Δt)", "功率");
    plot.AddCurve("功率", {PeriodogramSpectrum(samplesResult_->re.Values(), samplesResult_->dt)},
                  PlotWindow::CurveStyle::LineAndPoints);
    plot.exec();
    return;
  }
  const QString operation = QString::fromStdString(app_.fourier.lastOperation);
  // The caption takes lastOperation, the radio clicked last.
  const QString caption = !samplesResult_      ? QString("傅立叶变换图形")
                          : operation.isEmpty() ? QString("傅立叶变换结果的幅值")
                                                : operation + "结果的幅值";
  PlotWindow plot(app_, caption, this);
  plot.SetAxisTitles("序号 k", "幅值 √(re²+im²)");
  plot.SetIndexXAxis();
  if (samplesResult_)
    plot.AddCurve("幅值", {MagnitudeSpectrum(samplesResult_->re.Values(), samplesResult_->im.Values())},
                  PlotWindow::CurveStyle::LineAndPoints);
  plot.exec();
}

void FourierWindow::PlotArrays() {
  PlotWindow plot(app_, "二维傅立叶变换幅值图", this);
  plot.SetAxisTitles("列", "行");
  // When MagnitudeHeatMap gives nothing for the two arrays, the plot opens without a map.
  if (const std::optional<HeatMap> map =
          MagnitudeHeatMap(app_.fourier.realArray.values, app_.fourier.imagArray.values))
    plot.ShowHeatMap(*map);
  plot.exec();
}
