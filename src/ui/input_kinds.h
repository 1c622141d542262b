#pragma once

#include <QString>

class QWidget;

// What an edit box accepts, fixed per box by its window's layout:
// - Free: anything;
// - WholeNumberKeys: from the keyboard only digits, "-" and control characters
//   (backspace, Enter, the clipboard keys); pasted text is not filtered;
// - DecimalKeys: the same, "." and the exponent's "e", "E" and "+";
// - NumberBox: decimal keys, and on losing the keyboard focus the text is
//   replaced by NumberToText of its value, or emptied when the value is 0;
// - ReadOnly: only the program changes the text.
enum class InputKind { Free, WholeNumberKeys, DecimalKeys, NumberBox, ReadOnly };

// Gives a QLineEdit or a QPlainTextEdit its input kind.
void SetInputKind(QWidget* box, InputKind kind);

// The text of a QLineEdit or a QPlainTextEdit, and setting it (which emits
// the box's text-changed signal like typing does).
QString BoxText(const QWidget* box);
void SetBoxText(QWidget* box, const QString& text);
// Puts the text at the caret of a QLineEdit or a QPlainTextEdit, as pasting it would.
void InsertIntoBox(QWidget* box, const QString& text);
