// Times the array entry panels of the tool windows on a million elements:
// each action is driven through the real window on the offscreen platform
// and timed from the click (or key, or paste) to the end of the window's
// repaint. The paste row stands beside the reading of the pasted text alone,
// so that the table shows what listing adds. Then the memory that a
// million-element table costs beyond its doubles. `make bench` runs it after
// the display benchmark.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app_state.h"
#include "clipboard_text.h"
#include "equations_statistics_window.h"
#include "fourier_window.h"
#include "framed_window.h"
#include "help_files.h"
#include "matrix_window.h"
#include "number_text.h"
#include "ui_equations_statistics_window.h"
#include "ui_fourier_window.h"
#include "ui_matrix_window.h"
#include "window_timing.h"

namespace {

// Every message is a failure of the benchmark; a paste over a table replaces it.
class BenchMessages : public Messages {
 public:
  // Any message aborts the run with its text.
  void Show(const std::string& text, MessageIcon) override {
    throw std::runtime_error("unexpected message: " + text);
  }
  bool Ask(const std::string&) override { return true; }
};

// Only the paste row fills alone, directly in Statistics; Record fills window.
struct Row {
  std::vector<double> window;
  std::vector<double> alone;
};

// The number of repeats of each timed action in Statistics, Matrix and Fourier.
constexpr int kRuns = 5;

class EntryListsBench {
 public:
  // No window is kept as a member. Each section builds its own window on the shared app_, so
  // app_'s tables persist from one section to the next.
  EntryListsBench()
      : helpFiles_(temporaryDirectory_.path().toStdString(), [] { return std::uint64_t{0}; },
                   [](const std::filesystem::path&) {}),
        app_(programDirectory_.path().toStdString(), messages_, helpFiles_) {}

  void Run() {
    MemoryPerElement();
    Statistics();
    Matrix();
    Fourier();
    Print();
  }

 private:
  // The name enters names_ on first use, fixing its place in the printed table.
  void Record(const std::string& name, double ms) {
    rows_[name].window.push_back(ms);
    if (std::ranges::find(names_, name) == names_.end()) names_.push_back(name);
  }
  static void Expect(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("unexpected state after ") + what);
  }
  // The row count of the list's model, used to confirm what a create or selection produced.
  static int Count(const QListView* list) { return list->model()->rowCount(); }
  // Only fills the two dimension edits. The caller clicks to create, inside or outside the timing.
  static void Create(QLineEdit* first, QLineEdit* second, const char* rows, const char* columns) {
    first->setText(rows);
    second->setText(columns);
  }

  // What a table of 1,000,000 × 1 made by 创建 costs, shown, beyond its 8 MB
  // of doubles, per element.
  void MemoryPerElement() {
    EquationsStatisticsWindow window(app_);
    ShowAndWait(window);
    Ui::EquationsStatisticsWindow& ui = window.Form();
    Create(ui.第一维编辑框, ui.第二维编辑框, "1000000", "1");
    // Lets pending events finish before the baseline reading, so their memory is not charged to
    // the table.
    QCoreApplication::processEvents();
    const double before = ResidentBytes();
    TimedToRepaint(window, [&] { ui.创建超级按钮->click(); });
    Expect(Count(ui.概要统计第一维列表框) == 1000000, "创建 of 1,000,000 × 1");
    // For example, a growth of 40,000,000 bytes gives 40 − 8 = 32 bytes per element beyond the
    // double.
    bytesPerElement_ = (ResidentBytes() - before) / 1e6 - sizeof(double);
  }

  void Statistics() {
    EquationsStatisticsWindow window(app_);
    ShowAndWait(window);
    Ui::EquationsStatisticsWindow& ui = window.Form();
    QListView* rows = ui.概要统计第一维列表框;
    for (int run = 0; run < kRuns; ++run) {
      // Alternating 999,999 and 1,000,000 means consecutive creates never ask for the same size.
      // That is why the Expect accepts either count.
      Create(ui.第一维编辑框, ui.第二维编辑框, run % 2 ? "1000000" : "999999", "1");
      Record("statistics: create 1,000,000 x 1", TimedToRepaint(window, [&] { ui.创建超级按钮->click(); }));
      Expect(Count(rows) >= 999999, "创建");
    }
    rows->setFocus();
    for (int run = 0; run < kRuns; ++run) {
      Record("statistics: next row of 1,000,000 (Down)",
             TimedToRepaint(window, [&] { QTest::keyClick(rows, Qt::Key_Down); }));
      Record("statistics: last row of 1,000,000 (Ctrl+End)",
             TimedToRepaint(window, [&] { QTest::keyClick(rows, Qt::Key_End, Qt::ControlModifier); }));
      Record("statistics: first row of 1,000,000 (Ctrl+Home)",
             TimedToRepaint(window, [&] { QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier); }));
    }

    std::string column;
    // One million CRLF-terminated lines whose values cycle from 0.5 to 999.5.
    for (int i = 0; i < 1000000; ++i) column += NumberToText(i % 1000 + 0.5) + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(column));
    for (int run = 0; run < kRuns; ++run) {
      // The widget-free share of a paste: splitting the clipboard text and reading the first cell
      // of each line as a number.
      rows_["statistics: Ctrl+V of a 1,000,000-line column"].alone.push_back(Milliseconds([&] {
        const PastedBlock block = SplitPastedBlock(QGuiApplication::clipboard()->text().toStdString());
        for (const auto& cells : block.rows)
          if (IsNumberText(cells.front())) (void)TextToNumber(cells.front());
      }));
      Record("statistics: Ctrl+V of a 1,000,000-line column",
             TimedToRepaint(window, [&] { QTest::keyClick(rows, Qt::Key_V, Qt::ControlModifier); }));
      // The table must still hold exactly 1,000,000 values on every run, so each paste replaced
      // the table rather than appending to it.
      Expect(app_.equationsAndStatistics.statisticsTable.values.Size() == 1000000, "the paste");
    }
  }

  void Matrix() {
    MatrixWindow window(app_);
    ShowAndWait(window);
    Ui::MatrixWindow& ui = window.Form();
    for (int run = 0; run < kRuns; ++run) {
      Create(ui.第一维编辑框, ui.第二维编辑框, "1", "1000000");
      Record("matrix: create 1 x 1,000,000", TimedToRepaint(window, [&] { ui.创建超级按钮->click(); }));
      QListView* rows = ui.第一维列表框;
      // Taken after each create, from the new model's geometry.
      const QPoint firstRow = rows->visualRect(rows->model()->index(0, 0)).center();
      Record("matrix: select the row of 1 x 1,000,000",
             TimedToRepaint(window, [&] { QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, firstRow); }));
      Expect(Count(ui.第二维列表框) == 1000000, "selecting the row");
    }
  }

  void Fourier() {
    FourierWindow window(app_);
    ShowAndWait(window);
    Ui::FourierWindow& ui = window.Form();
    for (int run = 0; run < kRuns; ++run) {
      // The largest arrays of powers of two under the limit, real and imaginary.
      Create(ui.第一维编辑框, ui.第二维编辑框, "2", "262144");
      Record("Fourier: create 2 x 262,144", TimedToRepaint(window, [&] { ui.创建按钮->click(); }));
      Create(ui.第一维编辑框, ui.第二维编辑框, "262144", "2");
      Record("Fourier: create 262,144 x 2", TimedToRepaint(window, [&] { ui.创建按钮->click(); }));
      // The imaginary array is created untimed here, so the timed switch back moves between two
      // full arrays.
      ui.数据集虚值单选框->click();
      ui.创建按钮->click();
      Expect(Count(ui.成员数量列表框) == 262144, "创建");
      Record("Fourier: switch to the other array (262,144 rows)",
             TimedToRepaint(window, [&] { ui.数据集实值单选框->click(); }));
    }
  }

  // Rows appear in first-recorded order. Only the paste row has a read-alone figure.
  void Print() {
    std::printf("\nArray entry panels, offscreen: median ms from the click to the repainted window\n");
    std::printf("%-52s %10s %12s %5s\n", "action", "window", "read alone", "runs");
    for (const std::string& name : names_) {
      const Row& row = rows_[name];
      // to_string gives six decimals, and the cut to seven characters keeps the width. For
      // example, 12.345678 becomes "12.3456" and 1234.5 becomes "1234.50".
      const std::string alone = row.alone.empty() ? "-" : std::to_string(Median(row.alone)).substr(0, 7);
      std::printf("%-52s %10.2f %12s %5zu\n", name.c_str(), Median(row.window), alone.c_str(), row.window.size());
    }
    std::printf("memory of a 1,000,000 x 1 table beyond its doubles: %.1f bytes per element\n", bytesPerElement_);
  }

  // The directories must stay declared before helpFiles_ and app_, whose initializers read their
  // paths.
  QTemporaryDir programDirectory_;
  QTemporaryDir temporaryDirectory_;
  BenchMessages messages_;
  HelpFiles helpFiles_;
  AppState app_;
  std::map<std::string, Row> rows_;
  std::vector<std::string> names_;
  double bytesPerElement_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return RunWindowBench<EntryListsBench>(argc, argv, "entry_lists_bench"); }
