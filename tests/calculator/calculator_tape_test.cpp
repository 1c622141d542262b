// Pasting a number into the display, and the tape of calculations: what each
// key sequence writes on it and what recalling an entry puts on the display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator.h"
#include "case_name.h"
#include "fake_calculator_view.h"

namespace {

using Message = RecordingMessages::Message;
// Every refused paste expects exactly this message with the Warning icon, and the messages list is
// compared by equality, so the text and the icon must both match.
const Message kNotANumber{"粘贴的内容不是有效的数值", MessageIcon::Warning};
// One paste case: the before script runs, then the text is pasted, then the after script runs, and
// display is the expected display text at the end.
struct PasteCase {
  const char* name;
  const char* before;  // script run before the paste, see CalculatorFixture::Run
  const char* pasted;
  const char* after;   // script run after the paste
  std::string display;
};

class PasteSequence : public testing::TestWithParam<PasteCase> {};

// Besides the display, the test expects no message at all, so an accepted paste must never warn.
TEST_P(PasteSequence, StartsANewEntryAsTypingWould) {
  CalculatorFixture f;
  f.Run(GetParam().before);
  f.calculator.Paste(GetParam().pasted);
  f.Run(GetParam().after);
  EXPECT_EQ(f.view.display, GetParam().display);
  EXPECT_TRUE(f.messages.shown.empty());
}

// Worked cases: "1,234.5" shows as 1234.5 without the comma; hex "ff" plus 1 gives 100 (255 + 1 =
// 256); the spaces in binary "1 0 1" are dropped; hex 1.8 + 0.8 is 1.5 + 0.5 = 2; and octal -7 * 2
// is decimal -14, shown as -16.
INSTANTIATE_TEST_SUITE_P(
    Examples, PasteSequence,
    testing::Values(
        PasteCase{"into_fresh_display", "", "1,234.5", "", "1234.5"},
        PasteCase{"replaces_an_entry_being_typed", "99", "12", "", "12"},
        PasteCase{"digits_typed_after_extend_it", "", "12", "3", "123"},
        PasteCase{"pending_operator_is_kept", "7*", "6", "=", "42"},
        PasteCase{"second_operand_replaced", "7*5", "6", "=", "42"},
        PasteCase{"after_a_result", "2+3=", "10", "*2=", "20"},
        PasteCase{"chained_operator_uses_it", "2+", "3", "*4=", "20"},
        PasteCase{"hex_digits", "{hex}", "ff", "+1=", "100"},
        PasteCase{"binary_digits", "{bin}", "1 0 1", "", "101"},
        PasteCase{"negative_then_sign_key", "", "-5", "{neg}", "5"},
        PasteCase{"hex_fraction", "{hex}", "1.8", "+0.8=", "2"},
        PasteCase{"octal_negative", "{oct}", "-7", "*2=", "-16"}),
    kCaseName);

struct RefusedPasteCase {
  const char* name;
  const char* before;
  const char* pasted;
};

class RefusedPaste : public testing::TestWithParam<RefusedPasteCase> {};

// Takes the display and four fields of the state before the paste. A refused paste must leave all
// of them as they were and show the warning exactly once.
TEST_P(RefusedPaste, ShowsTheMessageAndChangesNothing) {
  CalculatorFixture f;
  f.Run(GetParam().before);
  const std::string display = f.view.display;
  const CalcState state = f.calculator.State();
  f.calculator.Paste(GetParam().pasted);
  EXPECT_EQ(f.view.display, display);
  EXPECT_EQ(f.messages.shown, std::vector<Message>{kNotANumber});
  EXPECT_EQ(f.calculator.State().firstOperand, state.firstOperand);
  EXPECT_EQ(f.calculator.State().pendingOperator, state.pendingOperator);
  EXPECT_EQ(f.calculator.State().entryStarted, state.entryStarted);
  EXPECT_EQ(f.calculator.State().radix, state.radix);
}

// A paste is refused when it has a digit the radix lacks (1F in decimal, 2 in binary, G in hex, 8
// in octal), when it is empty, or when it has a second point.
INSTANTIATE_TEST_SUITE_P(
    Examples, RefusedPaste,
    testing::Values(
        RefusedPasteCase{"word", "12", "hello"},
        RefusedPasteCase{"hex_digit_in_decimal", "3+", "1F"},
        RefusedPasteCase{"two_in_binary", "{bin}1", "12"},
        RefusedPasteCase{"letter_in_hex_fraction", "{hex}A", "1.G"},
        RefusedPasteCase{"eight_in_octal_fraction", "{oct}7", "-7.8"},
        RefusedPasteCase{"empty", "5", ""},
        RefusedPasteCase{"two_points", "", "1.2.3"}),
    kCaseName);

// The pasted text is one character over Calculator::kLargestResultDigits. The display stays at the
// "0" that Start leaves.
TEST(PasteLength, MoreThanAMillionCharactersAreRefused) {
  CalculatorFixture f;
  f.calculator.Paste(std::string(Calculator::kLargestResultDigits + 1, '1'));
  EXPECT_EQ(f.view.display, "0");
  EXPECT_EQ(f.messages.shown, std::vector<Message>{kNotANumber});
}

struct TapeCase {
  const char* name;
  const char* script;
  std::vector<std::string> lines;
};

class TapeSequence : public testing::TestWithParam<TapeCase> {};

// The view's tapeLines come from TapeAppended notices, while the Tape keeps entries itself. Both
// must give the same lines. Whole is dereferenced here, so every entry in these cases must still
// be kept whole.
TEST_P(TapeSequence, RecordsEachCalculationInOrder) {
  CalculatorFixture f;
  f.Run(GetParam().script);
  EXPECT_EQ(f.view.tapeLines, GetParam().lines);
  std::vector<std::string> kept;
  const Tape& tape = f.calculator.History();
  for (std::size_t line = 0; line < tape.Size(); ++line) kept.push_back(tape.Whole(line)->Text());
  EXPECT_EQ(kept, GetParam().lines);
}

// Each operator after a pending one records the step it completes: "2+3*4=" writes 2 + 3 = 5 when
// * is pressed. A repeated = reuses the last operand (5 + 3 = 8). Hex lines are written in hex: A
// × B is 10 × 11 = 110 = 6E. Square and cube are written as ^ 2 and ^ 3. Esc separates the
// function cases. Refused calculations and entry-only keys write nothing.
INSTANTIATE_TEST_SUITE_P(
    Examples, TapeSequence,
    testing::Values(
        TapeCase{"product", "12*3=", {"12 × 3 = 36"}},
        TapeCase{"every_operator",
                 "1+2=5-7=3*4=9/2=9\\2=7%2=2^10=",
                 {"1 + 2 = 3", "5 − 7 = -2", "3 × 4 = 12", "9 ÷ 2 = 4.5", "9 \\ 2 = 4", "7 Mod 2 = 1",
                  "2 ^ 10 = 1024"}},
        TapeCase{"chained_operators_record_each_step", "2+3*4=", {"2 + 3 = 5", "5 × 4 = 20"}},
        TapeCase{"repeated_equals", "2+3==", {"2 + 3 = 5", "5 + 3 = 8"}},
        TapeCase{"functions", "30{sin}", {"Sin(30) = 0.5"}},
        TapeCase{"every_function",
                 "60{cos}\x1b" "45{tan}\x1b" "45{cot}\x1b" "5{neg}{abs}\x1b" "7.8{int}\x1b" "3{sq}\x1b" "2{cube}",
                 {"Cos(60) = 0.5", "Tan(45) = 1", "Cotan(45) = 1", "Abs(-5) = 5", "Int(7.8) = 7", "3 ^ 2 = 9",
                  "2 ^ 3 = 8"}},
        TapeCase{"angle_conversion", "180{cr}", {"C/R(180) = 10313.24031235"}},
        TapeCase{"function_of_a_result", "2+2={sq}", {"2 + 2 = 4", "4 ^ 2 = 16"}},
        TapeCase{"hex_as_shown", "{hex}A*B=", {"A × B = 6E"}},
        TapeCase{"repeat_in_hex_shows_hex_operand", "{hex}A+F==", {"A + F = 19", "19 + F = 28"}},
        TapeCase{"refused_division_not_recorded", "5/0=", {}},
        TapeCase{"negative_hex_result", "{hex}5-A=", {"5 − A = -5"}},
        TapeCase{"binary_fraction", "{bin}111/10=", {"111 ÷ 10 = 11.1"}},
        TapeCase{"refused_tangent_not_recorded", "90{tan}", {}},
        TapeCase{"entry_keys_not_recorded", "12{neg}\b3", {}}),
    kCaseName);

// Text keeps all 191 digits. ShownText keeps only the first 60 characters of the result, then an
// ellipsis and the digit count.
TEST(Tape, ShownLineCutsLongNumbersAndKeepsThemWhole) {
  CalculatorFixture f;
  f.Run("9^200=");
  ASSERT_EQ(f.calculator.History().Size(), 1u);
  const TapeEntry& entry = *f.calculator.History().Whole(0);
  EXPECT_EQ(entry.result.size(), 191u);  // 9^200 has 191 digits
  EXPECT_EQ(entry.Text(), "9 ^ 200 = " + entry.result);
  EXPECT_EQ(entry.ShownText(), "9 ^ 200 = " + entry.result.substr(0, 60) + "…（共191位）");
}

// The cut is 60 characters of result text, so "-" plus 59 ones. The count is taken over digits
// only: 70 ones plus the 5 after the point give 71. A result of exactly 60 digits is shown uncut.
TEST(Tape, TheDigitCountLeavesOutSignAndPoint) {
  const TapeEntry entry{"1", "−", "2", "-" + std::string(70, '1') + ".5"};
  EXPECT_EQ(entry.ShownText(), "1 − 2 = -" + std::string(59, '1') + "…（共71位）");
  const TapeEntry sixty{std::string(60, '8'), "Abs", "", std::string(60, '8')};
  EXPECT_EQ(sixty.ShownText(), sixty.Text());
}

// Text ends every line, the last included, with a newline. After ClearTape it is empty.
TEST(Tape, TextHasEveryLineAndClearEmptiesIt) {
  CalculatorFixture f;
  f.Run("1+1=2*2=");
  EXPECT_EQ(f.calculator.History().Text(), "1 + 1 = 2\n2 × 2 = 4\n");
  f.calculator.ClearTape();
  EXPECT_EQ(f.calculator.History().Size(), 0u);
  EXPECT_EQ(f.calculator.History().Text(), "");
}

struct RecallCase {
  const char* name;
  const char* recorded;  // script that records the entry recalled (the first)
  const char* before;    // script run before the recall
  const char* after;     // script run after it
  std::string display;
  // Defaults to empty, so most cases expect that recalling shows no message.
  std::vector<Message> messages = {};
};

class Recall : public testing::TestWithParam<RecallCase> {};

// Entry 0 is the first line written by the recorded script. Any later scripts must not change
// which line comes first.
TEST_P(Recall, PutsTheResultOnTheDisplayAsANewEntry) {
  CalculatorFixture f;
  f.Run(GetParam().recorded);
  f.Run(GetParam().before);
  f.calculator.RecallTapeEntry(0);
  f.Run(GetParam().after);
  EXPECT_EQ(f.view.display, GetParam().display);
  EXPECT_EQ(f.messages.shown, GetParam().messages);
}

// Recall rewrites the value in the current radix: 36 in hex is 24, hex 6E is decimal 110, 4.5 in
// hex is 4.8, and -3 in binary is -11. Typed digits extend a recalled value (36 then 1 gives 361),
// while a pending operator takes it as its second operand (1 + 36 = 37).
INSTANTIATE_TEST_SUITE_P(
    Examples, Recall,
    testing::Values(
        RecallCase{"as_an_entry", "12*3=", "\x1b", "", "36"},
        RecallCase{"as_second_operand", "12*3=", "1+", "=", "37"},
        RecallCase{"replaces_typed_digits", "12*3=", "5", "", "36"},
        RecallCase{"digits_extend_it", "12*3=", "", "1", "361"},
        RecallCase{"into_another_radix", "12*3=", "{hex}", "", "24"},
        RecallCase{"from_another_radix", "{hex}A*B=", "{dec}", "", "110"},
        RecallCase{"fraction_into_hex", "9/2=", "0{hex}", "", "4.8"},
        RecallCase{"negative_into_binary", "2-5=", "{bin}", "", "-11"}),
    kCaseName);

// Only digits have been typed, so the tape is empty and index 0 is already past its end. Recall
// neither changes the display nor warns.
TEST(Recall, AnIndexPastTheEndChangesNothing) {
  CalculatorFixture f;
  f.Run("7");
  f.calculator.RecallTapeEntry(0);
  EXPECT_EQ(f.view.display, "7");
  EXPECT_TRUE(f.messages.shown.empty());
}

// ---- Memory -------------------------------------------------------------------

TEST(TapeMemory, KeepsEveryShownLineAndTheNewestWholeEntriesWithinItsBudget) {
  // Each entry's size counts the operand, operator, second operand and result texts: 70 + 3 + 0 +
  // 70 = 143 for the long one and 1 + 1 + 1 + 1 = 4 for the short one.
  const std::string seventyDigits(70, '7');
  const TapeEntry longEntry{seventyDigits, "Abs", "", seventyDigits};  // 143 bytes whole
  const TapeEntry shortEntry{"1", "+", "2", "3"};                      // 4 bytes
  Tape tape(300);
  tape.Append(longEntry);
  tape.Append(shortEntry);
  tape.Append(longEntry);
  ASSERT_NE(tape.Whole(0), nullptr);  // 290 bytes: all kept
  // 143 + 4 + 143 + 143 = 433 is over the 300 budget. Dropping the oldest whole entry leaves 290.
  tape.Append(longEntry);             // 433 bytes: the oldest goes
  EXPECT_EQ(tape.Whole(0), nullptr);
  for (std::size_t line = 1; line < 4; ++line) EXPECT_NE(tape.Whole(line), nullptr) << line;
  EXPECT_EQ(tape.Size(), 4u);
  // A line no longer kept whole is still listed, by its shown text. Text uses that cut line for it
  // and the whole line for the rest.
  EXPECT_EQ(tape.ShownLine(0), longEntry.ShownText());
  EXPECT_NE(longEntry.ShownText(), longEntry.Text());
  EXPECT_EQ(tape.Text(), longEntry.ShownText() + "\n" + shortEntry.Text() + "\n" + longEntry.Text() + "\n" +
                             longEntry.Text() + "\n");
  EXPECT_EQ(tape.Whole(4), nullptr);

  // Two long entries take 286 bytes, which fits in 300 only if Clear has also reset the used
  // count.
  tape.Clear();
  tape.Append(longEntry);
  tape.Append(longEntry);
  EXPECT_NE(tape.Whole(0), nullptr);  // the budget starts afresh
}

TEST(TapeMemory, AnEntryOverTheBudgetIsNotKeptWhole) {
  Tape tape(10);
  // This entry takes 6 + 1 + 1 + 6 = 14 bytes, more than the budget of 10, so it is not kept whole
  // even on an empty tape. Its line is short enough to show uncut.
  tape.Append({"123456", "+", "1", "123457"});
  EXPECT_EQ(tape.Whole(0), nullptr);
  EXPECT_EQ(tape.ShownLine(0), "123456 + 1 = 123457");
}

// A million-digit number on the display: every Abs keeps two million digits
// on the tape, so the 34th pushes the first past 64 MB.
TEST(TapeMemory, RecallingAnEntryNoLongerKeptWholeSaysSo) {
  CalculatorFixture f;
  const std::string millionDigits(1'000'000, '3');
  f.calculator.ShowText(millionDigits);
  constexpr std::size_t kPresses = 34;
  for (std::size_t press = 0; press < kPresses; ++press) f.Run("{abs}");
  ASSERT_EQ(f.calculator.History().Size(), kPresses);
  EXPECT_EQ(f.calculator.History().Whole(0), nullptr);
  EXPECT_NE(f.calculator.History().Whole(1), nullptr);

  // Esc then 5 leaves a fresh entry of 5. Recalling the dropped entry must leave that entry
  // unchanged and give the warning instead.
  f.Run("\x1b" "5");
  f.calculator.RecallTapeEntry(0);
  EXPECT_EQ(f.view.display, "5");
  EXPECT_EQ(f.messages.shown, (std::vector<Message>{{"这条记录的完整数值已不再保存，无法取回", MessageIcon::Warning}}));
  // The newest entry is still whole and brings back the million digits. EXPECT_TRUE on == avoids
  // printing two million characters on failure.
  f.calculator.RecallTapeEntry(kPresses - 1);
  EXPECT_TRUE(f.view.display == millionDigits);
}

}  // namespace
