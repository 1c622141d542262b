/*
 * Checks, for each of four tool-window buttons on the main calculator window, that clicking it
 * opens the expected window modally, that the modal's help and close buttons work, and that the
 * main window ignores clicks meanwhile. Each NavigationCase row supplies how to find the button, a
 * type check for the opened window, and the heading the help text must start with. The fixture
 * shows and activates a MainWindow before every case, and the modal is handled inside an
 * OnNextModal callback registered before the opening click.
 */
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include "calculus_window.h"
#include "case_name.h"
#include "complex_window.h"
#include "fourier_window.h"
#include "main_window.h"
#include "matrix_window.h"
#include "tool_window_testing.h"
#include "ui_main_window.h"
#include "window_test.h"

namespace {

struct NavigationCase {
  const char* name;
  std::function<QPushButton*(Ui::MainWindow&)> button;
  std::function<bool(QWidget*)> isExpectedWindow;
  const char* helpHeading;
};

// Makes gtest print only the row's name when it reports a case.
void PrintTo(const NavigationCase& row, std::ostream* out) { *out << row.name; }

class ToolWindowNavigation : public WindowTest, public testing::WithParamInterface<NavigationCase> {
 protected:
  ToolWindowNavigation() : mainWindow(app) {
    mainWindow.show();
    mainWindow.activateWindow();
    // Waits for activation so later simulated mouse clicks reach an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  }

  Ui::MainWindow& ui() { return mainWindow.Form(); }
  QString Display() { return ui().显示编辑框->toPlainText(); }

  MainWindow mainWindow;
};

TEST_P(ToolWindowNavigation, ButtonOpensTheWindowModallyAndItsFrameButtonsWork) {
  QPushButton* button = GetParam().button(ui());
  EXPECT_TRUE(button->isEnabled());
  bool opened = false;
  // Registered before the opening click; opened records that the callback actually ran, which is
  // checked after the click.
  OnNextModal([&](QWidget* modal) {
    opened = true;
    EXPECT_TRUE(GetParam().isExpectedWindow(modal));
    EXPECT_EQ(modal->pos(), QPoint(50, 50));
    // The calculator takes no click while the window is open.
    QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {},
                      ui().数字7按钮->mapTo(&mainWindow, QPoint(5, 5)));
    Click(modal->findChild<QPushButton*>("帮助按钮"));
    const std::string help = OnlyHelpText();
    // rfind starting at position 0 can only match at index 0, so this passes only when the help
    // text begins with the heading; on failure, the first 60 characters are shown.
    EXPECT_EQ(help.rfind(GetParam().helpHeading, 0), 0u) << help.substr(0, 60);
    Click(modal->findChild<QPushButton*>("关闭按钮"));
  });
  Click(button);
  EXPECT_TRUE(opened);
  // A display still at "0" confirms that the digit-7 click made while the modal was open had no
  // effect.
  EXPECT_EQ(Display(), "0");
}

template <typename Window>
bool Is(QWidget* widget) {
  // dynamic_cast yields null when the widget is not a Window, so this is a plain type test.
  return dynamic_cast<Window*>(widget) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToolWindowNavigation,
    testing::Values(
        NavigationCase{"calculus", [](Ui::MainWindow& ui) { return ui.微积分按钮; }, Is<CalculusWindow>,
                       "--------- 微积分 --------\n"},
        NavigationCase{"complex", [](Ui::MainWindow& ui) { return ui.复数运算按钮; }, Is<ComplexWindow>,
                       "--------- 复数运算 --------\n"},
        NavigationCase{"matrix", [](Ui::MainWindow& ui) { return ui.矩阵运算按钮; }, Is<MatrixWindow>,
                       "--------- 矩阵运算 -----------\n"},
        NavigationCase{"fourier", [](Ui::MainWindow& ui) { return ui.傅立叶变换按钮; }, Is<FourierWindow>,
                       "傅立叶变换\n"}),
    kCaseName);

}  // namespace
