#pragma once

#include <QObject>
#include <QString>

#include "messages.h"

class QPlainTextEdit;

// The keys of a matrix box: digits, "-", "." and ",", and an exponent's "e",
// "E" and "+", go in at the caret, and so do their full-width forms ("，" is a ","), as ASCII; Enter, Backspace,
// the arrows and the clipboard keys work as usual; every other typed
// character is ignored. Ctrl+V pastes a block copied from a spreadsheet in
// the box's comma form (TabsToCommas), and refuses such a block with a cell
// that is not a number with "粘贴的内容不是有效的数值"; pasted text is not
// filtered otherwise.
class MatrixBoxKeys : public QObject {
 public:
  // Installs the filter on the box; it is owned by the box.
  static void Install(QPlainTextEdit* box, Messages& messages);

  // The typed text as it goes into a matrix box: full-width forms made
  // ASCII, and only the characters of a matrix text kept.
  static QString Accepted(const QString& typed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MatrixBoxKeys(QPlainTextEdit* box, Messages& messages);
  void Paste();

  QPlainTextEdit* box_;
  Messages& messages_;
};
