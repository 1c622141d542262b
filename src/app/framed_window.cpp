/*
 * A frameless dialog whose caption label acts as its title bar and whose look is painted by the
 * window itself, plus the application-wide font and style sheet. A subclass lays out its controls
 * and then calls SetUpFrame. SetUpFrame fixes the window's size and position, installs the drag
 * filter on the caption, and names and orders the controls from their geometry. The press/move
 * pair in eventFilter shares dragOffset_.
 */
#include "framed_window.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "accessibility.h"

FramedWindow::FramedWindow(QWidget* parent, Qt::WindowType kind) : QDialog(parent) {
  setWindowFlags(kind | Qt::FramelessWindowHint);
}

void FramedWindow::SetUpFrame(QLabel* caption, bool showBackground) {
  caption_ = caption;
  showBackground_ = showBackground;
  caption_->setProperty("caption", true);
  caption_->setAlignment(Qt::AlignCenter);
  caption_->installEventFilter(this);
  // Enter belongs to the controls; no button is a dialog default.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
  // The current size becomes fixed, so SetUpFrame must run after the controls and the window size
  // are final.
  setFixedSize(size());
  move(50, 50);  // every window is laid out at 50,50 of the screen
  if (windowTitle().isEmpty()) setWindowTitle(caption_->text().remove(QChar(' ')));
  // Naming finds labels from sibling geometry and tab order sorts by geometry, so both must come
  // after the layout.
  NameControlsForScreenReaders(*this);
  OrderTabsByLayout(*this);
}

void FramedWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (showBackground_) {
    // A pale sea-green wash with fine diagonal lines.
    QLinearGradient wash(0, 0, width(), height());
    wash.setColorAt(0.0, QColor(214, 234, 236));
    wash.setColorAt(1.0, QColor(246, 251, 250));
    painter.fillRect(rect(), wash);
    painter.setPen(QColor(255, 255, 255, 110));
    // Lines run at 45 degrees from (x, height) to (x+height, 0). Starting x at -height makes the
    // first line reach the top-left corner. For a 400×300 window this draws about 78 lines.
    for (int x = -height(); x < width(); x += 9) painter.drawLine(x, height(), x + height(), 0);
  } else {
    painter.fillRect(rect(), palette().window());
  }
  painter.setPen(QColor(63, 110, 125));
  // Shrinking by one pixel keeps the outline's right and bottom edges inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QDialog::paintEvent(event);
}

bool FramedWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == caption_) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The cursor's offset from the window's corner is kept so the grabbed point stays under the
      // cursor. A press at (120,60) on a window at (50,50) stores (70,10). A move to (220,160)
      // then puts the window at (150,150).
      if (mouse->button() == Qt::LeftButton) dragOffset_ = mouse->globalPosition().toPoint() - pos();
    } else if (event->type() == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() & Qt::LeftButton) move(mouse->globalPosition().toPoint() - dragOffset_);
    }
  }
  // The event is never swallowed, so the caption still receives its mouse events.
  return QDialog::eventFilter(watched, event);
}

QStringList ChineseFontFamilies() {
  QStringList families{"WenQuanYi Micro Hei", "Noto Sans CJK SC"};
  // Installed Simplified Chinese families follow the two preferred ones, with duplicates skipped.
  for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
    if (!families.contains(family)) families << family;
  return families;
}

void ApplyApplicationLook() {
  QFont font;
  font.setFamilies(ChineseFontFamilies());
  font.setPixelSize(12);
  QApplication::setFont(font);
  qApp->setStyleSheet(
      "QLabel[caption=\"true\"] { background: #3f6e7d; color: white; }"
      "QPushButton { padding: 0px; }"
      "QAbstractScrollArea#显示编辑框 { background: rgb(230, 242, 242); }");
}
