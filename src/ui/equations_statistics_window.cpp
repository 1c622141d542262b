/*
 * Wires two calculations onto tables held in app_.equationsAndStatistics, so the tables outlive
 * the window. Coefficients and statistics values are edited through two ArrayEntryPanels; the
 * right side of the system is a NumberListPanel. Solve checks that the coefficient table exists
 * and that the right-side count matches its rows, then SolutionText runs GaussJordan and formats
 * the output. ComputeStatistics runs SummaryStats over the whole table and writes nine labelled
 * blocks. Both results go to the read-only result box through ShowResultText.
 */
#include "equations_statistics_window.h"

#include <array>
#include <cstdint>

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
    "1、填写系数数组：在“n:”框中输入方程个数n（1到50），点击“创  建”建立n行n列的系数数组。\r\n"
    "   点击左边列表框中的行号，选中右边列表框中的系数，在“系数值”框中输入数值，依此类推；\r\n"
    "   也可以从电子表格复制n行n列的数据，在列表框中按Ctrl+V粘贴。\r\n"
    "2、填写右端值：在“数组操作值”框中输入数值，点击“添 加”，共n个值，最多50个。\r\n"
    "3、修改：选中要修改的右端值，输入新值，点击“修 改”。\r\n"
    "4、删除：选中要删除的右端值，点击“删 除”。\r\n"
    "5、清空：点击“清 空”清空右端值。\r\n"
    "6、计算：点击“计 算”，结果值框显示x变量解、x变量系数逆阵（每行一行）和x矩阵行列式。\r\n"
    "   系数可以为0；方程组奇异时结果值框为空。关闭窗口后再打开，系数数组仍然保留。\r\n"
    "\r\n"
    "---------- 概要统计 ----------\r\n"
    "1、输入第一维（行数）和第二维（每行的值个数），点击“创  建”建立二维数组。\r\n"
    "   维数必须大于0，数组成员最多1000000个。\r\n"
    "2、点击第一维列表框中的行，选中第二维列表框中的值，在“操作值”框中输入新值，依此类推。\r\n"
    "3、全部输入后点击“计 算”，结果值框显示每一行的最小值、最大值、范围值、总和值、\r\n"
    "   平均值、方差值、标准偏差值、标准误差值和中位数值。\r\n"
    "4、关闭窗口后再打开，上次创建的数组仍然保留，可以直接计算。\r\n";

// One bound caps both the right-side list and the accepted n, so neither can grow past what
// GaussJordan takes.
constexpr int kLargestSystem = static_cast<int>(GaussJordan::kMaxEquations);

}  // namespace

EquationsStatisticsWindow::EquationsStatisticsWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::EquationsStatisticsWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签1, true);
  SetInputKind(ui_->结果值编辑框, InputKind::ReadOnly);
  ui_->结果值编辑框->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  rightSide_ = std::make_unique<NumberListPanel>(
      ui_->联立方程操作值编辑框,
      NumberListPanel::Buttons{ui_->联立方程添加超级按钮, ui_->联立方程修改超级按钮,
                               ui_->联立方程删除超级按钮, ui_->联立方程清空超级按钮},
      app_.messages, NumberListPanel::Variant{}, this);
  // The right side holds at most kLargestSystem values, the same bound dimensionAccepted puts on
  // n.
  rightSide_->AddList(ui_->x变量系数列表框, NumberListPanel::Capacity{kLargestSystem, {"数组成员最大为50", MessageIcon::None}});

  coefficients_ = std::make_unique<ArrayEntryPanel>(
      ArrayEntryPanel::Controls{.firstDimensionBox = ui_->联立方程阶数编辑框,
                                .create = ui_->联立方程创建超级按钮,
                                .rowList = ui_->联立方程第一维列表框,
                                .valueList = ui_->联立方程第二维列表框,
                                .valueBox = ui_->系数值编辑框},
      app_.equationsAndStatistics.coefficients, app_.messages,
      ArrayEntryPanel::Variant{
          .dimensionMessage = {"系数数组必须是n行n列，n在1到50之间", MessageIcon::Warning},
          .dimensionAccepted = [](std::int32_t n) { return n >= 1 && n <= kLargestSystem; }},
      this);

  // No dimensionAccepted is given here, so this panel applies no range test of its own beyond its
  // defaults.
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

// Without a created table, Solve returns silently; for example, a 3 × 3 table with two right-side
// values gets the count message instead.
void EquationsStatisticsWindow::Solve() {
  const RealArray& a = app_.equationsAndStatistics.coefficients.values;
  if (!a.IsMatrix()) return;  // no 创建 yet
  RealArray b = rightSide_->Values(0);
  if (b.Size() != a.Dimension(0)) {
    app_.messages.Show("右端值的个数必须等于系数数组的行数", MessageIcon::None);
    return;
  }
  // An empty text is SolutionText's signal that the solver refused the system.
  std::string text = SolutionText(a, std::move(b));
  if (text.empty()) app_.messages.Show("方程组系数矩阵奇异，没有唯一解", MessageIcon::Warning);
  // Called even with empty text, so a singular system also clears an earlier solution from the
  // box.
  ShowResultText(*ui_->结果值编辑框, std::move(text));
}

// x and the inverse are sized from b before the call. The text lists the solution one value per
// line, then each inverse row with its values two spaces apart and a blank line after the row,
// then the determinant.
std::string EquationsStatisticsWindow::SolutionText(const RealArray& a, RealArray b) {
  const std::size_t size = b.Size();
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

// Each of the nine outputs holds one entry per table row. The structured binding gives them names
// in the order Summarize fills them. When Summarize fails, the box keeps its old text.
void EquationsStatisticsWindow::ComputeStatistics() {
  const RealArray& table = app_.equationsAndStatistics.statisticsTable.values;
  if (!table.IsMatrix()) return;
  const std::size_t rows = table.Dimension(0);
  std::array<RealArray, 9> outputs;
  outputs.fill(RealArray::Vector(rows));
  auto& [minimum, maximum, range, sum, mean, variance, deviation, error, median] = outputs;
  if (!SummaryStats::Summarize(table, minimum, maximum, range, sum, mean, variance, deviation, error, median))
    return;
  // The labels follow the same order as outputs. Every label but the first starts with a line end,
  // which leaves a blank line between blocks.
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
