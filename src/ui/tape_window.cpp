/*
 * Places the tape window next to the calculator and lists the calculator's tape, one row per
 * entry, in tape order. Append and ClearTape keep the list in step with the tape, so a
 * double-clicked row's index is also the index of its tape entry. CopyAll reads the tape's own
 * text, not the list rows.
 */
#include "tape_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRect>
#include <QStringList>

#include <algorithm>

#include "calculator.h"
#include "ui_tape_window.h"

// Example: calculator spanning x 1400..1799, tape 300 wide, screen 0..1919. Then right = 1800, and
// 1800 + 300 > 1920, so there is no room on the right. left = 1100 ≥ 0, so x = 1100.
QPoint TapeWindowPosition(const QRect& calculator, const QSize& tape, const QRect& screen) {
  const int right = calculator.right() + 1;
  const int left = calculator.left() - tape.width();
  const bool roomRight = right + tape.width() <= screen.right() + 1;
  const bool roomLeft = left >= screen.left();
  const bool moreRoomRight = screen.right() - calculator.right() >= calculator.left() - screen.left();
  const int x = roomRight || (!roomLeft && moreRoomRight) ? right : left;
  const auto onScreen = [](int position, int size, int first, int last) {
    // A window larger than the screen is pinned to the first edge, because the upper bound never
    // drops below first.
    return std::clamp(position, first, std::max(first, last + 1 - size));
  };
  return {onScreen(x, tape.width(), screen.left(), screen.right()),
          onScreen(calculator.top(), tape.height(), screen.top(), screen.bottom())};
}

TapeWindow::TapeWindow(Calculator& calculator, QWidget* parent)
    : FramedWindow(parent), calculator_(calculator), ui_(std::make_unique<Ui::TapeWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签, true);
  // A shortened line ends with the count of its digits, which must stay in view.
  ui_->记录列表框->setTextElideMode(Qt::ElideNone);
  // All lines at once: the list lays itself out again on every scroll.
  const Tape& tape = calculator_.History();
  // The lines are gathered first and added in one addItems call.
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(tape.Size()));
  for (std::size_t line = 0; line < tape.Size(); ++line) lines.append(QString::fromStdString(tape.ShownLine(line)));
  ui_->记录列表框->addItems(lines);
  ui_->记录列表框->scrollToBottom();

  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->复制全部按钮, &QPushButton::clicked, this, [this] { CopyAll(); });
  connect(ui_->清空按钮, &QPushButton::clicked, this, [this] { ClearTape(); });
  connect(ui_->记录列表框, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The row is taken as the tape index, which holds only while the list mirrors the tape.
    calculator_.RecallTapeEntry(static_cast<std::size_t>(ui_->记录列表框->row(item)));
  });
}

TapeWindow::~TapeWindow() = default;

void TapeWindow::Append(const TapeEntry& entry) {
  ui_->记录列表框->addItem(QString::fromStdString(entry.ShownText()));
  ui_->记录列表框->scrollToBottom();
}

void TapeWindow::CopyAll() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(calculator_.History().Text()));
}

void TapeWindow::ClearTape() {
  // The tape is cleared before the list, so the list is never empty while the tape still has
  // entries.
  calculator_.ClearTape();
  ui_->记录列表框->clear();
}
