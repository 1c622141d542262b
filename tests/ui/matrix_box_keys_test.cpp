/*
 * Checks the key filter MatrixBoxKeys installs on a plain text box: typed keys are kept only when
 * they can be part of a matrix text, full-width digits, points, commas and minus signs become
 * their ASCII forms, and Return becomes a newline. Kept characters go in at the caret, while
 * ordinary editing keys and pasting pass through unchanged.
 */
#include "matrix_box_keys.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "case_name.h"
#include "tool_window_testing.h"
#include "window_test.h"

namespace {

class MatrixBoxKeysTest : public WindowTest {
 protected:
  MatrixBoxKeysTest() {
    // The filter is installed before the box is shown and focused, so every key sent by Type goes
    // through it.
    MatrixBoxKeys::Install(&box, messages);
    box.show();
    box.setFocus();
  }

  void Type(const QString& text) { TypeKeys(&box, text); }
  void PlaceCaret(int position) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(position);
    box.setTextCursor(cursor);
  }
  std::string Text() const { return box.toPlainText().toStdString(); }

  QPlainTextEdit box;
};

struct TypingCase {
  const char* name;
  const char* typed;
  const char* text;
};

class MatrixBoxTyping : public MatrixBoxKeysTest, public testing::WithParamInterface<TypingCase> {};

// Examples: Return ends a row as "\n"; letters, blanks and semicolons are dropped, so "1a b;2"
// gives "12"; the e, E and sign of an exponent are kept.
TEST_P(MatrixBoxTyping, KeepsOnlyTheCharactersOfAMatrixText) {
  Type(QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(Text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MatrixBoxTyping,
    testing::Values(TypingCase{"two_rows", "1,2\r3,4", "1,2\n3,4"},
                    TypingCase{"decimals", "1.5,-2.25", "1.5,-2.25"},
                    TypingCase{"full_width_comma", "1，2", "1,2"},
                    TypingCase{"full_width_digits_and_point", "１．５－", "1.5-"},
                    TypingCase{"letters_and_blanks_ignored", "1a b;2", "12"},
                    TypingCase{"exponents", "1e3,2E-17,5e+2", "1e3,2E-17,5e+2"}),
    kCaseName);

// The full-width comma is stored as ",". Each accepted character moves the caret past itself:
// after inserting "," and "." at position 0, the caret is at 2.
TEST_F(MatrixBoxKeysTest, CommaAndPointGoInAtTheCaret) {
  Type("12");
  PlaceCaret(1);
  Type(",");
  EXPECT_EQ(Text(), "1,2");
  EXPECT_EQ(box.textCursor().position(), 2);
  PlaceCaret(0);
  Type("，");
  Type(".");
  EXPECT_EQ(Text(), ",.1,2");
  EXPECT_EQ(box.textCursor().position(), 2);
}

TEST_F(MatrixBoxKeysTest, EditingKeysAndPasteWorkAsUsual) {
  Type("123");
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClick(&box, Qt::Key_Left);
  Type("-");
  EXPECT_EQ(Text(), "1-2");
  QApplication::clipboard()->setText("x,y");
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "1-x,y2");  // pasted text is not filtered
}

}  // namespace
