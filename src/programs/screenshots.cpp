// Renders every window to a PNG file on the offscreen platform, so that the
// user interface can be looked at without a display.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "app_state.h"
#include "calculus_window.h"
#include "complex_window.h"
#include "equations_statistics_window.h"
#include "expression_fit_window.h"
#include "fourier_window.h"
#include "framed_window.h"
#include "glyph_coverage.h"
#include "help_window.h"
#include "qt_translations.h"
#include "main_window.h"
#include "matrix_window.h"
#include "number_display.h"
#include "number_list_panel.h"
#include "plot_window.h"
#include "settings_window.h"
#include "tape_window.h"
#include "ui_calculus_window.h"
#include "ui_complex_window.h"
#include "ui_equations_statistics_window.h"
#include "ui_expression_fit_window.h"
#include "ui_main_window.h"
#include "ui_fourier_window.h"
#include "ui_matrix_window.h"

namespace {

// Shows nothing and answers every question with yes. This way no modal box can hold up a run on
// the offscreen platform, and a confirmation such as replacing an array always goes ahead.
class SilentMessages : public Messages {
 public:
  void Show(const std::string&, MessageIcon) override {}
  bool Ask(const std::string&) override { return true; }
};

// Set when a picture could not be written or a text of a window would show
// the missing-glyph box (no installed font covers it).
bool failed = false;

// Shows the window and lets pending events run, so its layout and painting are done before the
// grab. It then writes name.png and hides the window again. A failed write, and each text some
// installed font cannot draw, sets failed, which makes main return 1.
void Save(QWidget& window, const QDir& directory, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString path = directory.filePath(name + ".png");
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    failed = true;
  }
  for (const QString& text : TextsWithMissingGlyphs(window)) {
    std::fprintf(stderr, "%s: no installed font draws every character of \"%s\"\n", qPrintable(name), qPrintable(text));
    failed = true;
  }
  window.hide();
}

// Unlike Save, a picture that cannot be written is reported on stderr but does not set failed.
void SavePicture(const QPixmap& picture, const QDir& directory, const QString& name) {
  const QString path = directory.filePath(name + ".png");
  if (!picture.save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The calculator with the display's context menu open over a selected result.
void SaveDisplayContextMenu(MainWindow& window, const QDir& directory, const QString& name) {
  window.show();
  NumberDisplay* display = window.Form().显示编辑框;
  for (const QChar key : QStringLiteral("3.14159")) {  // typed, so that the calculator holds the text too
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(display, &press);
  }
  // With all of the typed text selected, the menu shows the actions that work on a selection.
  display->SelectAll();
  const QPoint inDisplay(60, 30);
  // The menu is owned here and deleted when this function returns.
  const std::unique_ptr<QMenu> menu(display->CreateContextMenu());
  menu->popup(display->mapToGlobal(inDisplay));
  QApplication::processEvents();
  // A popup menu is a separate top-level window, so the window's grab does not include it. The
  // menu's own grab is therefore painted over the window picture at the point the popup was
  // opened, mapped into window coordinates.
  QPixmap picture = window.grab();
  QPainter painter(&picture);
  painter.drawPixmap(display->mapTo(&window, inDisplay), menu->grab());
  painter.end();
  SavePicture(picture, directory, name);
  menu->hide();
  window.hide();
}

// The tape after a few calculations, one of them with a result too long to show whole.
void SaveTapeWindow(MainWindow& window, const QDir& directory, const QString& name) {
  window.show();
  Calculator& calculator = window.CalculatorLogic();
  // Starts from a cleared calculator, so the 3.14159 typed for the context-menu picture does not
  // become part of the first calculation on the tape.
  calculator.ClearAll();
  const auto press = [&](const char* keys) {
    for (const char* key = keys; *key; ++key) calculator.KeyTyped(static_cast<unsigned char>(*key));
  };
  press("12*3=");
  calculator.OperatorPressed(BinaryOperator::求余);
  press("7=");
  press("30");
  calculator.ApplyFunction(UnaryFunction::Sin);
  calculator.ClearAll();
  // 9^200 is about 7.06e190, a result of 191 digits.
  press("9^200=");
  press("1/3=");
  window.OpenTapeWindow();
  Save(*window.OpenedTapeWindow(), directory, name);
  window.OpenedTapeWindow()->hide();
  calculator.ClearAll();
  window.hide();
}

// (3+4i)/(1-2i) works out as (3+4i)(1+2i)/5 = -1+2i. The length of 1e200+1e200i is about
// 1.414e200, although squaring either part in double (1e400) would overflow.
void FillComplexWindow(ComplexWindow& window) {
  Ui::ComplexWindow& ui = window.Form();
  ui.复数数据1编辑框->setText("3+4i");
  ui.复数数据2编辑框->setText("1-2i");
  ui.相除超级按钮->click();
  ui.复数数据编辑框->setText("1e200+1e200i");
  ui.求复数长度超级按钮->click();
}

// Makes a 2 × 3 array and types 1.5 at row 0, column 1. It then multiplies the 2 × 2 matrix [1 2;
// 3 4.5] by the column [5; -6]. The product is [1·5+2·(-6); 3·5+4.5·(-6)] = [-7; -12].
void FillMatrixWindow(MatrixWindow& window) {
  Ui::MatrixWindow& ui = window.Form();
  ui.第一维编辑框->setText("2");
  ui.第二维编辑框->setText("3");
  ui.创建超级按钮->click();
  SelectRow(*ui.第一维列表框, 0);
  SelectRow(*ui.第二维列表框, 1);
  ui.操作值编辑框->setText("1.5");
  ui.标量编辑框->setText("2");
  ui.矩阵1编辑框->setPlainText("1,2\n3,4.5");
  ui.矩阵2编辑框->setPlainText("5\n-6");
  ui.矩阵相乘超级按钮->click();
}

void FillCalculusWindow(CalculusWindow& window) {
  Ui::CalculusWindow& ui = window.Form();
  // The samples are x² at x = 0 … 4, matching the sample spacing of 1 typed below, and the
  // integration bounds are 1 to 3. The other boxes are filled as well, so the single click
  // computes with every field set.
  for (const char* sample : {"0", "1", "4", "9", "16"}) {
    ui.操作值编辑框->setText(sample);
    ui.添加超级按钮->click();
  }
  ui.样本区间编辑框->setText("1");
  ui.积分下限编辑框->setText("1");
  ui.积分上限编辑框->setText("3");
  ui.x已知值编辑框->setText("0");
  ui.y已知值编辑框->setText("1");
  ui.要求解的x编辑框->setText("1");
  ui.容许误差编辑框->setText("1e-6");
  ui.初始步长编辑框->setText("0.1");
  ui.最小步长编辑框->setText("1e-6");
  ui.离散化数值积分函数数值积分计算超级按钮->click();
}

// The calculus window while e^x over 2^31 − 1 intervals runs in the background.
void StartLongIntegral(CalculusWindow& window) {
  Ui::CalculusWindow& ui = window.Form();
  ui.函数数值积分单选框->click();
  ui.样本区间编辑框->setText("2147483647");
  ui.积分下限编辑框->setText("0");
  ui.积分上限编辑框->setText("1");
  ui.离散化数值积分函数数值积分计算超级按钮->click();
}

// A row of a million products: the result box shows its head.
void ScaleHugeMatrix(MatrixWindow& window) {
  Ui::MatrixWindow& ui = window.Form();
  ui.第一维编辑框->setText("1");
  // 1 × 1,000,000 is exactly the limit of 1000000 elements that ArrayEntryPanel allows.
  ui.第二维编辑框->setText("1000000");
  ui.创建超级按钮->click();
  ui.标量编辑框->setText("2");
  ui.矩阵标量乘积超级按钮->click();
}

// Four real samples 1 … 4 and four imaginary zeros are entered before the one-dimensional run.
// Next, two 2 × 4 arrays are created, one after each of the two data-set radio buttons. Element
// (0, 0) is set to 1 before the two-dimensional run.
void FillFourierWindow(FourierWindow& window) {
  Ui::FourierWindow& ui = window.Form();
  ui.傅立叶变换单选框->click();
  for (const char* sample : {"1", "2", "3", "4"}) {
    ui.数值编辑框->setText(sample);
    ui.添加按钮->click();
  }
  ui.虚数据集单选框->click();
  for (const char* sample : {"0", "0", "0", "0"}) {
    ui.数值编辑框->setText(sample);
    ui.添加按钮->click();
  }
  ui.开始计算按钮->click();
  ui.第一维编辑框->setText("2");
  ui.第二维编辑框->setText("4");
  ui.数据集虚值单选框->click();
  ui.创建按钮->click();
  ui.数据集实值单选框->click();
  ui.创建按钮->click();
  SelectRow(*ui.成员数量列表框, 0);
  SelectRow(*ui.成员数据列表框, 0);
  ui.成员数据编辑框->setText("1");
  ui.二维开始计算按钮->click();
}

// Types each value into the box and clicks the button, as a user would.
void Enter(QLineEdit* box, QPushButton* button, std::initializer_list<const char*> values) {
  for (const char* value : values) {
    box->setText(value);
    button->click();
  }
}

void FillExpressionFitWindow(ExpressionFitWindow& window) {
  Ui::ExpressionFitWindow& form = window.Form();
  // The integrand contains tan(x), whose pole at π/2 ≈ 1.5708 lies just past the upper bound of
  // 1.5.
  form.计算表达式编辑框->setText("3*exp(x)*tan(x)/(8+log(x))");
  form.积分上限编辑框->setText("1.5");
  form.积分下限编辑框->setText("1");
  form.误差编辑框->setText("0.000001");
  form.算式解析超级按钮->click();
  form.三次多项式方程单选框->click();
  // Four points, (0,0), (1,1), (2,0) and (3,2), for the cubic fit chosen just above.
  Enter(form.独立变量观察值编辑框, form.二乘曲线拟合添加超级按钮, {"0", "1", "2", "3"});
  window.ListPanel().SetFocusTarget(1);
  Enter(form.独立变量观察值编辑框, form.二乘曲线拟合添加超级按钮, {"0", "1", "0", "2"});
  form.运算超级按钮->click();
}

void FillEquationsStatisticsWindow(EquationsStatisticsWindow& window) {
  Ui::EquationsStatisticsWindow& form = window.Form();
  form.联立方程阶数编辑框->setText("3");
  form.联立方程创建超级按钮->click();
  // With the right-hand sides 8, -11 and -3, the solution is x = 2, y = 3, z = -1. For example,
  // the first row gives 2·2 + 3 − (−1) = 8.
  const double coefficients[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
  for (int row = 0; row < 3; ++row) {
    SelectRow(*form.联立方程第一维列表框, row);
    for (int column = 0; column < 3; ++column) {
      SelectRow(*form.联立方程第二维列表框, column);
      // No button click follows: each value goes in with the text itself, at the row and column
      // selected just before.
      form.系数值编辑框->setText(QString::number(coefficients[row][column]));
    }
  }
  Enter(form.联立方程操作值编辑框, form.联立方程添加超级按钮, {"8", "-11", "-3"});
  form.第一维编辑框->setText("2");
  form.第二维编辑框->setText("3");
  form.创建超级按钮->click();
  form.操作值编辑框->setText("3.5");
  form.概要统计计算超级按钮->click();
  form.联立方程计算超级按钮->click();
}

// Clicks the button and saves the plot window that it opens modally, then
// closes it.
void SavePlot(QAbstractButton* button, const QDir& directory, const QString& name) {
  // The plot window is modal, so button->click() returns only once it closes. The timer is started
  // before the click, and it fires every 20 ms inside the modal loop. When the active modal widget
  // is a PlotWindow, the timer grabs it and closes it, which lets click() return. A failed write
  // here does not set failed.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, directory, name] {
    // Any other modal widget, or none, leaves the timer running until the plot appears.
    auto* plot = dynamic_cast<PlotWindow*>(QApplication::activeModalWidget());
    if (!plot) return;
    poll->stop();
    poll->deleteLater();
    // Lets the newly shown plot finish its layout and painting before the grab.
    QApplication::processEvents();
    const QString path = directory.filePath(name + ".png");
    if (!plot->grab().save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    plot->close();
  });
  poll->start(20);
  button->click();
}

void SaveExpressionFitPlots(AppState& app, const QDir& directory) {
  ExpressionFitWindow window(app);
  Ui::ExpressionFitWindow& form = window.Form();
  window.show();
  form.计算表达式编辑框->setText("sin(3*x)*exp(x/2)");
  form.积分上限编辑框->setText("3.5");
  form.积分下限编辑框->setText("0");
  form.误差编辑框->setText("0.000001");
  SavePlot(form.算式图形超级按钮, directory, "plot_integrand");
  // A square root is undefined left of 0: the curve starts there.
  form.计算表达式编辑框->setText("sqrt(x)*cos(2*x)");
  form.积分下限编辑框->setText("-1");
  SavePlot(form.算式图形超级按钮, directory, "plot_integrand_with_gap");
  // A pole inside: the y axis fits the curve away from it, the pole is a gap.
  form.计算表达式编辑框->setText("1/x");
  form.积分上限编辑框->setText("1");
  SavePlot(form.算式图形超级按钮, directory, "plot_pole");

  // Eight observations for a degree-2 least-squares fit. The second list gets its values after
  // SetFocusTarget(1).
  Enter(form.独立变量观察值编辑框, form.二乘曲线拟合添加超级按钮, {"0", "1", "2", "3", "4", "5", "6", "7"});
  window.ListPanel().SetFocusTarget(1);
  Enter(form.独立变量观察值编辑框, form.二乘曲线拟合添加超级按钮, {"1.2", "1.9", "3.8", "4.1", "5.9", "5.2", "3.9", "2.1"});
  form.次数编辑框->setText("2");
  form.运算超级按钮->click();
  Save(window, directory, "expression_fit_window_degree");
  // Save hid the window; it is shown again for the plots opened from its buttons.
  window.show();
  SavePlot(form.拟合图形超级按钮, directory, "plot_least_squares");
  form.三次样条插值单选框->click();
  // 4.5 lies between the observations at 4 and 5.
  form.独立变量观察值编辑框->setText("4.5");
  SavePlot(form.拟合图形超级按钮, directory, "plot_spline");
}

void SaveFourierPlots(AppState& app, const QDir& directory) {
  FourierWindow window(app);
  Ui::FourierWindow& form = window.Form();
  window.show();
  form.傅立叶变换单选框->click();
  // Two cosines, at bins 2 and 5 of 16 samples.
  Enter(form.数值编辑框, form.添加按钮,
        {"1.5", "0.2", "-0.9", "0.3", "0.5", "-1.4", "0.1", "1.1", "-0.5", "-0.4",
         "0.9", "-0.6", "-1.5", "0.7", "0.4", "0.2"});
  form.开始计算按钮->click();
  SavePlot(form.图形按钮, directory, "plot_fourier_magnitudes");
  form.求能谱周期图单选框->click();
  // The spacing is 0.01 s, so 16 samples span 0.16 s and bin k is k / 0.16 Hz. The cosines at bins
  // 2 and 5 are therefore at 12.5 Hz and 31.25 Hz.
  form.时间间隔编辑框->setText("0.01");
  Enter(form.数值编辑框, form.添加按钮,
        {"1.5", "0.2", "-0.9", "0.3", "0.5", "-1.4", "0.1", "1.1", "-0.5", "-0.4",
         "0.9", "-0.6", "-1.5", "0.7", "0.4", "0.2"});
  form.开始计算按钮->click();
  SavePlot(form.图形按钮, directory, "plot_periodogram");

  form.第一维编辑框->setText("8");
  form.第二维编辑框->setText("16");
  form.数据集虚值单选框->click();
  form.创建按钮->click();
  form.数据集实值单选框->click();
  form.创建按钮->click();
  // A row of ones on top, a ramp in row 3 and a spike in row 6.
  const auto set = [&form](int row, int column, const char* value) {
    SelectRow(*form.成员数量列表框, row);
    SelectRow(*form.成员数据列表框, column);
    form.成员数据编辑框->setText(value);
  };
  for (int column = 0; column < 16; ++column) set(0, column, "1");
  // The QByteArray temporary lasts until the end of the call, so the pointer it hands to set stays
  // valid while set runs.
  for (int column = 0; column < 8; ++column) set(3, column, QByteArray::number(column).constData());
  set(6, 5, "6");
  form.二维开始计算按钮->click();
  SavePlot(form.二维图形按钮, directory, "plot_heat_map");
  window.hide();

  // Nothing to draw: the window says so.
  FourierWindow empty(app);
  empty.show();
  empty.Form().清空列表框按钮->click();
  SavePlot(empty.Form().图形按钮, directory, "plot_no_data");
}

// A fresh tool window with data typed into it, as a user would leave it.
template <typename Window>
void SaveFilled(AppState& app, void (*fill)(Window&), const QDir& directory, const QString& name) {
  Window window(app);
  fill(window);
  Save(window, directory, name);
}

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen when QApplication is constructed, so the variable has to be set
  // before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ApplyApplicationLook();
  InstallChineseQtTranslations(application);
  // The output directory is the first argument, or "screenshots". mkpath creates any missing
  // parent directories.
  const QDir directory(argc > 1 ? argv[1] : "screenshots");
  QDir().mkpath(directory.path());

  // AppState works in an empty temporary directory, which QTemporaryDir removes when main returns.
  QTemporaryDir programDirectory;
  SilentMessages messages;
  // Help opens in a HelpWindow, which is found among the top-level widgets below.
  HelpFiles helpFiles(ShowInHelpWindow);
  AppState app(programDirectory.path().toStdString(), messages, helpFiles);

  MainWindow mainWindow(app);
  Save(mainWindow, directory, "main_window");
  SaveDisplayContextMenu(mainWindow, directory, "main_window_context_menu");
  SettingsWindow settingsWindow(app);
  Save(settingsWindow, directory, "settings_window");
  // Runs after the context-menu picture, whose typed text SaveTapeWindow clears first.
  SaveTapeWindow(mainWindow, directory, "tape_window");
  SaveFilled<ComplexWindow>(app, FillComplexWindow, directory, "complex_window");
  SaveFilled<MatrixWindow>(app, FillMatrixWindow, directory, "matrix_window");
  SaveFilled<CalculusWindow>(app, FillCalculusWindow, directory, "calculus_window");
  SaveFilled<CalculusWindow>(app, StartLongIntegral, directory, "calculus_window_computing");
  SaveFilled<MatrixWindow>(app, ScaleHugeMatrix, directory, "matrix_window_huge_result");
  SaveFilled<FourierWindow>(app, FillFourierWindow, directory, "fourier_window");
  SaveFilled<ExpressionFitWindow>(app, FillExpressionFitWindow, directory, "expression_fit_window");
  SaveFilled<EquationsStatisticsWindow>(app, FillEquationsStatisticsWindow, directory,
                                        "equations_statistics_window");
  SaveExpressionFitPlots(app, directory);
  SaveFourierPlots(app, directory);
  // The help window as the calculator's "?" opens it.
  mainWindow.show();
  mainWindow.Form().帮助按钮->click();
  // If no HelpWindow has opened, no help picture is written and failed is left unchanged.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<HelpWindow*>(window)) Save(*help, directory, "help_window");
  return failed ? 1 : 0;
}
