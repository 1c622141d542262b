/*
 * A read-only scroll area that shows one number as text broken into rows of equal character count,
 * with a caret, a selection, the clipboard and accessibility notices. The text is kept as UTF-8 in
 * text_. Per-byte tallies, updated on every change, feed IsAscii and WidestCharacter. For an ASCII
 * text, positions index text_ directly and wideText_ stays empty; otherwise wideText_ holds the
 * QString form, and positions are its indexes. Each row holds charactersPerRow_ characters sized
 * by the widest character, so a position maps to a row and column by division. The vertical scroll
 * bar's value is the top row, and only the rows in view are laid out, each in a fresh QTextLayout.
 * Every caret move goes through MoveCaret, which scrolls, restarts blinking, repaints and
 * announces.
 */
#include "number_display.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "number_display_accessible.h"

namespace {

// The margin a text document keeps around its text, kept for the same look.
constexpr qreal kDocumentMargin = 4;

}  // namespace

NumberDisplay::NumberDisplay(QWidget* parent) : QAbstractScrollArea(parent), margin_(kDocumentMargin) {
  InstallNumberDisplayAccessibility();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // The scroll value counts rows, so one step is one row.
  verticalScrollBar()->setSingleStep(1);

  // The actions are added to the widget itself, and CreateContextMenu builds its menu from
  // actions().
  copyAction_ = new QAction("复制", this);
  selectAllAction_ = new QAction("全选", this);
  connect(copyAction_, &QAction::triggered, this, [this] { Copy(); });
  connect(selectAllAction_, &QAction::triggered, this, [this] { SelectAll(); });
  addAction(copyAction_);
  addAction(selectAllAction_);

  // The font must be measured before Relayout, which divides by WidestCharacter and by rowHeight_.
  MeasureFont();
  Relayout();
}

NumberDisplay::~NumberDisplay() = default;

// ---- The text ----------------------------------------------------------------

void NumberDisplay::SetText(std::string_view text) {
  // The tallies are rebuilt from nothing for the whole new text.
  asciiCounts_.fill(0);
  nonAsciiBytes_ = 0;
  CountBytes(text, false);
  text_.assign(text);
  wideText_ = IsAscii() ? QString() : QString::fromStdString(text_);
  // A new text starts with the caret at its start and the view on its first row.
  caret_ = anchor_ = 0;
  verticalScrollBar()->setValue(0);
  Relayout();
  AnnounceTextChange(*this);
}

// The range is clamped to the text. For example, on a 5-byte text, Replace(7, 3, "x") becomes
// Replace(5, 0, "x"), an append. The removed bytes leave the tallies before the new bytes are
// added.
void NumberDisplay::Replace(std::size_t position, std::size_t count, std::string_view text) {
  position = std::min(position, text_.size());
  count = std::min(count, text_.size() - position);
  CountBytes(std::string_view(text_).substr(position, count), true);
  CountBytes(text, false);
  text_.replace(position, count, text);
  wideText_ = IsAscii() ? QString() : QString::fromStdString(text_);
  // The selection collapses, and the caret is clamped to the new length.
  caret_ = anchor_ = std::min(caret_, Length());
  Relayout();
  AnnounceTextChange(*this);
}

namespace {

// How often each byte value occurs in the text.
std::array<std::size_t, 256> ByteCounts(std::string_view bytes) {
  // Four tables in turn: a run of equal digits would otherwise make every
  // count wait for the one before it.
  std::array<std::array<std::size_t, 256>, 4> counts{};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    ++counts[0][data[i]];
    ++counts[1][data[i + 1]];
    ++counts[2][data[i + 2]];
    ++counts[3][data[i + 3]];
  }
  // Up to three leftover bytes go into the first table. For example, 6 bytes make one round of
  // four and then two single steps.
  for (; i < bytes.size(); ++i) ++counts[0][data[i]];
  std::array<std::size_t, 256> total{};
  for (std::size_t byte = 0; byte < 256; ++byte)
    total[byte] = counts[0][byte] + counts[1][byte] + counts[2][byte] + counts[3][byte];
  return total;
}

}  // namespace

// Every byte of 128 or more is pooled into nonAsciiBytes_. Bytes passed with removed set must have
// been counted before, or the unsigned tallies wrap.
void NumberDisplay::CountBytes(std::string_view bytes, bool removed) {
  const std::array<std::size_t, 256> counts = ByteCounts(bytes);
  for (std::size_t byte = 0; byte < 256; ++byte) {
    std::size_t& tally = byte < 128 ? asciiCounts_[byte] : nonAsciiBytes_;
    if (removed) tally -= counts[byte];
    else tally += counts[byte];
  }
}

// The length is in bytes for ASCII and in UTF-16 units otherwise, which is the unit every position
// uses.
qsizetype NumberDisplay::Length() const {
  return IsAscii() ? static_cast<qsizetype>(text_.size()) : wideText_.size();
}

// Callers keep from and count within Length(); the ASCII branch reads text_ directly.
QString NumberDisplay::Characters(qsizetype from, qsizetype count) const {
  if (IsAscii()) return QString::fromLatin1(text_.data() + from, count);
  return wideText_.mid(from, count);
}

QString NumberDisplay::SelectedText() const {
  const qsizetype start = std::min(caret_, anchor_);
  return Characters(start, std::max(caret_, anchor_) - start);
}

QString NumberDisplay::toPlainText() const { return Characters(0, Length()); }

// Each call copies the whole text into the mutable cursorDocument_. The anchor is set first and
// then the caret, keeping the anchor, so the cursor carries the selection.
QTextCursor NumberDisplay::textCursor() const {
  cursorDocument_.setPlainText(toPlainText());
  QTextCursor cursor(&cursorDocument_);
  cursor.setPosition(static_cast<int>(anchor_));
  cursor.setPosition(static_cast<int>(caret_), QTextCursor::KeepAnchor);
  return cursor;
}

// ---- Rows --------------------------------------------------------------------

void NumberDisplay::MeasureFont() {
  const QFontMetricsF metrics(font());
  for (std::size_t code = 0; code < asciiAdvances_.size(); ++code)
    asciiAdvances_[code] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
  // The height of a row as a text edit lays it out, leading included.
  QTextLayout probe("0", font());
  probe.beginLayout();
  QTextLine line = probe.createLine();
  line.setLeadingIncluded(true);
  probe.endLayout();
  // At least 1, because VisibleRows and PositionAt divide by it.
  rowHeight_ = std::max<qreal>(1, line.height());
  // A text edit scrolled by rows puts the top row where the row above it
  // ends without its rounding up: that much below the top.
  scrolledTop_ = rowHeight_ - line.naturalTextRect().height();
}

// For ASCII, only the cached advances of codes present in the text are compared. Otherwise each
// distinct UTF-16 unit is measured once, with a 65536-entry table of units already seen. An empty
// text falls back to the width of "0".
qreal NumberDisplay::WidestCharacter() const {
  qreal widest = 0;
  if (IsAscii()) {
    for (std::size_t code = 0; code < asciiCounts_.size(); ++code)
      if (asciiCounts_[code] > 0) widest = std::max(widest, asciiAdvances_[code]);
  } else {
    const QFontMetricsF metrics(font());
    std::vector<bool> measured(0x10000);
    for (const QChar character : wideText_) {
      if (measured[character.unicode()]) continue;
      measured[character.unicode()] = true;
      widest = std::max(widest, metrics.horizontalAdvance(character));
    }
  }
  return widest > 0 ? widest : asciiAdvances_['0'];
}

// Example: a 208 px viewport minus two 4 px margins leaves 200 px. With a widest character of 9
// px, that gives 22 characters per row. Then 100 characters make 5 rows, and with 3 rows visible
// the scroll range is 0 to 2.
void NumberDisplay::Relayout() {
  const qreal width = viewport()->width() - 2 * margin_;
  charactersPerRow_ = std::max(1, static_cast<int>(width / WidestCharacter()));
  QScrollBar* bar = verticalScrollBar();
  const int visible = VisibleRows();
  bar->setPageStep(visible);
  bar->setRange(0, static_cast<int>(std::max<qsizetype>(0, RowCount() - visible)));
  viewport()->update();
}

qsizetype NumberDisplay::RowCount() const {
  const qsizetype length = Length();
  // This is rounding up: (100 + 21) / 22 = 5. An empty text still has one row for the caret.
  return length == 0 ? 1 : (length + charactersPerRow_ - 1) / charactersPerRow_;
}

qsizetype NumberDisplay::TopRow() const { return verticalScrollBar()->value(); }

int NumberDisplay::VisibleRows() const {
  // Only one margin is taken off the height. At least one row always counts as visible.
  return std::max(1, static_cast<int>((viewport()->height() - margin_) / rowHeight_));
}

// The first row keeps the document's top margin; scrolled rows start at the top.
qreal NumberDisplay::TopOfRows() const { return TopRow() == 0 ? margin_ : scrolledTop_; }

// Example: with 22 per row and a 44-character text, position 44 is in row 1. Row 2 would not
// exist.
qsizetype NumberDisplay::RowOf(qsizetype position) const {
  // The caret after the last character of a full row stays in that row.
  if (position == Length() && position > 0 && position % charactersPerRow_ == 0)
    return position / charactersPerRow_ - 1;
  return position / charactersPerRow_;
}

// Each row is one unwrapped line placed at x = margin_, y = 0; the painter adds the row's y. The
// last row may be shorter than the others.
void NumberDisplay::LayOutRow(QTextLayout& layout, qsizetype row) const {
  const qsizetype start = row * charactersPerRow_;
  layout.setText(Characters(start, std::min<qsizetype>(charactersPerRow_, Length() - start)));
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLeadingIncluded(true);
  line.setLineWidth(viewport()->width() - 2 * margin_);
  line.setPosition(QPointF(margin_, 0));
  layout.endLayout();
}

// Example: with rowHeight_ 20 and TopOfRows 4, a click at y 47 lands 2 rows below TopRow. A point
// above the rows gives the row before TopRow, which is clamped to 0.
qsizetype NumberDisplay::PositionAt(const QPoint& point) const {
  const qreal y = point.y() - TopOfRows();
  const qsizetype row = std::clamp<qsizetype>(TopRow() + (y < 0 ? -1 : static_cast<qsizetype>(y / rowHeight_)), 0,
                                              RowCount() - 1);
  QTextLayout layout;
  LayOutRow(layout, row);
  const int column = layout.lineAt(0).xToCursor(point.x());
  return std::min(row * charactersPerRow_ + column, Length());
}

// ---- Caret, selection and clipboard -------------------------------------------

void NumberDisplay::MoveCaret(qsizetype position, bool select) {
  // Clamping keeps targets such as caret_ - 1 at 0, or caret_ + page past the end, in range.
  // Without select, the anchor follows and the selection collapses.
  caret_ = std::clamp<qsizetype>(position, 0, Length());
  if (!select) anchor_ = caret_;
  ScrollToCaret();
  RestartBlinking();
  viewport()->update();
  AnnounceCaretMove(*this);
}

void NumberDisplay::MoveCaretToEnd() { MoveCaret(Length(), false); }

void NumberDisplay::SelectAll() {
  anchor_ = 0;
  MoveCaret(Length(), true);
}

void NumberDisplay::Copy() const {
  // With no selection, all of text_ is copied, not just the rows in view.
  QGuiApplication::clipboard()->setText(HasSelection() ? SelectedText() : QString::fromStdString(text_));
}

// Scrolls as little as possible. For example, with 3 rows visible, value 0 and the caret in row 5,
// the value becomes 3, so row 5 is the bottom row.
void NumberDisplay::ScrollToCaret() {
  const qsizetype row = RowOf(caret_);
  const int visible = VisibleRows();
  QScrollBar* bar = verticalScrollBar();
  if (row < bar->value()) bar->setValue(static_cast<int>(row));
  else if (row >= bar->value() + visible) bar->setValue(static_cast<int>(row - visible + 1));
}

// Toggling every half flash time makes one full on-off cycle per cursorFlashTime. A flash time
// below 2 leaves the caret shown without blinking.
void NumberDisplay::RestartBlinking() {
  if (!hasFocus()) return;
  caretShown_ = true;
  const int flashTime = QApplication::cursorFlashTime();
  if (flashTime >= 2) blinkTimer_.start(flashTime / 2, this);
  else blinkTimer_.stop();
}

// The menu holds every action on the widget, not only the two added here. It is parented to the
// display, and the caller deletes it.
QMenu* NumberDisplay::CreateContextMenu() {
  copyAction_->setEnabled(Length() > 0);
  selectAllAction_->setEnabled(Length() > 0);
  auto* menu = new QMenu(this);
  menu->addActions(actions());
  return menu;
}

// ---- Events ------------------------------------------------------------------

void NumberDisplay::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setPen(palette().text().color());
  const QRect area = event->rect();
  const qsizetype selectionStart = std::min(caret_, anchor_);
  const qsizetype selectionEnd = std::max(caret_, anchor_);
  const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
  const qsizetype caretRow = RowOf(caret_);
  qreal y = TopOfRows();
  // Rows are drawn from TopRow down to the bottom of the viewport, and rows outside the area to
  // repaint are skipped.
  for (qsizetype row = TopRow(); row < RowCount() && y < viewport()->height(); ++row, y += rowHeight_) {
    if (y + rowHeight_ < area.top() || y > area.bottom()) continue;
    QTextLayout layout;
    LayOutRow(layout, row);
    const qsizetype rowStart = row * charactersPerRow_;
    const qsizetype rowEnd = rowStart + layout.text().size();
    QList<QTextLayout::FormatRange> selections;
    if (selectionStart < rowEnd && selectionEnd > rowStart) {
      QTextLayout::FormatRange selected;
      // Example: a selection from 20 to 30 with row 1 covering 22 to 44 draws from column 0 with
      // length 8.
      selected.start = static_cast<int>(std::max(selectionStart, rowStart) - rowStart);
      selected.length = static_cast<int>(std::min(selectionEnd, rowEnd) - rowStart) - selected.start;
      selected.format.setBackground(palette().brush(group, QPalette::Highlight));
      selected.format.setForeground(palette().brush(group, QPalette::HighlightedText));
      selections.append(selected);
    }
    layout.draw(&painter, QPointF(0, y), selections, area);
    // The caret is drawn one pixel wide, only in its own row and only during the shown half of a
    // blink.
    if (caretShown_ && row == caretRow) layout.drawCursor(&painter, QPointF(0, y), static_cast<int>(caret_ - rowStart), 1);
  }
}

void NumberDisplay::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size can change charactersPerRow_ and the rows visible, so the rows are rebuilt.
  Relayout();
}

void NumberDisplay::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    MeasureFont();
    Relayout();
  }
}

void NumberDisplay::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  // The Up and Down keys move by one row's worth of characters, and the page keys move by the rows
  // visible.
  const qsizetype row = charactersPerRow_;
  const qsizetype page = row * VisibleRows();
  struct Movement {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    qsizetype target;
  };
  const Movement movements[] = {
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, caret_ + 1},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, caret_ - 1},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, caret_ + row},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, caret_ - row},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, caret_ + page},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, caret_ - page},
      // The text is one number: Home and End go to its ends.
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, 0},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, 0},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Length()},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Length()},
  };
  for (const Movement& movement : movements) {
    if (event->matches(movement.move) || event->matches(movement.select)) {
      MoveCaret(movement.target, event->matches(movement.select));
      return;
    }
  }
  // Keys not handled here are ignored, so Qt passes them on to the parent widget.
  event->ignore();
}

void NumberDisplay::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selectingWithMouse_ = true;
  // With Shift held, a click extends the selection from the old anchor.
  MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void NumberDisplay::mouseMoveEvent(QMouseEvent* event) {
  if (!selectingWithMouse_ || !(event->buttons() & Qt::LeftButton)) return;
  // Dragging past the top or the bottom reaches one row beyond the view, so
  // that each move scrolls a row.
  QPoint point = event->position().toPoint();
  // A point above the view gives PositionAt a negative y, meaning the row above TopRow. A point
  // below it lands just past the last visible row. Either way, ScrollToCaret then scrolls one row.
  if (point.y() < 0) point.setY(-1);
  else if (point.y() >= viewport()->height())
    point.setY(static_cast<int>(TopOfRows() + VisibleRows() * rowHeight_) + 1);
  MoveCaret(PositionAt(point), true);
}

void NumberDisplay::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  selectingWithMouse_ = false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  // On systems with a selection clipboard, the selected text is also put there.
  if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

void NumberDisplay::mouseDoubleClickEvent(QMouseEvent* event) {
  // The text is one number: a double click takes all of it.
  if (event->button() == Qt::LeftButton) SelectAll();
}

void NumberDisplay::contextMenuEvent(QContextMenuEvent* event) {
  // The menu is deleted when exec returns.
  const std::unique_ptr<QMenu> menu(CreateContextMenu());
  menu->exec(event->globalPos());
}

void NumberDisplay::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartBlinking();
  viewport()->update();
}

void NumberDisplay::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Without focus, the timer stops and the caret is hidden until focus returns.
  blinkTimer_.stop();
  caretShown_ = false;
  viewport()->update();
}

void NumberDisplay::timerEvent(QTimerEvent* event) {
  // Timers other than the blink timer go to the base class.
  if (event->timerId() != blinkTimer_.timerId()) {
    QAbstractScrollArea::timerEvent(event);
    return;
  }
  caretShown_ = !caretShown_;
  viewport()->update();
}

// Nothing is scrolled by pixels: painting reads the top row from the scroll bar.
void NumberDisplay::scrollContentsBy(int, int) { viewport()->update(); }
