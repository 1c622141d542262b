#include "help_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 400;
constexpr int kFrameButtonWidth = 14;
constexpr int kFrameButtonHeight = 15;

QString CaptionText(std::string_view windowName) {
  const QString name = QString::fromUtf8(windowName.data(), static_cast<qsizetype>(windowName.size()));
  return name.isEmpty() ? QStringLiteral("帮助") : name + QStringLiteral(" — 帮助");
}

}  // namespace

HelpWindow::HelpWindow(std::string_view windowName, std::string_view text, QWidget* parent)
    : FramedWindow(parent), caption_(new QLabel(CaptionText(windowName), this)),
      textView_(new QPlainTextEdit(this)), closeButton_(new QPushButton(QStringLiteral("×"), this)) {
  setWindowTitle(caption_->text());
  resize(kWidth, kHeight);
  caption_->setGeometry(4, 4, kWidth - 8, kFrameButtonHeight);
  closeButton_->setGeometry(kWidth - 4 - kFrameButtonWidth, 4, kFrameButtonWidth, kFrameButtonHeight);
  textView_->setGeometry(8, 26, kWidth - 16, kHeight - 34);

  // The texts keep their CR LF line ends; the view breaks lines at LF.
  QString body = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  textView_->setPlainText(body);
  textView_->setReadOnly(true);
  textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  SetUpFrame(caption_, true);
  move(80, 80);  // beside the windows at 50,50, so that both stay in sight
}

void ShowInHelpWindow(std::string_view windowName, std::string_view text) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  auto* window = new HelpWindow(windowName, text, owner);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->raise();
  window->activateWindow();
}
