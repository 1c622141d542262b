#include "help_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace {

constexpr int kMinimumWidth = 560;
constexpr int kHeight = 400;
// Each help window opens this far below and right of the one before, so that
// none hides another.
constexpr int kCascadeStep = 28;
constexpr int kCascadeSteps = 8;
constexpr int kFrameButtonWidth = 14;
constexpr int kFrameButtonHeight = 15;

QString CaptionText(std::string_view windowName) {
  const QString name = QString::fromUtf8(windowName.data(), static_cast<qsizetype>(windowName.size()));
  return name.isEmpty() ? QStringLiteral("帮助") : name + QStringLiteral(" — 帮助");
}

// The help windows that are open now.
int OpenHelpWindows() {
  int open = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (dynamic_cast<HelpWindow*>(widget) && widget->isVisible()) ++open;
  return open;
}

}  // namespace

HelpWindow::HelpWindow(std::string_view windowName, std::string_view text, QWidget* parent)
    : FramedWindow(parent), caption_(new QLabel(CaptionText(windowName), this)),
      textView_(new QPlainTextEdit(this)), closeButton_(new QPushButton(QStringLiteral("×"), this)) {
  setWindowTitle(caption_->text());

  // The texts keep their CR LF line ends; the view breaks lines at LF only,
  // never inside a line (an expression such as "2^3^2 = 512" stays whole):
  // the window is as wide as the longest line where the screen allows, and
  // scrolls sideways beyond that.
  QString body = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  textView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView_->setPlainText(body);
  const QFontMetrics metrics(textView_->font());
  int longest = 0;
  for (const QString& line : body.split('\n')) longest = std::max(longest, metrics.horizontalAdvance(line));
  const int scrollBar = textView_->verticalScrollBar()->sizeHint().width();
  int width = std::max(kMinimumWidth, longest + scrollBar + 40);
  if (const QScreen* screen = QApplication::primaryScreen())
    width = std::min(width, std::max(kMinimumWidth, screen->availableGeometry().width() - 2 * 80));
  resize(width, kHeight);
  caption_->setGeometry(4, 4, width - 8, kFrameButtonHeight);
  closeButton_->setGeometry(width - 4 - kFrameButtonWidth, 4, kFrameButtonWidth, kFrameButtonHeight);
  textView_->setGeometry(8, 26, width - 16, kHeight - 34);
  textView_->setReadOnly(true);
  textView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  SetUpFrame(caption_, true);
  // Beside the windows at 50,50, so that both stay in sight; each further
  // help window a step lower and to the right.
  const int offset = kCascadeStep * (OpenHelpWindows() % kCascadeSteps);
  move(80 + offset, 80 + offset);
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
