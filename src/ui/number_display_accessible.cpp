/*
 * Exposes a NumberDisplay to Qt accessibility. A factory, installed once, gives Qt a
 * NumberDisplayAccessible for each display, and that object answers text, caret and selection
 * queries in offsets of ReadableText instead of the display's full text. Offset and Position
 * convert between the two, so when the text is cut anything past kReadCharacters counts as the
 * end. AnnounceTextChange reports the change from announcedText_ to the new readable text, stores
 * the new text and then calls AnnounceCaretMove, which reads the selection and caret back through
 * the same interface that Qt queries.
 */
#include "number_display_accessible.h"

#include <QAccessibleWidget>

#include <algorithm>

#include "number_display.h"

// Read-only, multi-line text. Offsets count characters of ReadableText, which
// agree with the display's positions up to kReadCharacters; a position
// beyond is read as the end.
class NumberDisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit NumberDisplayAccessible(NumberDisplay* display)
      : QAccessibleWidget(display, QAccessible::EditableText), display_(*display) {}

  // Only the text interface is served here; every other kind is left to QAccessibleWidget.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    // The value is the cut text, so a screen reader is never handed a million-digit number whole.
    if (kind == QAccessible::Value) return ReadableText(display_);
    return QAccessibleWidget::text(kind);
  }

  // QAccessibleTextInterface
  QString text(int startOffset, int endOffset) const override {
    // Start is clamped into [0, size], and a negative end means the end; e.g. with 10 readable
    // characters, (8, 20) gives characters 8..10 and (5, -1) gives 5..10.
    const QString readable = ReadableText(display_);
    const int start = std::clamp(startOffset, 0, static_cast<int>(readable.size()));
    const int end = endOffset < 0 ? readable.size() : std::clamp(endOffset, start, static_cast<int>(readable.size()));
    return readable.mid(start, end - start);
  }
  int characterCount() const override { return ReadableText(display_).size(); }
  int cursorPosition() const override { return Offset(display_.CaretPosition()); }
  void setCursorPosition(int position) override { display_.MoveCaret(Position(position), false); }
  // The display has one caret and anchor pair, so there is at most one selection.
  int selectionCount() const override { return display_.HasSelection() ? 1 : 0; }
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // Both outputs are zeroed first, so an index other than 0 or no selection yields the empty
    // range 0..0.
    if (index != 0 || !display_.HasSelection()) return;
    *startOffset = Offset(std::min(display_.CaretPosition(), display_.AnchorPosition()));
    *endOffset = Offset(std::max(display_.CaretPosition(), display_.AnchorPosition()));
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { display_.MoveCaret(display_.CaretPosition(), false); }
  // Moving without select first puts the anchor at the start. Moving with select then leaves the
  // caret at the end, so the selection runs from start to end.
  void setSelection(int, int startOffset, int endOffset) override {
    display_.MoveCaret(Position(startOffset), false);
    display_.MoveCaret(Position(endOffset), true);
  }
  // No character geometry is reported.
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint& point) const override {
    // The point comes in global screen coordinates and is mapped into the viewport, where
    // PositionAt measures.
    return Offset(display_.PositionAt(display_.viewport()->mapFromGlobal(point)));
  }
  // Scrolling is done by putting the caret at the substring's start, which MoveCaret scrolls into
  // view; the end index is not used.
  void scrollToSubstring(int startIndex, int) override { display_.MoveCaret(Position(startIndex), false); }
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = offset;
    return {};
  }

 private:
  bool IsCut() const { return display_.Length() > kReadCharacters; }
  // E.g. with 1000 characters, position 500 becomes characterCount(), which is 200 plus the length
  // of the suffix, while position 150 stays 150.
  int Offset(qsizetype position) const {
    return IsCut() && position > kReadCharacters ? characterCount() : static_cast<int>(position);
  }
  // An offset inside the suffix, e.g. 205 of a cut text, maps to the display's end; negative
  // offsets become 0.
  qsizetype Position(int offset) const {
    return IsCut() && offset > kReadCharacters ? display_.Length() : std::max(offset, 0);
  }

  NumberDisplay& display_;
};

namespace {

QAccessibleInterface* DisplayInterface(const QString&, QObject* object) {
  // The class name is not used; dynamic_cast alone decides, and any other object gets nullptr.
  auto* display = dynamic_cast<NumberDisplay*>(object);
  return display ? new NumberDisplayAccessible(display) : nullptr;
}

qsizetype DigitCount(const std::string& text) {
  // Only '0'-'9' and uppercase 'A'-'F' count, so "-1A.5" has 3 digits; signs, points and lowercase
  // letters do not count.
  return std::count_if(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
  });
}

}  // namespace

QString ReadableText(const NumberDisplay& display) {
  if (display.Length() <= kReadCharacters) return display.toPlainText();
  return display.Characters(0, kReadCharacters) +
         QString("…（共%1位）").arg(DigitCount(display.Text()));
}

void InstallNumberDisplayAccessibility() {
  // A function-local static is initialised once, so installFactory runs only on the first call.
  static const bool installed = [] {
    QAccessible::installFactory(DisplayInterface);
    return true;
  }();
  (void)installed;
}

void AnnounceTextChange(NumberDisplay& display) {
  // Returning early also avoids building ReadableText for every change.
  if (!QAccessible::isActive()) return;
  const QString readable = ReadableText(display);
  // The update describes a replacement from position 0, of the whole last-announced text by the
  // new one.
  QAccessibleTextUpdateEvent update(&display, 0, display.announcedText_, readable);
  QAccessible::updateAccessibility(&update);
  QAccessibleValueChangeEvent value(&display, readable);
  QAccessible::updateAccessibility(&value);
  // Stored after sending, so the next change is measured against what the reader was just told.
  display.announcedText_ = readable;
  AnnounceCaretMove(display);
}

void AnnounceCaretMove(NumberDisplay& display) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
  QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
  if (!text) return;
  int start = 0;
  int end = 0;
  text->selection(0, &start, &end);
  QAccessibleTextSelectionEvent selection(&display, start, end);
  selection.setCursorPosition(text->cursorPosition());
  QAccessible::updateAccessibility(&selection);
  QAccessibleTextCursorEvent caret(&display, text->cursorPosition());
  QAccessible::updateAccessibility(&caret);
}
