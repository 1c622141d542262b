/*
 * Builds the calculator's main window and ties it to calculator_. calculator_ drives the display
 * through SetDisplayText, ReplaceDisplayText, SetKeyEnabled and SetCheckedRadix, and it receives
 * every key press that the display's event filter turns into a code. Buttons, keyboard keys and
 * the display's menu all end in calculator_ calls. Tool windows open modally and give focus back
 * to the display, while the tape window is created once and kept. The constructor loads the
 * settings file into app_.settings before it starts calculator_.
 */
#include "main_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <utility>

#include "app_state.h"
#include "clipboard_text.h"
#include "calculus_window.h"
#include "complex_window.h"
#include "fourier_window.h"
#include "matrix_window.h"
#include "equations_statistics_window.h"
#include "expression_fit_window.h"
#include "settings_window.h"
#include "tape_window.h"
#include "ui_main_window.h"

namespace {

constexpr const char* kHelpText =
    "青梧科学计算器是一款非常实用的科学计算器软件。\r\n"
    "能完成16进制，10进制，8进制，2进制互相之间的转换。\r\n"
    "能完成平方，立方，N次方的运算。\r\n"
    "能正弦，余弦，正切，余切，求余，取整，取绝对值，角弧度转换等运算。\r\n"
    "\r\n"
    "同时能够进行算式解析，曲线拟合，联立方程，概要统计，微积分，复数运算\r\n"
    "矩阵运算，傅立叶变换等常用计算器所没有的功能。\r\n"
    "\r\n"
    "键盘按键：\r\n"
    "0～9、A～F：输入数字（A～F 只在16进制下可用）；.：小数点（各进制均可用）\r\n"
    "+、-、*、/：加、减、乘、除；\\：整除；^：N次方\r\n"
    "Enter 或 =：等号，再按一次重复上一次运算\r\n"
    "Backspace：退格；Delete：清除输入（CE），保留未完成的运算；Esc：全部清除（C）\r\n"
    "Ctrl+C：复制显示内容（有选中时只复制选中的部分）\r\n"
    "Ctrl+V：粘贴数值，可带千位分隔符、空格和全角数字\r\n"
    "Ctrl+A：全选显示内容\r\n"
    "Ctrl+H：打开历史记录，双击一条记录可取回其结果\r\n"
    "右键单击显示框：复制、粘贴、全选、历史记录\r\n"
    "\r\n"
    "工具窗口：\r\n"
    "列表框或其数值框中 Ctrl+V：粘贴从表格复制的一列或一行数值，逐个添加到列表\r\n"
    "列表框中 Ctrl+C：复制列表中的全部数值，每行一个\r\n"
    "数组的列表框中 Ctrl+V：按粘贴的行列数创建数组并填入数值\r\n"
    "矩阵编辑框中 Ctrl+V：从表格复制的数据按行粘贴，数值之间用逗号分隔\r\n";

// The modifiers must be exactly Ctrl, so Ctrl+Shift+H does not open the tape.
bool IsTapeShortcut(const QKeyEvent& key) {
  return key.key() == Qt::Key_H && key.modifiers() == Qt::ControlModifier;
}

// The character code a key press gives the display, or 0 for keys that do
// not type (arrows, modifiers) and for selecting, which the display handles itself.
char32_t TypedCode(const QKeyEvent& key) {
  // Select-all gives 0 before the switch, so Ctrl+A reaches the display instead of being typed.
  if (key.matches(QKeySequence::SelectAll)) return 0;
  switch (key.key()) {
    case Qt::Key_Backspace: return Calculator::kBackspaceCode;
    case Qt::Key_Escape: return Calculator::kEscapeCode;
    case Qt::Key_Delete: return Calculator::kDeleteCode;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Calculator::kEnterCode;
    default: break;
  }
  const QString text = key.text();
  // Other keys give the first code point of their text; toUcs4 joins a surrogate pair into one
  // character. A key with no text gives 0.
  return text.isEmpty() ? 0 : text.toUcs4().value(0);
}

// What a screen reader says for the keys whose captions are abbreviations;
// every other control is named by its caption or its object name.
void NameKeysForScreenReaders(Ui::MainWindow& form) {
  const std::pair<QWidget*, const char*> names[] = {
      {form.显示编辑框, "显示"},       {form.N次方按钮, "乘方"},     {form.正负号按钮, "正负号"},
      {form.角弧度按钮, "角度弧度转换"}, {form.清除按钮, "清除输入"},   {form.删除按钮, "全部清除"},
      {form.退格按钮, "退格"},         {form.求余按钮, "求余"},       {form.正弦按钮, "正弦"},
      {form.余弦按钮, "余弦"},         {form.求正切按钮, "正切"},     {form.求余切按钮, "余切"},
      {form.取绝对值按钮, "绝对值"},   {form.取整按钮, "取整"},       {form.平方按钮, "平方"},
      {form.立方按钮, "立方"},         {form.等号按钮, "等于"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(name);
}

}  // namespace

MainWindow::MainWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent, Qt::Window), app_(app), ui_(std::make_unique<Ui::MainWindow>()),
      calculator_(*this, app.settings, app.messages) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签1, true);
  NameKeysForScreenReaders(*ui_);
  // The window filters the display's events itself, so eventFilter sees key presses before the
  // display does.
  ui_->显示编辑框->installEventFilter(this);
  AddDisplayMenuActions();
  // The keyboard focus stays in the display; clicks on keys do not take it.
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) button->setFocusPolicy(Qt::NoFocus);
  for (QLabel* separator : {ui_->标签2, ui_->标签3}) separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  // ConnectButtons uses RadixKey::Digit0 through DigitF as indexes here, and SetKeyEnabled casts a
  // RadixKey to an index, so this order must follow RadixKey.
  keyButtons_ = {ui_->数字0按钮, ui_->数字1按钮, ui_->数字2按钮, ui_->数字3按钮, ui_->数字4按钮,
                 ui_->数字5按钮, ui_->数字6按钮, ui_->数字7按钮, ui_->数字8按钮, ui_->数字9按钮,
                 ui_->数字A按钮, ui_->数字B按钮, ui_->数字C按钮, ui_->数字D按钮, ui_->数字E按钮,
                 ui_->数字F按钮, ui_->小数点按钮, ui_->正负号按钮, ui_->求余按钮, ui_->正弦按钮,
                 ui_->余弦按钮, ui_->求正切按钮, ui_->求余切按钮, ui_->取绝对值按钮, ui_->取整按钮,
                 ui_->角弧度按钮};
  ConnectButtons();

  // A missing settings file is created with defaults before Load, and calculator_ starts only once
  // app_.settings holds the loaded values.
  app_.settingsFile.CreateWithDefaultsIfMissing();
  app_.settings = app_.settingsFile.Load();
  calculator_.Start();
}

MainWindow::~MainWindow() = default;

void MainWindow::ConnectButtons() {
  for (int key = static_cast<int>(RadixKey::Digit0); key <= static_cast<int>(RadixKey::DigitF); ++key) {
    // Example: key 11 gives 'A' + 1, which is 'B'; key 3 gives '3'.
    const char digit = static_cast<char>(key < 10 ? '0' + key : 'A' + key - 10);
    connect(keyButtons_[key], &QPushButton::clicked, this, [this, digit] { calculator_.Digit(digit); });
  }
  const auto on = [this](QAbstractButton* button, auto handler) {
    connect(button, &QAbstractButton::clicked, this, handler);
  };
  on(ui_->小数点按钮, [this] { calculator_.DecimalPoint(); });
  on(ui_->退格按钮, [this] { calculator_.Backspace(); });
  on(ui_->清除按钮, [this] { calculator_.ClearEntry(); });
  on(ui_->删除按钮, [this] { calculator_.ClearAll(); });
  on(ui_->正负号按钮, [this] { calculator_.ChangeSign(); });
  on(ui_->加按钮, [this] { calculator_.OperatorPressed(BinaryOperator::加); });
  on(ui_->减按钮, [this] { calculator_.OperatorPressed(BinaryOperator::减); });
  on(ui_->乘按钮, [this] { calculator_.OperatorPressed(BinaryOperator::乘); });
  on(ui_->除按钮, [this] { calculator_.OperatorPressed(BinaryOperator::除); });
  on(ui_->整除按钮, [this] { calculator_.OperatorPressed(BinaryOperator::整除); });
  on(ui_->求余按钮, [this] { calculator_.OperatorPressed(BinaryOperator::求余); });
  on(ui_->N次方按钮, [this] { calculator_.OperatorPressed(BinaryOperator::N次方); });
  on(ui_->等号按钮, [this] { calculator_.Evaluate(); });

  on(ui_->十六进制单选框, [this] { calculator_.SwitchRadix(16); });
  on(ui_->十进制单选框, [this] { calculator_.SwitchRadix(10); });
  on(ui_->八进制单选框, [this] { calculator_.SwitchRadix(8); });
  on(ui_->二进制单选框, [this] { calculator_.SwitchRadix(2); });

  on(ui_->正弦按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Sin); });
  on(ui_->余弦按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Cos); });
  on(ui_->求正切按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Tan); });
  on(ui_->求余切按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Cotan); });
  on(ui_->取绝对值按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Abs); });
  on(ui_->取整按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Int); });
  on(ui_->平方按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Square); });
  on(ui_->立方按钮, [this] { calculator_.ApplyFunction(UnaryFunction::Cube); });
  on(ui_->角弧度按钮, [this] { calculator_.ConvertAngle(); });

  on(ui_->帮助按钮, [this] { app_.helpFiles.ShowHelpText(kHelpText, "青梧科学计算器"); });
  on(ui_->最小化按钮, [this] { showMinimized(); });
  on(ui_->关闭按钮, [this] { close(); });
  on(ui_->数据配置按钮, [this] { OpenSettingsWindow(); });
  // Two buttons open the same combined window, and each click builds a new one.
  on(ui_->算式解析按钮, [this] { OpenToolWindow<ExpressionFitWindow>(); });
  on(ui_->曲线拟合按钮, [this] { OpenToolWindow<ExpressionFitWindow>(); });
  on(ui_->联立方程按钮, [this] { OpenToolWindow<EquationsStatisticsWindow>(); });
  on(ui_->概要统计按钮, [this] { OpenToolWindow<EquationsStatisticsWindow>(); });
  on(ui_->微积分按钮, [this] { OpenToolWindow<CalculusWindow>(); });
  on(ui_->复数运算按钮, [this] { OpenToolWindow<ComplexWindow>(); });
  on(ui_->矩阵运算按钮, [this] { OpenToolWindow<MatrixWindow>(); });
  on(ui_->傅立叶变换按钮, [this] { OpenToolWindow<FourierWindow>(); });
}

void MainWindow::OpenSettingsWindow() {
  SettingsWindow window(app_, this);
  OpenModal(window);
}

// The window lives on the stack for the duration of exec, so each opening rebuilds it from app_.
template <typename Window>
void MainWindow::OpenToolWindow() {
  Window window(app_, this);
  OpenModal(window);
}

// exec blocks until the window closes; the main window is then activated and the display
// refocused, so typing goes on there.
void MainWindow::OpenModal(QDialog& window) {
  window.exec();
  activateWindow();
  FocusDisplay();
}

void MainWindow::SetDisplayText(const std::string& text) { ui_->显示编辑框->SetText(text); }

void MainWindow::ReplaceDisplayText(std::size_t position, std::size_t count, std::string_view text) {
  ui_->显示编辑框->Replace(position, count, text);
}

void MainWindow::SetKeyEnabled(RadixKey key, bool enabled) {
  keyButtons_[static_cast<int>(key)]->setEnabled(enabled);
}

// Any radix other than 16, 8 or 2 checks decimal.
void MainWindow::SetCheckedRadix(int radix) {
  QRadioButton* checked = radix == 16  ? ui_->十六进制单选框
                          : radix == 8 ? ui_->八进制单选框
                          : radix == 2 ? ui_->二进制单选框
                                       : ui_->十进制单选框;
  checked->setChecked(true);
}

void MainWindow::FocusDisplay() {
  ui_->显示编辑框->setFocus();
  ui_->显示编辑框->MoveCaretToEnd();
}

// Entries reach the tape window only once it has been opened, because it is created on first open.
void MainWindow::TapeAppended(const TapeEntry& entry) {
  if (tapeWindow_) tapeWindow_->Append(entry);
}

void MainWindow::AddDisplayMenuActions() {
  NumberDisplay* display = ui_->显示编辑框;
  // The display's menu lists its actions in order: 复制, 粘贴, 全选, 历史记录.
  auto* paste = new QAction("粘贴", display);
  connect(paste, &QAction::triggered, this, [this] { PasteIntoDisplay(); });
  display->insertAction(display->actions().value(1), paste);
  auto* tape = new QAction("历史记录", display);
  connect(tape, &QAction::triggered, this, [this] { OpenTapeWindow(); });
  display->addAction(tape);
}

QMenu* MainWindow::CreateDisplayMenu() { return ui_->显示编辑框->CreateContextMenu(); }

void MainWindow::CopyDisplay() { ui_->显示编辑框->Copy(); }

void MainWindow::PasteIntoDisplay() {
  // A character takes at most two UTF-16 units, so a text cut after twice the
  // longest paste and one unit more is still too long, as the whole was: a
  // huge clipboard is refused without converting all of it.
  constexpr qsizetype kLongestRead = 2 * static_cast<qsizetype>(kLargestPastedCharacters) + 1;
  calculator_.Paste(QGuiApplication::clipboard()->text().left(kLongestRead).toStdString());
}

void MainWindow::OpenTapeWindow() {
  // Created once with the main window as parent and kept. It is placed from the main window's
  // frame, its own size and the screen's available area only while hidden, so a visible window
  // stays where it is.
  if (!tapeWindow_) tapeWindow_ = std::make_unique<TapeWindow>(calculator_, this);
  if (!tapeWindow_->isVisible())
    tapeWindow_->move(
        TapeWindowPosition(frameGeometry(), tapeWindow_->frameGeometry().size(), screen()->availableGeometry()));
  tapeWindow_->show();
  tapeWindow_->raise();
  tapeWindow_->activateWindow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->显示编辑框 && event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Copy, paste and the tape shortcut are handled before TypedCode, so they never reach the
    // calculator as characters. A key whose code is 0 returns false and goes on to the display.
    if (key.matches(QKeySequence::Copy)) {
      CopyDisplay();
      return true;
    }
    if (key.matches(QKeySequence::Paste)) {
      PasteIntoDisplay();
      return true;
    }
    if (IsTapeShortcut(key)) {
      OpenTapeWindow();
      return true;
    }
    const char32_t code = TypedCode(key);
    if (code == 0) return false;
    calculator_.KeyTyped(code);
    return true;
  }
  return FramedWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // Esc clears everything; it never closes the calculator
  FramedWindow::keyPressEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  // Whenever the window becomes active, the display takes the keyboard focus again.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FocusDisplay();
  FramedWindow::changeEvent(event);
}
