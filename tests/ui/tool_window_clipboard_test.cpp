// Spreadsheet data pasted into the lists and tables of the tool windows
// through the real clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "calculus_window.h"
#include "equations_statistics_window.h"
#include "expression_fit_window.h"
#include "fourier_window.h"
#include "matrix_window.h"
#include "ui_calculus_window.h"
#include "ui_equations_statistics_window.h"
#include "ui_expression_fit_window.h"
#include "ui_fourier_window.h"
#include "ui_matrix_window.h"
#include "widget_texts.h"
#include "window_test.h"

namespace {

using Message = RecordingMessages::Message;

// Each line ends in CR LF, as a spreadsheet column does; a column paste gives one list item per
// line.
const QString kColumn = "1.5\r\n2\r\n-3\r\n";
const QStringList kColumnItems{"1.5", "2", "-3"};
// Cells of one row separated by tabs; pasted into a value box, they are appended after the column
// items.
const QString kRow = "4\t5\t6";
const QStringList kRowItems{"4", "5", "6"};

class ToolWindowClipboardTest : public WindowTest {
 protected:
  template <typename Window>
  std::unique_ptr<Window> Open() {
    auto window = std::make_unique<Window>(app);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }
  // Sets the clipboard, gives the focus as a mouse would and processes events before Ctrl+V, so
  // the paste handler sees both the focused widget and the new text.
  static void PasteInto(QWidget* widget, const QString& clipboard) {
    QApplication::clipboard()->setText(clipboard);
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  }
  // A column pasted into the list, then a row pasted in its value box.
  static void PasteColumnAndRow(QListWidget* list, QWidget* valueBox) {
    PasteInto(list, kColumn);
    EXPECT_EQ(Items(*list), kColumnItems);
    PasteInto(valueBox, kRow);
    EXPECT_EQ(Items(*list), kColumnItems + kRowItems);
  }
};

TEST_F(ToolWindowClipboardTest, CurveFittingListsTakeAColumnAndARow) {
  const auto window = Open<ExpressionFitWindow>();
  Ui::ExpressionFitWindow& ui = window->Form();
  PasteColumnAndRow(ui.二乘曲线拟合列表框, ui.独立变量观察值编辑框);
  PasteInto(ui.y值列表框, kColumn);
  // The value box pastes into the list that last had the focus.
  PasteInto(ui.独立变量观察值编辑框, kRow);
  // The value-box paste went into y值列表框, the list focused last, while 二乘曲线拟合列表框 keeps its earlier
  // six items.
  EXPECT_EQ(Items(*ui.y值列表框), kColumnItems + kRowItems);
  EXPECT_EQ(Items(*ui.二乘曲线拟合列表框), kColumnItems + kRowItems);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, TheEquationsRightSideTakesAColumnAndARowUpToItsCapacity) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  PasteColumnAndRow(ui.x变量系数列表框, ui.联立方程操作值编辑框);
  EXPECT_TRUE(messages.shown.empty());

  // The list already holds six items; two pastes of thirty would make 66, cut at the cap of 50.
  // The first paste brings it to 36, so the second adds only its first 14, item 49 is "14", and
  // one message names the cap.
  QString thirty;
  for (int i = 1; i <= 30; ++i) thirty += QString::number(i) + "\r\n";
  for (int i = 0; i < 2; ++i) PasteInto(ui.x变量系数列表框, thirty);
  EXPECT_EQ(ui.x变量系数列表框->count(), 50);
  EXPECT_EQ(ui.x变量系数列表框->item(49)->text(), "14");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"数组成员最大为50", MessageIcon::None}}));
}

TEST_F(ToolWindowClipboardTest, AColumnWithThousandsSeparatorsIsOneNumberPerLine) {
  const auto window = Open<CalculusWindow>();
  // Commas inside a number are thousands separators and are dropped, not read as cell breaks.
  PasteInto(window->Form().浮点数组列表框, "1,234\r\n2,345\r\n3,456\r\n");
  EXPECT_EQ(Items(*window->Form().浮点数组列表框), (QStringList{"1234", "2345", "3456"}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, ASpreadsheetBlockWithThousandsSeparatorsFillsTheStatisticsTable) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  // A 2×2 block fills the table row by row; the second-dimension list then shows the values of the
  // first row.
  PasteInto(ui.概要统计第一维列表框, "1,234\t5\r\n6,789\t7\r\n");
  EXPECT_TRUE(messages.shown.empty());
  const EntryArray& table = app.equationsAndStatistics.statisticsTable;
  EXPECT_EQ(table.values.Dimensions(), (std::vector<std::size_t>{2, 2}));
  EXPECT_EQ(table.values.Values(), (std::vector<double>{1234, 5, 6789, 7}));
  EXPECT_EQ(Items(*ui.概要统计第二维列表框), (QStringList{"1234", "5"}));
}

TEST_F(ToolWindowClipboardTest, ASpreadsheetBlockWithThousandsSeparatorsFillsAMatrixBox) {
  const auto window = Open<MatrixWindow>();
  PasteInto(window->Form().矩阵1编辑框, "1,234\t5\r\n6,789\t7\r\n");
  // Tabs become commas and CR LF becomes LF, with the last line end dropped.
  EXPECT_EQ(window->Form().矩阵1编辑框->toPlainText(), "1234,5\n6789,7");
}

TEST_F(ToolWindowClipboardTest, ANumberPastedIntoAFilledTableSetsTheSelectedValue) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  // Selecting row 1 in both lists selects element (1, 1); a single number pasted into either list
  // replaces that element only, first with 7 and then with 8, and asks nothing.
  PasteInto(ui.概要统计第一维列表框, "1\t2\r\n3\t4\r\n");
  SetCurrentRow(ui.概要统计第一维列表框, 1);
  SetCurrentRow(ui.概要统计第二维列表框, 1);
  PasteInto(ui.概要统计第二维列表框, "7\r\n");
  EXPECT_EQ(app.equationsAndStatistics.statisticsTable.values.Values(), (std::vector<double>{1, 2, 3, 7}));
  EXPECT_EQ(Items(*ui.概要统计第二维列表框), (QStringList{"3", "7"}));
  PasteInto(ui.概要统计第一维列表框, "8");
  EXPECT_EQ(app.equationsAndStatistics.statisticsTable.values.Values(), (std::vector<double>{1, 2, 3, 8}));
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, ABlockReplacesATableWithDataOnlyWhenTheUserSaysSo) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  const EntryArray& table = app.equationsAndStatistics.statisticsTable;
  PasteInto(ui.概要统计第一维列表框, "1\t2\r\n3\t4\r\n");
  EXPECT_TRUE(messages.asked.empty()) << "nothing to lose yet";

  // Replacing a filled table needs a yes: with false the 2×2 table and its second dimension stay;
  // with true the 1×3 block replaces it and the dimension becomes 3.
  messages.answer = false;
  PasteInto(ui.概要统计第二维列表框, "5\t6\t7\r\n");
  EXPECT_EQ(messages.asked, std::vector<std::string>{"是否用粘贴的数据替换现有数组？"});
  EXPECT_EQ(table.values.Values(), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(ui.第二维编辑框->text(), "2");

  messages.answer = true;
  PasteInto(ui.概要统计第二维列表框, "5\t6\t7\r\n");
  EXPECT_EQ(messages.asked.size(), 2u);
  EXPECT_EQ(table.values.Values(), (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(ui.第二维编辑框->text(), "3");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, AThreeByFourBlockMakesTheStatisticsTable) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  // The first list gets one entry per row and the second the selected row's values, here 1…4.
  PasteInto(ui.概要统计第一维列表框, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ui.第一维编辑框->text(), "3");
  EXPECT_EQ(ui.第二维编辑框->text(), "4");
  EXPECT_EQ(Items(*ui.概要统计第一维列表框), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Items(*ui.概要统计第二维列表框), (QStringList{"1", "2", "3", "4"}));
  const EntryArray& table = app.equationsAndStatistics.statisticsTable;
  EXPECT_EQ(table.values.Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // The statistics work per row: the minima of the three rows are 1, 5 and 9.
  QTest::mouseClick(ui.概要统计计算超级按钮, Qt::LeftButton);
  EXPECT_TRUE(ui.结果值编辑框->toPlainText().startsWith("最小值:\n1\n5\n9\n"));
}

TEST_F(ToolWindowClipboardTest, ARaggedBlockLeavesTheStatisticsTableAlone) {
  const auto window = Open<EquationsStatisticsWindow>();
  Ui::EquationsStatisticsWindow& ui = window->Form();
  // The first paste makes a 2×2 table; the second has rows of 3 and 2 cells, so it is refused with
  // a warning and the 2×2 table and its dimension stay.
  PasteInto(ui.概要统计第二维列表框, "1\t2\r\n3\t4\r\n");
  PasteInto(ui.概要统计第二维列表框, "1\t2\t3\r\n4\t5\r\n");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"粘贴的数据行列数不一致", MessageIcon::Warning}}));
  EXPECT_EQ(app.equationsAndStatistics.statisticsTable.values.Values(), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(ui.第一维编辑框->text(), "2");
}

TEST_F(ToolWindowClipboardTest, CalculusSamplesTakeAColumnAndARow) {
  const auto window = Open<CalculusWindow>();
  PasteColumnAndRow(window->Form().浮点数组列表框, window->Form().操作值编辑框);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, FourierListsTakeAColumnAndARowIntoTheCheckedSet) {
  const auto window = Open<FourierWindow>();
  Ui::FourierWindow& ui = window->Form();
  // A paste goes to whichever of the real and imaginary lists is checked.
  ui.傅立叶变换单选框->click();
  ui.实数据集单选框->click();
  PasteColumnAndRow(ui.实数集列表框, ui.数值编辑框);
  ui.虚数据集单选框->click();
  PasteColumnAndRow(ui.虚数集列表框, ui.数值编辑框);
  EXPECT_EQ(Items(*ui.实数集列表框), kColumnItems + kRowItems);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToolWindowClipboardTest, FourierArraysKeepThePowerOfTwoRule) {
  const auto window = Open<FourierWindow>();
  Ui::FourierWindow& ui = window->Form();
  ui.数据集实值单选框->click();
  // Two rows of four pass the rule since both counts are powers of two; the later three rows fail
  // it, so that paste is refused and the 2×4 array kept.
  PasteInto(ui.成员数量列表框, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(app.fourier.realArray.values.Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Items(*ui.成员数量列表框), (QStringList{"1", "2"}));

  PasteInto(ui.成员数量列表框, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"维数必须是2的幂", MessageIcon::None}}));
  EXPECT_EQ(app.fourier.realArray.values.Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ToolWindowClipboardTest, AThreeByFourBlockMakesTheBuiltMatrix) {
  const auto window = Open<MatrixWindow>();
  Ui::MatrixWindow& ui = window->Form();
  // A 3×4 block pasted into a dimension list builds scalarMatrix with those dimensions, row by
  // row.
  PasteInto(ui.第二维列表框, "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ui.第一维编辑框->text(), "3");
  EXPECT_EQ(ui.第二维编辑框->text(), "4");
  EXPECT_EQ(Items(*ui.第一维列表框), (QStringList{"1", "2", "3"}));
  const EntryArray& matrix = app.matrix.scalarMatrix;
  EXPECT_EQ(matrix.rows, 3);
  EXPECT_EQ(matrix.columns, 4);
  EXPECT_EQ(matrix.values.Values(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // A ragged block is refused with a warning and leaves the matrix and its row list as they were.
  PasteInto(ui.第一维列表框, "1\t2\r\n3\r\n");
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"粘贴的数据行列数不一致", MessageIcon::Warning}}));
  EXPECT_EQ(matrix.rows, 3);
  EXPECT_EQ(Items(*ui.第一维列表框), (QStringList{"1", "2", "3"}));
}

TEST_F(ToolWindowClipboardTest, MatrixBoxesTakeATabBlockInTheirCommaForm) {
  const auto window = Open<MatrixWindow>();
  Ui::MatrixWindow& ui = window->Form();
  PasteInto(ui.矩阵1编辑框, "1\t2\r\n3\t4\r\n");
  EXPECT_EQ(ui.矩阵1编辑框->toPlainText(), "1,2\n3,4");
  // Transposing the pasted box shows that its comma form is read as a real 2×2 matrix.
  QTest::mouseClick(ui.矩阵转置超级按钮, Qt::LeftButton);
  EXPECT_EQ(ui.结果编辑框->toPlainText(), "1,3\n2,4");
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
