#include "help_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include <fstream>
#include <set>
#include <utility>

#include "window_test.h"

namespace {

class HelpWindowTest : public WindowTest {};

TEST_F(HelpWindowTest, ShowsTheTextReadOnlyWithTheWindowNameInTheCaption) {
  app.helpFiles.ShowHelpText("第一行\r\n第二行\r\n", "矩阵运算");
  const std::vector<HelpWindow*> windows = HelpWindows();
  ASSERT_EQ(windows.size(), 1u);
  HelpWindow* help = windows.front();
  EXPECT_EQ(help->Caption()->text(), "矩阵运算 — 帮助");
  EXPECT_EQ(help->windowTitle(), "矩阵运算 — 帮助");
  EXPECT_EQ(help->TextView()->toPlainText(), "第一行\n第二行\n");
  EXPECT_TRUE(help->TextView()->isReadOnly());
  EXPECT_TRUE(help->TextView()->textInteractionFlags() & Qt::TextSelectableByMouse);
  EXPECT_TRUE(help->windowFlags() & Qt::FramelessWindowHint);
  QTest::mouseClick(help->CloseButton(), Qt::LeftButton);
  EXPECT_TRUE(HelpWindows().empty());
}

TEST_F(HelpWindowTest, AWindowWithoutANameGetsAPlainCaption) {
  app.helpFiles.ShowHelpText("x");
  ASSERT_EQ(HelpWindows().size(), 1u);
  EXPECT_EQ(HelpWindows().front()->Caption()->text(), "帮助");
}

// A tool window is modal over the calculator; its help window opens over it
// and takes input while the tool window stays open.
TEST_F(HelpWindowTest, OpensOverAModalWindowAndTakesInput) {
  QDialog toolWindow;
  bool helpClosedByClick = false;
  OnNextModal([&](QWidget* modal) {
    app.helpFiles.ShowHelpText("复数的加法\r\n", "复数运算");
    const std::vector<HelpWindow*> windows = HelpWindows();
    ASSERT_EQ(windows.size(), 1u);
    HelpWindow* help = windows.front();
    EXPECT_EQ(help->parentWidget(), modal);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // A click through the window system reaches the help window: it is not blocked.
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, help->CloseButton()->geometry().center());
    helpClosedByClick = HelpWindows().empty();
    static_cast<QDialog*>(modal)->reject();
  });
  toolWindow.exec();
  EXPECT_TRUE(helpClosedByClick);
}

// Help windows opened one after another never cover each other exactly.
TEST_F(HelpWindowTest, FurtherWindowsOpenOffsetFromTheOpenOnes) {
  app.helpFiles.ShowHelpText("一\r\n", "矩阵运算");
  app.helpFiles.ShowHelpText("二\r\n", "矩阵运算使用说明");
  app.helpFiles.ShowHelpText("三\r\n", "复数运算");
  const std::vector<HelpWindow*> windows = HelpWindows();
  ASSERT_EQ(windows.size(), 3u);
  std::set<std::pair<int, int>> places;
  for (HelpWindow* help : windows) places.insert({help->x(), help->y()});
  EXPECT_EQ(places.size(), 3u);
}

// A line is broken only where the text breaks it, never between the words
// of an expression: the window widens to the longest line, and scrolls
// sideways beyond the screen.
TEST_F(HelpWindowTest, LinesAreNeverBrokenInside) {
  const std::string line = "   运算符 + - * / 和乘方 ^，如 x^2；乘方从右往左算，且先于正负号和乘除：-2^2 = -4，2^3^2 = 512；";
  app.helpFiles.ShowHelpText(line + "\r\n" + line + line + line + "\r\n", "算式解析");
  ASSERT_EQ(HelpWindows().size(), 1u);
  HelpWindow* help = HelpWindows().front();
  help->show();
  QApplication::processEvents();
  EXPECT_EQ(help->TextView()->lineWrapMode(), QPlainTextEdit::NoWrap);
  const QTextBlock first = help->TextView()->document()->firstBlock();
  EXPECT_EQ(first.layout()->lineCount(), 1);
  EXPECT_GT(help->width(), 560) << "wider than the least width, as far as the screen allows";
  EXPECT_LE(help->width(), QApplication::primaryScreen()->availableGeometry().width());
}

TEST_F(HelpWindowTest, DocumentsOpenInTheHelpWindow) {
  std::filesystem::create_directories(ProgramDirectory() / "帮助");
  std::ofstream(ProgramDirectory() / "帮助" / "矩阵运算.txt", std::ios::binary) << "矩阵的逆\r\n";
  app.helpFiles.ShowHelpDocument(app.programDirectory / "帮助" / "矩阵运算.txt", "矩阵运算");
  ASSERT_EQ(HelpWindows().size(), 1u);
  EXPECT_EQ(HelpWindows().front()->TextView()->toPlainText(), "矩阵的逆\n");
  EXPECT_TRUE(std::filesystem::is_empty(TemporaryDirectory()));
}

}  // namespace
