// Times the main window's display on long numbers: each action is driven
// through the real MainWindow on the offscreen platform and timed from the
// key event to the end of the display's repaint. Beside it stands the time of
// the same arithmetic without any widget (the UnlNum and radix work alone),
// so that the table shows what the window adds. `make bench` runs it after
// the number benchmarks.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app_state.h"
#include "calculator.h"
#include "convert_radix.h"
#include "framed_window.h"
#include "help_files.h"
#include "main_window.h"
#include "ui_main_window.h"
#include "unl_num.h"
#include "window_timing.h"

namespace {

// Every message or question becomes an exception carrying its text, so any dialog the window
// raises during a run stops the bench with that text.
class SilentMessages : public Messages {
 public:
  void Show(const std::string& text, MessageIcon) override {
    throw std::runtime_error("unexpected message: " + text);
  }
  // Ask never returns: every question is a failure of the bench, like every message.
  bool Ask(const std::string& question) override { throw std::runtime_error("unexpected question: " + question); }
};

// Resident memory of this process in MB.
double ResidentMegabytes() { return ResidentBytes() / (1024 * 1024); }

// Builds an UnlNum from decimal text through SetText, for the work-alone timings.
UnlNum Number(const std::string& text) {
  UnlNum value;
  value.SetText(text);
  return value;
}

// The work alone behind an x^y result: the power, its text, then TrimFraction with 5, with no
// widget involved.
std::string PowerText(const std::string& base, std::uint64_t exponent) {
  return TrimFraction(UnlNum::Power(Number(base), exponent).GetText(), 5);
}

// One row of the table: the window's times and those of the work alone.
struct Row {
  // One entry per Record call. Print takes the median of each list.
  std::vector<double> window;
  // One entry per RecordAlone call. It stays empty for actions that have no widget-free
  // counterpart, and Print then shows "-".
  std::vector<double> alone;
};

class DisplayBench {
 public:
  // helpFiles_ and app_ take paths from the temporary directories, so those members must stay
  // declared before them, since members are initialized in declaration order.
  DisplayBench()
      : helpFiles_(temporaryDirectory_.path().toStdString(), [] { return std::uint64_t{0}; },
                   [](const std::filesystem::path&) {}),
        app_(programDirectory_.path().toStdString(), messages_, helpFiles_), window_(app_) {
    ShowAndWait(window_);
    // Timing, key clicks and scrolling all go through this scroll area. Any other widget type
    // throws here rather than failing later.
    display_ = qobject_cast<QAbstractScrollArea*>(window_.Form().显示编辑框);
    if (!display_) throw std::runtime_error("the display is not a scroll area");
  }

  // Rows print in the order their names were first recorded, so this call order is also the
  // table's order. RadixSwitches ends in decimal with a cleared display, which SquareOfLongResult
  // needs for its 400,001-digit check.
  void Run() {
    Sums();
    MillionDigitResults();
    RadixSwitches();
    SquareOfLongResult();
    Print();
  }

 private:
  Ui::MainWindow& ui() { return window_.Form(); }

  // The time from the action to the end of the display's repaint.
  double Timed(const std::function<void()>& action) { return TimedToRepaint(*display_, action); }
  // Keys go straight to the display widget, whatever has focus.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(display_, Qt::Key(key), modifiers); }
  void Type(const char* keys) { QTest::keyClicks(display_, keys); }
  void Click(QAbstractButton* button) { button->click(); }
  // Measures the calculator logic's text rather than the widget's, so lengths are exact character
  // counts.
  std::size_t DisplayLength() { return window_.CalculatorLogic().DisplayText().size(); }
  void Expect(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("unexpected display after ") + what);
  }
  // The name is kept in names_ on its first use by either Record or RecordAlone.
  void Record(const std::string& name, double windowMs) {
    rows_[name].window.push_back(windowMs);
    order(name);
  }
  void RecordAlone(const std::string& name, double aloneMs) { rows_[name].alone.push_back(aloneMs); order(name); }
  // Keeps first-use order; rows_ alone is a std::map and would list names alphabetically.
  void order(const std::string& name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
  }

  // Seven runs of a trivial sum give the per-key cost of the window with almost no arithmetic.
  void Sums() {
    for (int run = 0; run < 7; ++run) {
      Click(ui().删除按钮);
      Type("2+3");
      Record("2 + 3 =", Timed([&] { Key(Qt::Key_Return); }));
      Expect(window_.CalculatorLogic().DisplayText() == "5", "2 + 3 =");
      RecordAlone("2 + 3 =", Milliseconds([] { (void)UnlNum::Add(Number("2"), Number("3")).GetText(); }));
    }
  }

  // Leaves 9^1000000 (954,243 digits) on the display. The work alone is
  // timed right before each run, so that both see the same load.
  void ShowNinePower() {
    RecordAlone("9 x^y 1000000 =", Milliseconds([] { (void)PowerText("9", 1000000); }));
    Click(ui().删除按钮);
    Type("9");
    Click(ui().N次方按钮);
    Type("1000000");
    Record("9 x^y 1000000 =", Timed([&] { Key(Qt::Key_Return); }));
    // 1,000,000 × log10 9 ≈ 954,242.5, so the result has 954,243 digits.
    Expect(DisplayLength() == 954243, "9 x^y 1000000 =");
  }

  void MillionDigitResults() {
    for (int run = 0; run < 3; ++run) {
      RecordAlone("2 x^y 1000000 =", Milliseconds([] { (void)PowerText("2", 1000000); }));
      Click(ui().删除按钮);
      Type("2");
      Click(ui().N次方按钮);
      Type("1000000");
      Record("2 x^y 1000000 =", Timed([&] { Key(Qt::Key_Return); }));
      // 1,000,000 × log10 2 ≈ 301,029.996, so 2^1,000,000 has 301,030 digits.
      Expect(DisplayLength() == 301030, "2 x^y 1000000 =");
    }
    for (int run = 0; run < 3; ++run) {
      ShowNinePower();
      // A digit after a result starts a new entry; Backspace keeps the result
      // as the entry, which the other edit keys then extend or shorten.
      Record("digit after the 954,243-digit result", Timed([&] { Key(Qt::Key_7); }));
      // A length of 1 shows that the digit replaced the whole result.
      Expect(DisplayLength() == 1, "a digit after the result");
      ShowNinePower();
      // Backspace leaves a 954,242-digit entry, which the loop below edits.
      Record("Backspace on the 954,243-digit result", Timed([&] { Key(Qt::Key_Backspace); }));
      // Each pass restores the entry. The digit is removed by the next Backspace, the point by an
      // untimed Backspace, and the sign by a second untimed click. The Expect then confirms
      // 954,242 digits.
      for (int key = 0; key < 3; ++key) {
        Record("digit on 954,242 digits", Timed([&] { Key(Qt::Key_7); }));
        Record("Backspace on 954,243 digits", Timed([&] { Key(Qt::Key_Backspace); }));
        Record("point on 954,242 digits", Timed([&] { Key(Qt::Key_Period); }));
        Key(Qt::Key_Backspace);
        Record("+/- on 954,242 digits", Timed([&] { Click(ui().正负号按钮); }));
        Click(ui().正负号按钮);
        Expect(DisplayLength() == 954242, "the edit keys");
      }
      // Copying is timed on the first run only. Ctrl+A first selects the whole display, so the
      // clipboard check can demand all 954,242 characters.
      if (run == 0) {
        Key(Qt::Key_A, Qt::ControlModifier);
        for (int copy = 0; copy < 3; ++copy)
          Record("Ctrl+C of 954,242 digits", Timed([&] { Key(Qt::Key_C, Qt::ControlModifier); }));
        Expect(QGuiApplication::clipboard()->text().size() == 954242, "Ctrl+C");
      }
      Record("CE on 954,242 digits", Timed([&] { Key(Qt::Key_Escape); }));
      ShowNinePower();
      // C is timed on a fresh result and must leave "0".
      Record("C on 954,243 digits", Timed([&] { Click(ui().删除按钮); }));
      Expect(window_.CalculatorLogic().DisplayText() == "0", "C");
    }
  }

  void RadixSwitches() {
    ShowNinePower();
    const std::string decimal = window_.CalculatorLogic().DisplayText();
    // The hex text is computed once, outside any timing, so that the hex-to-binary work alone
    // converts exactly what the window shows.
    const std::string hex = ConvertRadix(decimal, 10, 16);
    RecordAlone("decimal to hex (792,482 digits)", Milliseconds([&] { (void)ConvertRadix(decimal, 10, 16); }));
    Record("decimal to hex (792,482 digits)", Timed([&] { Click(ui().十六进制单选框); }));
    for (int run = 0; run < 5; ++run) {
      RecordAlone("hex to binary (3,169,926 digits)", Milliseconds([&] { (void)ConvertRadix(hex, 16, 2); }));
      Record("hex to binary (3,169,926 digits)", Timed([&] { Click(ui().二进制单选框); }));
      // 3,169,926 = 4 × 792,481 + 2, so the leading hex digit contributes two bits and every other
      // digit four.
      Expect(DisplayLength() == 3169926, "hex to binary");
      // Memory is read on the first run only, right after the largest display exists.
      if (run == 0) residentAfterBinary_ = ResidentMegabytes();
      QScrollBar* bar = display_->verticalScrollBar();
      for (int page = 0; page < 3; ++page) {
        Record("PageUp on 3,169,926 digits", Timed([&] { Key(Qt::Key_PageUp); }));
        // An angle delta of 120 is one wheel notch. The event goes to the viewport, which is where
        // a scroll area receives wheel events.
        Record("wheel notch on 3,169,926 digits", Timed([&] {
          const QPointF centre = display_->viewport()->rect().center();
          QWheelEvent wheel(centre, display_->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(display_->viewport(), &wheel);
        }));
        Record("Shift+PageUp (select) on 3,169,926 digits", Timed([&] { Key(Qt::Key_PageUp, Qt::ShiftModifier); }));
      }
      // Having scrolled up, the bar must have left its maximum. This is evidence that the keys and
      // the wheel acted.
      Expect(bar->value() < bar->maximum(), "scrolling");
      Record("Ctrl+A on 3,169,926 digits", Timed([&] { Key(Qt::Key_A, Qt::ControlModifier); }));
      Record("End on 3,169,926 digits", Timed([&] { Key(Qt::Key_End, Qt::ControlModifier); }));
      // Going back to hex makes each later run convert to binary again.
      Click(ui().十六进制单选框);
    }
    // Clears the display and returns to decimal for SquareOfLongResult.
    Click(ui().删除按钮);
    Click(ui().十进制单选框);
  }

  void SquareOfLongResult() {
    for (int run = 0; run < 3; ++run) {
      Click(ui().删除按钮);
      Type("16");
      Click(ui().N次方按钮);
      // 332,193 × log10 16 ≈ 400,000.2, giving 400,001 digits. Its square has about 800,000.5
      // digits' worth of magnitude, so 800,001 digits.
      Type("332193");
      Key(Qt::Key_Return);
      Expect(DisplayLength() == 400001, "16 x^y 332193 =");
      // A copy of the shown text, so the work alone parses and squares the same digits the window
      // squares.
      const std::string text = window_.CalculatorLogic().DisplayText();
      RecordAlone("X^2 on 400,001 digits", Milliseconds([&] {
        const UnlNum value = Number(text);
        (void)TrimFraction(UnlNum::Mul(value, value).GetText(), 5);
      }));
      Record("X^2 on 400,001 digits", Timed([&] { Click(ui().平方按钮); }));
      Expect(DisplayLength() == 800001, "X^2");
    }
  }

  void Print() {
    std::printf("\nMain window display, offscreen: median ms from the key to the repainted display\n");
    std::printf("%-44s %10s %12s %7s %5s\n", "action", "window", "work alone", "ratio", "runs");
    for (const std::string& name : names_) {
      const Row& row = rows_[name];
      const double window = Median(row.window);
      // A ratio to work that takes no measurable time says nothing.
      if (row.alone.empty() || Median(row.alone) < 0.01) {
        const std::string alone = row.alone.empty() ? "-" : "< 0.01";
        std::printf("%-44s %10.2f %12s %7s %5zu\n", name.c_str(), window, alone.c_str(), "-", row.window.size());
      } else {
        const double alone = Median(row.alone);
        // For example, 120 ms in the window against 100 ms alone prints a ratio of 1.20.
        std::printf("%-44s %10.2f %12.2f %7.2f %5zu\n", name.c_str(), window, alone, window / alone,
                    row.window.size());
      }
    }
    std::printf("resident memory after the binary display: %.1f MB\n", residentAfterBinary_);
  }

  QTemporaryDir programDirectory_;
  QTemporaryDir temporaryDirectory_;
  SilentMessages messages_;
  HelpFiles helpFiles_;
  AppState app_;
  MainWindow window_;
  // Set once in the constructor and checked there, so every later use may dereference it.
  QAbstractScrollArea* display_ = nullptr;
  std::map<std::string, Row> rows_;
  std::vector<std::string> names_;
  double residentAfterBinary_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return RunWindowBench<DisplayBench>(argc, argv, "display_bench"); }
