/*
 * Tests the complex number window through its form. Parameterized tables cover the two-number
 * buttons, the length and angle of one number, and texts that must be refused; fixed tests cover
 * the start state, the help and the close button. Expected texts show the program's number format:
 * up to 13 significant digits, three-digit exponents such as "2e-017", and "1.#INF" or "-1.#IND"
 * for overflow and undefined parts. Each test types into the form's boxes and compares the result
 * boxes.
 */
#include "complex_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "case_name.h"
#include "tool_window_testing.h"
#include "ui_complex_window.h"
#include "window_test.h"

namespace {

class ComplexWindowTest : public WindowTest {
 protected:
  // Shown without waiting for activation, as these tests only type and click.
  ComplexWindowTest() : window(app) { window.show(); }

  Ui::ComplexWindow& ui() { return window.Form(); }
  std::string Text(QLineEdit* box) { return box->text().toStdString(); }

  ComplexWindow window;
};

enum class Button { kAdd, kSubtract, kMultiply, kDivide, kExponential };

struct TwoNumberCase {
  const char* name;
  Button button;
  const char* first;
  const char* second;
  const char* realPart;
  const char* imagPart;
};

class ComplexWindowButtons : public ComplexWindowTest, public testing::WithParamInterface<TwoNumberCase> {
 protected:
  // kExponential breaks out to the final return, which also covers any value outside the switch.
  QPushButton* ButtonOf(Button button) {
    switch (button) {
      case Button::kAdd: return ui().相加超级按钮;
      case Button::kSubtract: return ui().相减超级按钮;
      case Button::kMultiply: return ui().相乘超级按钮;
      case Button::kDivide: return ui().相除超级按钮;
      case Button::kExponential: break;
    }
    return ui().求复数指数超级按钮;
  }
};

TEST_P(ComplexWindowButtons, ShowTheComplexResultParts) {
  const TwoNumberCase& c = GetParam();
  // Case texts hold full-width characters, so they are read as UTF-8.
  TypeInto(ui().复数数据1编辑框, QString::fromUtf8(c.first));
  TypeInto(ui().复数数据2编辑框, QString::fromUtf8(c.second));
  Click(ButtonOf(c.button));
  EXPECT_EQ(Text(ui().实数部分编辑框), c.realPart);
  EXPECT_EQ(Text(ui().虚数部分编辑框), c.imagPart);
}

// Worked cases: (1+2i)(3+4i)=3+10i+8i²=−5+10i, and (1+2i)/(3+4i)=(11+2i)/25=0.44+0.08i.
// divide_huge equals (1+i)/(1−i)=i, so squaring 1e300 must not overflow on the way. For
// e^(1+i)=e·cos1+i·e·sin1, that is ≈1.4687+2.2874i. Dividing by 0 gives −1.#IND in both parts.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexWindowButtons,
    testing::Values(
        TwoNumberCase{"two_times_three", Button::kMultiply, "2", "3", "6", "0"},
        TwoNumberCase{"six_by_three", Button::kDivide, "6", "3", "2", "0"},
        TwoNumberCase{"by_zero", Button::kDivide, "6", "0", "-1.#IND", "-1.#IND"},
        TwoNumberCase{"add_reals", Button::kAdd, "1.5", "2", "3.5", "0"},
        TwoNumberCase{"subtract_reals", Button::kSubtract, "1.5", "2", "-0.5", "0"},
        TwoNumberCase{"multiply_complex", Button::kMultiply, "1+2i", "3+4i", "-5", "10"},
        TwoNumberCase{"divide_complex", Button::kDivide, "1+2i", "3+4i", "0.44", "0.08"},
        TwoNumberCase{"subtract_imaginary", Button::kSubtract, "-2i", "3 - i", "-3", "-1"},
        TwoNumberCase{"full_width_typing", Button::kAdd, "３＋４ｉ", "1", "4", "4"},
        TwoNumberCase{"divide_huge", Button::kDivide, "1e300+1e300i", "1e300-1e300i", "0", "1"},
        // e^z of the first number; the second is not read.
        TwoNumberCase{"exponential_of_first", Button::kExponential, "1+i", "0", "1.468693939916",
                      "2.287355287179"},
        TwoNumberCase{"imaginary_part_first", Button::kAdd, "4i+3", "0", "3", "4"},
        TwoNumberCase{"j_for_i", Button::kAdd, "3+4j", "-4j", "3", "0"},
        TwoNumberCase{"in_brackets_with_blanks", Button::kAdd, " ( 1 + 2i ) ", "(-i)", "1", "1"},
        TwoNumberCase{"exponents", Button::kAdd, "2e-17", "1e3i", "2e-017", "1000"},
        // e^710 overflows, but it is real: its imaginary part is 0.
        TwoNumberCase{"exponential_of_a_large_real", Button::kExponential, "710", "0", "1.#INF", "0"}),
    kCaseName);

struct OneNumberCase {
  const char* name;
  const char* number;
  const char* length;
  const char* angle;
};

class ComplexWindowSingleNumber : public ComplexWindowTest,
                                  public testing::WithParamInterface<OneNumberCase> {};

// One result box serves both buttons, so the angle overwrites the length.
TEST_P(ComplexWindowSingleNumber, ShowsLengthAndAngle) {
  TypeInto(ui().复数数据编辑框, GetParam().number);
  Click(ui().求复数长度超级按钮);
  EXPECT_EQ(Text(ui().结果编辑框), GetParam().length);
  Click(ui().求复数极角超级按钮);
  EXPECT_EQ(Text(ui().结果编辑框), GetParam().angle);
}

// For 3+4i the length is 5 and the angle atan2(4,3)≈0.9273. For −i the angle is 3π/2≈4.7124, so
// angles run from 0 to 2π rather than going negative. π shows as 3.14159265359 at 13 digits, with
// the trailing 0 dropped. tiny_diagonal keeps 1.414e-200, where squaring the parts would
// underflow.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComplexWindowSingleNumber,
    testing::Values(OneNumberCase{"three_four", "3+4i", "5", "0.9272952180016"},
                    OneNumberCase{"one", "1", "1", "0"},
                    // Tiny parts have their true angle.
                    OneNumberCase{"tiny_diagonal", "1e-200+1e-200i", "1.414213562373e-200", "0.7853981633974"},
                    OneNumberCase{"minus_two", "-2", "2", "3.14159265359"},
                    OneNumberCase{"minus_i", "-i", "1", "4.712388980385"},
                    OneNumberCase{"huge", "1e200+1e200i", "1.414213562373e+200", "0.7853981633974"}),
    kCaseName);

class ComplexWindowRefusal : public ComplexWindowTest, public testing::WithParamInterface<const char*> {};

// A text that is no complex number computes nothing: it is never read as 0.
TEST_P(ComplexWindowRefusal, ShowsAMessageAndComputesNothing) {
  TypeInto(ui().复数数据1编辑框, "1");
  TypeInto(ui().复数数据2编辑框, QString::fromUtf8(GetParam()));
  TypeInto(ui().复数数据编辑框, QString::fromUtf8(GetParam()));
  // Each button refuses on its own, so two identical warnings are expected.
  Click(ui().相加超级按钮);
  Click(ui().求复数长度超级按钮);
  const RecordingMessages::Message refusal{"复数的格式不正确，例如 3+4i、3-4i、4i+3、3+4j、(1+2i)", MessageIcon::Warning};
  EXPECT_EQ(messages.shown, std::vector<RecordingMessages::Message>(2, refusal));
  EXPECT_EQ(Text(ui().实数部分编辑框), "");
  EXPECT_EQ(Text(ui().结果编辑框), "");
}

// The texts are not valid test names, so cases are named row0, row1 and so on.
INSTANTIATE_TEST_SUITE_P(Texts, ComplexWindowRefusal,
                         testing::Values("", "abc", "3+", "1+2i+3", "4i+3i", "3 4", "3+4i kg", "(1+2i", "ij"),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST_F(ComplexWindowTest, StartsEmptyWithReadOnlyResultBoxes) {
  for (QLineEdit* box : {ui().复数数据1编辑框, ui().复数数据2编辑框, ui().实数部分编辑框, ui().虚数部分编辑框,
                         ui().复数数据编辑框, ui().结果编辑框})
    EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(ui().实数部分编辑框->isReadOnly());
  EXPECT_TRUE(ui().虚数部分编辑框->isReadOnly());
  EXPECT_TRUE(ui().结果编辑框->isReadOnly());
  EXPECT_FALSE(ui().复数数据1编辑框->isReadOnly());
  EXPECT_EQ(window.size(), QSize(378, 297));
  EXPECT_EQ(ui().相加超级按钮->text(), "相  加");
  // Also checks the start layout: the window size, a button label and a group box's geometry.
  EXPECT_EQ(ui().分组框1->geometry(), QRect(8, 83, 246, 74));
}

TEST_F(ComplexWindowTest, HelpTellsHowToTypeAComplexNumber) {
  Click(ui().帮助按钮);
  const std::string text = OnlyHelpText();
  EXPECT_NE(text.find("复数运算"), std::string::npos);
  EXPECT_NE(text.find("3+4i"), std::string::npos);
  EXPECT_NE(text.find("求复数极角"), std::string::npos);
}

TEST_F(ComplexWindowTest, CloseButtonCloses) {
  Click(ui().关闭按钮);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
