#include "tape_window.h"

#include <QClipboard>
#include <QGuiApplication>

#include "calculator.h"
#include "ui_tape_window.h"

TapeWindow::TapeWindow(Calculator& calculator, QWidget* parent)
    : FramedWindow(parent), calculator_(calculator), ui_(std::make_unique<Ui::TapeWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签, true);
  // A shortened line ends with the count of its digits, which must stay in view.
  ui_->记录列表框->setTextElideMode(Qt::ElideNone);
  for (const TapeEntry& entry : calculator_.History().Entries()) Append(entry);

  connect(ui_->关闭按钮, &QPushButton::clicked, this, &QDialog::close);
  connect(ui_->复制全部按钮, &QPushButton::clicked, this, [this] { CopyAll(); });
  connect(ui_->清空按钮, &QPushButton::clicked, this, [this] { ClearTape(); });
  connect(ui_->记录列表框, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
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
  calculator_.ClearTape();
  ui_->记录列表框->clear();
}
