#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextDocument>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class NumberDisplayAccessible;
class QMenu;
class QTextCursor;
class QTextLayout;

// The calculator's display: a read-only box that shows one text, a number of
// up to millions of digits or a short message, as a text edit would, but
// lays out only the rows in view. The text is cut into rows of equally many
// characters (as many of the widest character in the text as fit the width),
// so that the row of any character is a division and editing at either end
// costs the same for any length.
//
// The box keeps the text itself (UTF-8); positions of the caret and the
// selection count characters. It never changes the text on its own: typed
// keys are left to whoever filters them, and only moving the caret, selecting
// and copying are handled here.
class NumberDisplay : public QAbstractScrollArea {
 public:
  explicit NumberDisplay(QWidget* parent = nullptr);
  ~NumberDisplay() override;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  // Replaces `count` bytes at byte `position` with `text`, as
  // std::string::replace does; the caret and the selection collapse to the
  // caret, kept within the new text.
  void Replace(std::size_t position, std::size_t count, std::string_view text);

  qsizetype Length() const;  // in characters
  qsizetype CaretPosition() const { return caret_; }
  qsizetype AnchorPosition() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  QString SelectedText() const;
  // Puts the caret after the last character, without a selection, and
  // scrolls it into view.
  void MoveCaretToEnd();
  void SelectAll();
  // Puts the selected text on the clipboard; without a selection every
  // character of the text, whatever part of it is in view.
  void Copy() const;

  int CharactersPerRow() const { return charactersPerRow_; }
  qsizetype RowCount() const;
  // The first row in view.
  qsizetype TopRow() const;
  // Rows that fit the box whole.
  int VisibleRows() const;

  // The right-click menu: "复制" and "全选", followed by every other action
  // added to the box with addAction. The caller owns the menu.
  QMenu* CreateContextMenu();

  // The names of text edits, for code written for them.
  QString toPlainText() const;
  bool isReadOnly() const { return true; }
  // A cursor on a copy of the text, with the caret and the selection of the
  // box; it costs a copy of the whole text.
  QTextCursor textCursor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class NumberDisplayAccessible;
  friend QString ReadableText(const NumberDisplay& display);
  friend void AnnounceTextChange(NumberDisplay& display);

  bool IsAscii() const { return nonAsciiBytes_ == 0; }
  QString Characters(qsizetype from, qsizetype count) const;
  // Adds the bytes to the counts of the text, or takes them off.
  void CountBytes(std::string_view bytes, bool removed);
  void MeasureFont();
  // After any change of the text, the font or the size: the row length, the
  // scroll range and a repaint.
  void Relayout();
  qreal WidestCharacter() const;
  qreal TopOfRows() const;
  qsizetype RowOf(qsizetype position) const;
  void LayOutRow(QTextLayout& layout, qsizetype row) const;
  qsizetype PositionAt(const QPoint& point) const;
  // Moves the caret (with the anchor unless `select`) and scrolls it into view.
  void MoveCaret(qsizetype position, bool select);
  void ScrollToCaret();
  void RestartBlinking();

  std::string text_;
  // The text as UTF-16, kept only while it holds other than ASCII characters;
  // ASCII texts are read straight from text_.
  QString wideText_;
  std::size_t nonAsciiBytes_ = 0;
  std::array<std::size_t, 128> asciiCounts_{};
  std::array<qreal, 128> asciiAdvances_{};

  qsizetype caret_ = 0;
  qsizetype anchor_ = 0;
  bool caretShown_ = false;
  QBasicTimer blinkTimer_;
  bool selectingWithMouse_ = false;

  int charactersPerRow_ = 1;
  qreal rowHeight_ = 1;
  qreal scrolledTop_ = 0;
  qreal margin_ = 4;

  QAction* copyAction_ = nullptr;
  QAction* selectAllAction_ = nullptr;
  mutable QTextDocument cursorDocument_;
  // What a screen reader was last told the text is.
  QString announcedText_;
};
