/*
 * Gives edit boxes their input kind. SetInputKind sets the read-only state and, for the filtering
 * kinds, installs an InputKindFilter owned by the box; the filter swallows refused key presses
 * and, for NumberBox, rewrites the text on focus loss through BoxText and SetBoxText. The box
 * helpers treat QLineEdit and QPlainTextEdit alike and do nothing for other widgets.
 */
#include "input_kinds.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "number_text.h"

namespace {

// A single character below space, or DEL, counts as a control key (backspace, Enter, Tab) and
// always passes.
bool IsControlText(const QString& text) {
  return text.size() == 1 && (text[0].unicode() < 0x20 || text[0].unicode() == 0x7f);
}

// Consumes the typed characters a box does not accept and rewrites a number
// box when it loses the focus.
class InputKindFilter : public QObject {
 public:
  // Parented to the box, so the filter is deleted with it.
  InputKindFilter(QWidget* box, InputKind kind) : QObject(box), kind_(kind) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning true for a refused key stops it from reaching the box.
    if (event->type() == QEvent::KeyPress) return Refused(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && kind_ == InputKind::NumberBox) {
      auto* box = static_cast<QWidget*>(watched);
      const double value = TextToNumber(BoxText(box).toStdString());
      // Example: "1.50" reads as 1.5 and is written back by NumberToText; text that reads as 0
      // empties the box. The text is set only when it differs, which avoids a needless
      // text-changed signal.
      const QString rewritten = value == 0 ? QString() : QString::fromStdString(NumberToText(value));
      if (rewritten != BoxText(box)) SetBoxText(box, rewritten);
    }
    return false;
  }

 private:
  bool Refused(const QKeyEvent& key) const {
    const QString text = key.text();
    if (text.isEmpty() || IsControlText(text)) return false;
    if (key.modifiers() & Qt::ControlModifier) return false;  // clipboard and editing keys
    // One refused character refuses the whole key text; "-" passes for every filtering kind.
    for (const QChar c : text) {
      const bool digit = c >= u'0' && c <= u'9';
      // An exponent goes wherever a point does, so that every number the
      // program writes ("1e-006") can be typed back.
      const bool decimal = kind_ != InputKind::WholeNumberKeys &&
                           (c == u'.' || c == u'e' || c == u'E' || c == u'+');
      if (!digit && !decimal && c != u'-') return true;
    }
    return false;
  }

  InputKind kind_;
};

}  // namespace

// Meant only for QLineEdit or QPlainTextEdit, which the assert checks in debug builds. Free and
// ReadOnly install no filter.
void SetInputKind(QWidget* box, InputKind kind) {
  auto* line = qobject_cast<QLineEdit*>(box);
  auto* plain = qobject_cast<QPlainTextEdit*>(box);
  Q_ASSERT(line || plain);
  if (line) line->setReadOnly(kind == InputKind::ReadOnly);
  if (plain) plain->setReadOnly(kind == InputKind::ReadOnly);
  if (kind == InputKind::Free || kind == InputKind::ReadOnly) return;
  box->installEventFilter(new InputKindFilter(box, kind));
}

QString BoxText(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
  return {};
}

void SetBoxText(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(text);
}

void InsertIntoBox(QWidget* box, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(box))
    line->insert(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
    plain->insertPlainText(text);
}
