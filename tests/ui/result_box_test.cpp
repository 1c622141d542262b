/*
 * Result text reaches a QPlainTextEdit through ShowResultText, with CR LF turned into LF. Results
 * longer than 10000 lines or with lines longer than 4000 characters are shown cut, with a note
 * line at the end, while WholeResultText and the last action of the menu from CreateResultMenu,
 * 复制全部结果, still give the full text. Each ShowResultText call replaces both the shown and the whole
 * text.
 */
#include "result_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <string>

#include "matrix_window.h"
#include "ui_matrix_window.h"
#include "window_test.h"

namespace {

class ResultBoxTest : public WindowTest {
 protected:
  // The lines 1 … count, each ending in CR LF.
  static std::string NumberedLines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += std::to_string(line) + "\r\n";
    return text;
  }
  QStringList ShownLines() const { return box.toPlainText().split('\n'); }
  // The copy-all action must be the menu's last entry; the menu is owned here and deleted on
  // return.
  void CopyAllThroughTheMenu() {
    const std::unique_ptr<QMenu> menu(CreateResultMenu(box, QPoint(5, 5)));
    QAction* copyAll = menu->actions().back();
    ASSERT_EQ(copyAll->text(), "复制全部结果");
    copyAll->trigger();
  }

  QPlainTextEdit box;
};

TEST_F(ResultBoxTest, AShortResultIsShownWhole) {
  ShowResultText(box, "最小值:\r\n1\r\n2\r\n");
  EXPECT_EQ(box.toPlainText(), "最小值:\n1\n2\n");
  EXPECT_EQ(WholeResultText(box), "最小值:\n1\n2\n");
  CopyAllThroughTheMenu();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "最小值:\n1\n2\n");
}

// A narrow box never breaks a number over lines: each line of the text
// stays one line on the screen, and the box scrolls sideways instead.
TEST_F(ResultBoxTest, ANarrowBoxScrollsRatherThanSplittingANumber) {
  // 90 pixels is too narrow for the longest line, so a horizontal scroll range must appear while
  // each block stays one laid-out line.
  box.resize(90, 200);
  box.show();
  ShowResultText(box, "多项式系数：\r\n5.559599683796e-097\r\n-1234567890123.456\r\n2\r\n");
  QApplication::processEvents();
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
  EXPECT_GT(box.horizontalScrollBar()->maximum(), 0);
}

TEST_F(ResultBoxTest, AResultOfTooManyLinesShowsItsHeadAndSaysSo) {
  ShowResultText(box, NumberedLines(25000));
  const QStringList lines = ShownLines();
  // 10000 numbered lines plus the note line.
  ASSERT_EQ(lines.size(), 10001);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[9999], "10000");
  EXPECT_TRUE(lines[10000].startsWith("（结果共25000行，太长，只显示了前10000行")) << lines[10000].toStdString();
  EXPECT_TRUE(lines[10000].contains("复制全部结果"));

  CopyAllThroughTheMenu();
  const QString whole = QGuiApplication::clipboard()->text();
  // The full text keeps every line but is one character shorter per line, the CR of each CR LF.
  EXPECT_EQ(whole.size(), static_cast<qsizetype>(NumberedLines(25000).size() - 25000));
  EXPECT_TRUE(whole.endsWith("\n24999\n25000\n"));

  // The next result replaces the whole text too.
  ShowResultText(box, "3\r\n");
  EXPECT_EQ(box.toPlainText(), "3\n");
  EXPECT_EQ(WholeResultText(box), "3\n");
}

TEST_F(ResultBoxTest, ALongLineIsCutOnACharacter) {
  std::string line;
  for (int i = 0; i < 3000; ++i) line += "1,汉";  // 9,000 characters
  ShowResultText(box, line + "\r\n2\r\n");
  const QStringList lines = ShownLines();
  ASSERT_EQ(lines.size(), 3);
  // Each piece is three characters, so the 4000 kept characters end on the "1" that starts piece
  // 1334, followed by the two-character ellipsis.
  EXPECT_EQ(lines[0].size(), 4000 + 2);
  EXPECT_TRUE(lines[0].startsWith("1,汉1,汉"));
  EXPECT_TRUE(lines[0].endsWith("1,汉1……"));
  EXPECT_EQ(lines[1], "2");
  EXPECT_TRUE(lines[2].startsWith("（结果共2行"));
  EXPECT_EQ(WholeResultText(box), QString::fromStdString(line + "\n2\n"));
}

// One row of a million products: a text edit took minutes to lay it out.
TEST_F(ResultBoxTest, TheMatrixWindowShowsAHugeProductInPart) {
  MatrixWindow window(app);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.Form().第一维编辑框->setText("1");
  window.Form().第二维编辑框->setText("1000000");
  QTest::mouseClick(window.Form().创建超级按钮, Qt::LeftButton);
  window.Form().标量编辑框->setText("2");
  QTest::mouseClick(window.Form().矩阵标量乘积超级按钮, Qt::LeftButton);
  const QStringList lines = window.Form().结果编辑框->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 4000 + 2);
  EXPECT_TRUE(lines[0].endsWith("0,0,……"));
  EXPECT_TRUE(lines[1].startsWith("（结果共1行"));
  // Matches a million one-character values with 999999 commas between them and no line end.
  EXPECT_EQ(WholeResultText(*window.Form().结果编辑框).size(), 1999999);
}

}  // namespace
