#include "matrix_box_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "clipboard_text.h"
#include "number_list_panel.h"
#include "number_text.h"

namespace {

// The characters of a matrix text; an exponent's "e", "E" and "+" among them,
// so that a number the program writes ("1e-006") can be typed back.
bool IsMatrixCharacter(QChar c) {
  return c.isDigit() || c == '-' || c == '.' || c == ',' || c == 'e' || c == 'E' || c == '+';
}

// Text that a key press types, as opposed to Enter, Backspace, Tab, the
// arrows and the shortcuts (the clipboard keys among them).
bool TypesText(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

void MatrixBoxKeys::Install(QPlainTextEdit* box, Messages& messages) {
  box->installEventFilter(new MatrixBoxKeys(box, messages));
}

MatrixBoxKeys::MatrixBoxKeys(QPlainTextEdit* box, Messages& messages) : QObject(box), box_(box), messages_(messages) {}

void MatrixBoxKeys::Paste() {
  if (box_->isReadOnly()) return;
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  if (text.find('\t') != std::string::npos && !SplitPastedBlock(text).HoldsOnlyNumbers()) {
    ShowPasteRefusal(messages_);
    return;
  }
  box_->insertPlainText(QString::fromStdString(TabsToCommas(text)));
}

QString MatrixBoxKeys::Accepted(const QString& typed) {
  const QString ascii = QString::fromStdString(NormalizeFullWidth(typed.toStdString()));
  QString accepted;
  for (const QChar c : ascii)
    if (c.unicode() < 128 && IsMatrixCharacter(c)) accepted += c;
  return accepted;
}

bool MatrixBoxKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.matches(QKeySequence::Paste)) {
      Paste();
      return true;
    }
    if (!TypesText(key)) return false;
    if (!box_->isReadOnly()) box_->insertPlainText(Accepted(key.text()));
    return true;
  }
  if (event->type() == QEvent::InputMethod) {
    auto& input = *static_cast<QInputMethodEvent*>(event);
    if (input.commitString().isEmpty()) return false;
    box_->insertPlainText(Accepted(input.commitString()));
    return true;
  }
  return false;
}
