#include "equations_statistics_window.h"

#include <algorithm>
#include <array>

#include "app_state.h"
#include "array_entry_panel.h"
#include "gauss_jordan.h"
#include "input_kinds.h"
#include "number_list_panel.h"
#include "number_text.h"
#include "result_box.h"
#include "summary_stats.h"
#include "ui_equations_statistics_window.h"

namespace {

constexpr const char* kHelpText =
    "---------- 联立方程 ----------\r\n"
    "1、填写二维数组：选中“y向量(数组)”单选框，点击“第一维”列表框，在“数组操作值”框中输入数值，\r\n"
    "   点击“添 加”；“第二维”列表框同样操作。每个列表框最多50个值。\r\n"
    "2、填写x变量系数：选中“x变量系数(数组)”单选框，在“数组操作值”框中输入数值，点击“添 加”，\r\n"
    "   最多25个值。\r\n"
    "3、修改：选中要修改的值，输入新值，点击“修 改”。\r\n"
    "4、删除：选中要删除的值，点击“删 除”。\r\n"
    "5、清空：选中要清空的列表框，点击“清 空”。\r\n"
    "6、计算：第一维和第二维必须有相同个数的值，点击“计 算”，结果值框显示x变量解、\r\n"
    "   x变量系数逆阵（每行一行）和x矩阵行列式。系数可以为0；方程组奇异时结果值框为空。\r\n"
    "\r\n"
    "---------- 概要统计 ----------\r\n"
    "1、输入第一维（行数）和第二维（每行的值个数），点击“创  建”建立二维数组。\r\n"
    "   维数必须大于0，数组成员最多1000000个。\r\n"
    "2、点击第一维列表框中的行，选中第二维列表框中的值，在“操作值”框中输入新值，依此类推。\r\n"
    "3、全部输入后点击“计 算”，结果值框显示每一行的最小值、最大值、范围值、总和值、\r\n"
    "   平均值、方差值、标准偏差值、标准误差值和中位数值。\r\n"
    "4、关闭窗口后再打开，上次创建的数组仍然保留，可以直接计算。\r\n";

constexpr int kRightSideCapacity = 25;
constexpr int kColumnCapacity = 50;

// The right side has at least 2 and at most the solver's largest number of values.
std::size_t RightSideSize(std::size_t count) {
  return std::clamp<std::size_t>(count, 2, GaussJordan::kMaxEquations);
}

}  // namespace

EquationsStatisticsWindow::EquationsStatisticsWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::EquationsStatisticsWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签1, true);
  SetInputKind(ui_->结果值编辑框, InputKind::ReadOnly);
  ui_->结果值编辑框->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  equations_ = std::make_unique<NumberListPanel>(
      ui_->联立方程操作值编辑框,
      NumberListPanel::Buttons{ui_->联立方程添加超级按钮, ui_->联立方程修改超级按钮,
                               ui_->联立方程删除超级按钮, ui_->联立方程清空超级按钮},
      app_.messages, NumberListPanel::Variant{}, this);
  const NumberListPanel::Capacity columnCapacity{kColumnCapacity, {"数组成员最大为50", MessageIcon::None}};
  firstColumn_ = equations_->AddList(ui_->联立方程第一维列表框, columnCapacity);
  secondColumn_ = equations_->AddList(ui_->联立方程第二维列表框, columnCapacity);
  rightSide_ = equations_->AddList(ui_->x变量系数列表框,
                                   NumberListPanel::Capacity{kRightSideCapacity, {"数组成员最大为25", MessageIcon::None}});
  equations_->AddRadioChoice(ui_->y向量单选框, {firstColumn_, secondColumn_});
  equations_->AddRadioChoice(ui_->x变量系数单选框, {rightSide_});
  bool& firstColumnIsTarget = app_.equationsAndStatistics.firstColumnIsTarget;
  equations_->SetFocusTarget(firstColumnIsTarget ? firstColumn_ : secondColumn_);
  equations_->OnFocusTargetChanged([this, &firstColumnIsTarget](int list) { firstColumnIsTarget = list == firstColumn_; });

  statistics_ = std::make_unique<ArrayEntryPanel>(
      ArrayEntryPanel::Controls{ui_->第一维编辑框, ui_->第二维编辑框, ui_->创建超级按钮, ui_->概要统计第一维列表框,
                                ui_->概要统计第二维列表框, ui_->操作值编辑框},
      app_.equationsAndStatistics.statisticsTable, app_.messages,
      ArrayEntryPanel::Variant{.dimensionMessage = {"创建的第一维或第二维不能为0", MessageIcon::Warning}}, this);

  connect(ui_->联立方程计算超级按钮, &QPushButton::clicked, this, &EquationsStatisticsWindow::Solve);
  connect(ui_->概要统计计算超级按钮, &QPushButton::clicked, this, &EquationsStatisticsWindow::ComputeStatistics);
  connect(ui_->帮助按钮, &QPushButton::clicked, this, [this] { app_.helpFiles.ShowHelpText(kHelpText, "联立方程、概要统计运算"); });
  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::reject);
  ui_->联立方程操作值编辑框->setFocus();
}

EquationsStatisticsWindow::~EquationsStatisticsWindow() = default;

void EquationsStatisticsWindow::Solve() {
  const int rows = ui_->联立方程第一维列表框->count();
  if (rows != ui_->联立方程第二维列表框->count()) {
    app_.messages.Show("二维数组成员必须相同", MessageIcon::None);
    return;
  }
  if (rows == 0) return;
  std::string text = SolutionText();
  if (text.empty()) {
    const bool sizesAgree = ui_->x变量系数列表框->count() == rows;
    app_.messages.Show(sizesAgree ? "方程组系数矩阵奇异，没有唯一解" : "x变量系数的个数必须与方程的个数相同",
                       MessageIcon::Warning);
  }
  ShowResultText(*ui_->结果值编辑框, std::move(text));
}

std::string EquationsStatisticsWindow::SolutionText() const {
  const RealArray first = equations_->Values(firstColumn_);
  const RealArray second = equations_->Values(secondColumn_);
  const std::size_t n = first.Size();
  // A: the two columns, every other element 0.
  RealArray a = RealArray::Matrix(n, n);
  for (std::size_t row = 0; row < n; ++row) {
    a.At(row, 0) = first[row];
    if (n > 1) a.At(row, 1) = second[row];
  }
  RealArray b = equations_->Values(rightSide_);
  // The solution and the inverse are sized from the right side; the solver
  // refuses them unless all sizes agree.
  const std::size_t size = RightSideSize(b.Size());
  RealArray x = RealArray::Vector(size);
  RealArray inverse = RealArray::Matrix(size, size);
  double determinant = 0;
  if (!GaussJordan::Solve(a, b, x, inverse, determinant)) return {};

  std::string text = "x变量解：\r\n";
  for (const double value : x.Values()) text += NumberToText(value) + "\r\n";
  text += "\r\nx变量系数逆阵：\r\n";
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t column = 0; column < size; ++column) text += NumberToText(inverse.At(row, column)) + "  ";
    text += "\r\n\r\n";
  }
  text += "x矩阵行列式：" + NumberToText(determinant) + "\r\n";
  return text;
}

void EquationsStatisticsWindow::ComputeStatistics() {
  const RealArray& table = app_.equationsAndStatistics.statisticsTable.values;
  if (!table.IsMatrix()) return;
  const std::size_t rows = table.Dimension(0);
  std::array<RealArray, 9> outputs;
  outputs.fill(RealArray::Vector(rows));
  auto& [minimum, maximum, range, sum, mean, variance, deviation, error, median] = outputs;
  if (!SummaryStats::Summarize(table, minimum, maximum, range, sum, mean, variance, deviation, error, median))
    return;
  constexpr std::array<const char*, 9> kLabels = {
      "最小值:\r\n",       "\r\n最大值:\r\n",     "\r\n范围值:\r\n",
      "\r\n总和值:\r\n",   "\r\n平均值:\r\n",     "\r\n方差值:\r\n",
      "\r\n标准偏差值:\r\n", "\r\n标准误差值:\r\n", "\r\n中位数值:\r\n"};
  std::string text;
  for (std::size_t block = 0; block < outputs.size(); ++block) {
    text += kLabels[block];
    for (const double value : outputs[block].Values()) text += NumberToText(value) + "\r\n";
  }
  ShowResultText(*ui_->结果值编辑框, std::move(text));
}
