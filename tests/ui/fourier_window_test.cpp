/*
 * Tests drive FourierWindow only through its widgets, then check list texts, app.fourier state and
 * the messages recorded in messages.shown. One-dimensional operations read the real and imaginary
 * list boxes and write their results back into the same lists, so one result becomes the next
 * computation's input. The two-dimensional part creates arrays held in app.fourier, edits their
 * elements through a row list and an element list, and transforms a selected row according to the
 * flag box. Because app outlives each window, a reopened window restores the remembered operation
 * and the arrays, but not the list contents. The plot tests catch the modal plot window and
 * compare its points with values computed directly by FourierTransform.
 */
#include "fourier_window.h"

#include <QChart>
#include <QColorAxis>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "case_name.h"
#include "fourier_transform.h"
#include "number_text.h"
#include "plot_inspection.h"
#include "plot_series.h"
#include "ui_plot_window.h"
#include "help_window.h"
#include "tool_window_testing.h"
#include "ui_fourier_window.h"
#include "window_test.h"

namespace {

using Texts = std::vector<std::string>;
using Message = RecordingMessages::Message;

class FourierWindowTest : public WindowTest {
 protected:
  // Every test starts with a fresh window that is already active, so clicks and typing reach it
  // from the first step.
  FourierWindowTest() { Open(); }

  // Assigning a new window destroys the previous one. The wait result is only an EXPECT, so a
  // window that never activates fails the test without stopping it.
  void Open() {
    window = std::make_unique<FourierWindow>(app);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  Ui::FourierWindow& ui() { return window->Form(); }

  // ---- left group
  void AddTo(QRadioButton* target, const Texts& values) {
    // The radio button is clicked first so that each 添加 click appends to that target's list. Each
    // value is typed into the number box before its own add, because adding empties the box.
    Click(target);
    for (const std::string& value : values) {
      TypeInto(ui().数值编辑框, QString::fromStdString(value));
      Click(ui().添加按钮);
    }
  }
  // Real values go in before imaginary ones, so the imaginary radio is left checked. An empty
  // Texts still checks its radio but adds nothing.
  void Enter(const Texts& real, const Texts& imaginary) {
    AddTo(ui().实数据集单选框, real);
    AddTo(ui().虚数据集单选框, imaginary);
  }
  Texts Real() { return ItemTexts(ui().实数集列表框); }
  Texts Imaginary() { return ItemTexts(ui().虚数集列表框); }

  // ---- right group
  void Create(QRadioButton* array, const QString& rows, const QString& columns) {
    Click(array);
    TypeInto(ui().第一维编辑框, rows);
    TypeInto(ui().第二维编辑框, columns);
    Click(ui().创建按钮);
  }
  // Row and column are 1-based, matching the numbers the row list shows. Selecting the row fills
  // the element list and selecting the column picks the element. Typing alone stores the value in
  // the array, with no button press.
  void SetElement(int row, int column, const QString& value) {
    SetCurrentRow(ui().成员数量列表框, row - 1);
    SetCurrentRow(ui().成员数据列表框, column - 1);
    TypeInto(ui().成员数据编辑框, value);
  }
  // Returns the element texts of whichever row is currently selected, or nothing if no row is
  // shown.
  Texts Row() { return ItemTexts(ui().成员数据列表框); }

  std::unique_ptr<FourierWindow> window;
};

// Every refused sample list gets this one warning, whatever the operation and whatever the reason.
constexpr const char* kRefusedSamples = "数据个数必须是2的幂（1至8192个），且实数集与虚数集个数相同";

TEST_F(FourierWindowTest, StartsWithItsInitialStates) {
  EXPECT_EQ(window->size(), QSize(546, 431));
  EXPECT_EQ(window->windowTitle(), "傅立叶变换");
  EXPECT_TRUE(ui().傅立叶变换单选框->isChecked());
  EXPECT_TRUE(ui().实数据集单选框->isChecked());
  EXPECT_TRUE(ui().数据集实值单选框->isChecked());
  // Under the default forward transform, both the window box and the time interval box are off.
  EXPECT_FALSE(ui().抽样数据窗口组合框->isEnabled());
  EXPECT_FALSE(ui().时间间隔编辑框->isEnabled());
  EXPECT_FALSE(ui().抽样数据窗口组合框->isEditable());
  ASSERT_EQ(ui().抽样数据窗口组合框->count(), 6);
  Texts windows;
  for (int i = 0; i < ui().抽样数据窗口组合框->count(); ++i)
    windows.push_back(ui().抽样数据窗口组合框->itemText(i).toStdString());
  EXPECT_EQ(windows, (Texts{"0、矩形窗", "1、帕曾窗", "2、汉宁窗", "3、韦尔奇窗", "4、汉明窗",
                                      "5、精确布莱克曼窗"}));
  ASSERT_EQ(ui().标志组合框->count(), 2);
  EXPECT_EQ(ui().标志组合框->currentText(), "正变换");
  EXPECT_EQ(ui().标志组合框->itemText(1), "反变换");
  EXPECT_EQ(ui().第一维编辑框->text(), "成员数");
  EXPECT_EQ(ui().第二维编辑框->text(), "成员数");
}

// The DFT of the impulse [1,0,0,0] is 1 at every k, and the result replaces the typed lists.
TEST_F(FourierWindowTest, ForwardTransformOfAnImpulse) {
  Click(ui().傅立叶变换单选框);
  Enter({"1", "0", "0", "0"}, {"0", "0", "0", "0"});
  Click(ui().开始计算按钮);
  EXPECT_EQ(Real(), (Texts{"1", "1", "1", "1"}));
  EXPECT_EQ(Imaginary(), (Texts{"0", "0", "0", "0"}));
  EXPECT_TRUE(messages.shown.empty());
}

// An empty imaginary list is taken as zeros of the real list's length, so the result matches the
// impulse test.
TEST_F(FourierWindowTest, EmptyImaginaryListCountsAsZeros) {
  Enter({"1", "0", "0", "0"}, {});
  Click(ui().开始计算按钮);
  EXPECT_EQ(Real(), (Texts{"1", "1", "1", "1"}));
  EXPECT_EQ(Imaginary(), (Texts{"0", "0", "0", "0"}));
}

// Switching operation keeps the spectrum in the lists, so the inverse transform takes it directly
// as input. Bin 0 is the plain sum: 1+2+3+4−1.5+0+7+2.25 = 17.75.
TEST_F(FourierWindowTest, ForwardThenInverseGivesTheTypedListBack) {
  Click(ui().傅立叶变换单选框);
  Enter({"1", "2", "3", "4", "-1.5", "0", "7", "2.25"}, {});
  Click(ui().开始计算按钮);
  const Texts spectrumReal = Real(), spectrumImaginary = Imaginary();
  EXPECT_EQ(spectrumReal[0], "17.75");

  Click(ui().傅立叶反变换单选框);  // the result is the next operation's input
  EXPECT_EQ(Real(), spectrumReal);
  EXPECT_EQ(Imaginary(), spectrumImaginary);
  Click(ui().开始计算按钮);
  // The spectrum went through its 13-digit texts, so the list comes back to
  // within their rounding.
  const std::vector<double> typed{1, 2, 3, 4, -1.5, 0, 7, 2.25};
  ASSERT_EQ(Real().size(), typed.size());
  ASSERT_EQ(Imaginary().size(), typed.size());
  for (std::size_t k = 0; k < typed.size(); ++k) {
    EXPECT_NEAR(TextToNumber(Real()[k]), typed[k], 1e-11) << k;
    EXPECT_NEAR(TextToNumber(Imaginary()[k]), 0.0, 1e-11) << k;
  }
  // Rounding to text still gives an exact "2" for this sample.
  EXPECT_EQ(Real()[1], "2");
}

// name feeds kCaseName, which builds the test instance names.
struct RefusedCase {
  const char* name;
  Texts real;
  Texts imaginary;
};

class FourierWindowRefusedSamples : public FourierWindowTest, public testing::WithParamInterface<RefusedCase> {};

// The same refused input is tried under all four operations. Each must give exactly one warning
// and leave both lists exactly as typed.
TEST_P(FourierWindowRefusedSamples, KeepTheListsAndSayWhy) {
  ui().时间间隔编辑框->setText("1");  // only the samples are at fault
  for (QRadioButton* operation :
       {ui().傅立叶变换单选框, ui().傅立叶反变换单选框, ui().窗口傅立叶单选框, ui().求能谱周期图单选框}) {
    Click(operation);
    // Clearing both lists stops the previous operation's samples from piling up under the next
    // one.
    Click(ui().清空列表框按钮);
    Enter(GetParam().real, GetParam().imaginary);
    // Messages from entering the samples are dropped, so only the compute click's message is
    // counted.
    messages.shown.clear();
    Click(ui().开始计算按钮);
    ASSERT_EQ(messages.shown.size(), 1u) << operation->text().toStdString();
    EXPECT_EQ(messages.shown[0], (RecordingMessages::Message{kRefusedSamples, MessageIcon::Warning}));
    EXPECT_EQ(Real(), GetParam().real);
    EXPECT_EQ(Imaginary(), GetParam().imaginary);
  }
}

// Three samples is not a power of two, and unequal lengths are refused in both directions. Zero
// samples falls below the lower bound of 1.
INSTANTIATE_TEST_SUITE_P(Examples, FourierWindowRefusedSamples,
                         testing::Values(RefusedCase{"three_each", {"1", "2", "3"}, {"0", "0", "0"}},
                                         RefusedCase{"imaginary_shorter", {"1", "2", "3", "4"}, {"1", "2"}},
                                         RefusedCase{"imaginary_longer", {"1", "2"}, {"1", "2", "3"}},
                                         RefusedCase{"only_imaginary", {}, {"1", "2"}},
                                         RefusedCase{"nothing", {}, {}}),
                         kCaseName);

// For four ones and an interval of 1, the expected imaginary texts 0, 0.25 and 0.5 match k/(n·Δt)
// for k = 0…2. All the power is at k = 0.
TEST_F(FourierWindowTest, PeriodogramWithItsTimeInterval) {
  Click(ui().求能谱周期图单选框);
  EXPECT_TRUE(ui().时间间隔编辑框->isEnabled());
  EXPECT_FALSE(ui().抽样数据窗口组合框->isEnabled());
  Enter({"1", "1", "1", "1"}, {"0", "0", "0", "0"});
  TypeInto(ui().时间间隔编辑框, "1");
  Click(ui().开始计算按钮);
  EXPECT_EQ(Real(), (Texts{"1", "0", "0", "0"}));
  EXPECT_EQ(Imaginary(), (Texts{"0", "0.25", "0.5", "0"}));
}

// A periodogram needs a time interval above 0: without one the frequencies
// would be infinite or not numbers.
struct IntervalCase {
  const char* name;
  const char* interval;
};

class PeriodogramInterval : public FourierWindowTest, public testing::WithParamInterface<IntervalCase> {};

// The vector comparison requires the interval warning to be the only message shown. "1e400"
// overflows a double to infinity and is refused like the others.
TEST_P(PeriodogramInterval, IsRefusedUnlessAboveZero) {
  Click(ui().求能谱周期图单选框);
  Enter({"1", "2", "3", "4"}, {"0", "0", "0", "0"});
  ui().时间间隔编辑框->setText(GetParam().interval);
  Click(ui().开始计算按钮);
  EXPECT_EQ(messages.shown, (std::vector<Message>{{"时间间隔必须大于0", MessageIcon::Warning}}));
  EXPECT_EQ(Real(), (Texts{"1", "2", "3", "4"})) << "the samples stay as they were";
}

INSTANTIATE_TEST_SUITE_P(Intervals, PeriodogramInterval,
                         testing::Values(IntervalCase{"empty", ""}, IntervalCase{"zero", "0"},
                                         IntervalCase{"negative", "-1"}, IntervalCase{"no_number", "abc"},
                                         IntervalCase{"infinite", "1e400"}),
                         kCaseName);

// The rectangular window leaves four ones unchanged, and the second computation starts from that
// result. The Hanning output 0, 0.75, 0.75, 0 matches 0.5(1 − cos(2πj/3)) for j = 0…3.
TEST_F(FourierWindowTest, WindowedSamplesUseTheChosenWindow) {
  Click(ui().窗口傅立叶单选框);
  EXPECT_TRUE(ui().抽样数据窗口组合框->isEnabled());
  EXPECT_FALSE(ui().时间间隔编辑框->isEnabled());
  Enter({"1", "1", "1", "1"}, {"0", "0", "0", "0"});
  Click(ui().开始计算按钮);  // rectangular
  EXPECT_EQ(Real(), (Texts{"1", "1", "1", "1"}));
  // Index 2 is "2、汉宁窗" in the item list checked at start.
  ui().抽样数据窗口组合框->setCurrentIndex(2);  // Hanning
  Click(ui().开始计算按钮);
  EXPECT_EQ(Real(), (Texts{"0", "0.75", "0.75", "0"}));
  EXPECT_EQ(Imaginary(), (Texts{"0", "0", "0", "0"}));
}

// Choosing an operation records its name in app.fourier.lastOperation right away, even without
// computing.
TEST_F(FourierWindowTest, AnotherOperationKeepsTheLists) {
  Enter({"1"}, {"2"});
  Click(ui().傅立叶反变换单选框);
  EXPECT_EQ(Real(), Texts{"1"});
  EXPECT_EQ(Imaginary(), Texts{"2"});
  EXPECT_EQ(app.fourier.lastOperation, "傅立叶反变换");
}

// The operation is restored together with the enabled states that go with it, while the sample
// lists start empty.
TEST_F(FourierWindowTest, AReopenedWindowShowsTheOperationItRemembers) {
  Click(ui().求能谱周期图单选框);
  window->close();
  Open();
  EXPECT_TRUE(ui().求能谱周期图单选框->isChecked());
  EXPECT_FALSE(ui().傅立叶变换单选框->isChecked());
  EXPECT_TRUE(ui().时间间隔编辑框->isEnabled());
  EXPECT_FALSE(ui().抽样数据窗口组合框->isEnabled());
  EXPECT_TRUE(Real().empty());  // the lists belong to the window
}

// A second click on a checked radio button leaves it checked, and the following add goes only to
// its list.
TEST_F(FourierWindowTest, ClickingTheCheckedTargetKeepsItChecked) {
  for (QRadioButton* target : {ui().虚数据集单选框, ui().实数据集单选框}) {
    Click(target);
    Click(target);
    EXPECT_TRUE(target->isChecked());
  }
  Click(ui().虚数据集单选框);
  Click(ui().虚数据集单选框);
  EXPECT_FALSE(ui().实数据集单选框->isChecked());
  TypeInto(ui().数值编辑框, "4");
  Click(ui().添加按钮);
  EXPECT_EQ(Imaginary(), Texts{"4"});
  EXPECT_TRUE(Real().empty());
}

// The box keeps the typed exponent, but the list shows the value reformatted, with a three-digit
// exponent and plain 1000.
TEST_F(FourierWindowTest, NumberBoxesTakeAnExponent) {
  TypeInto(ui().数值编辑框, "2e-17");
  EXPECT_EQ(ui().数值编辑框->text(), "2e-17");
  Click(ui().添加按钮);
  TypeInto(ui().数值编辑框, "1E+3");
  Click(ui().添加按钮);
  EXPECT_EQ(Real(), (Texts{"2e-017", "1000"}));
}

// Add, modify and delete act on the list of the checked radio button and its current row. The
// clear button empties both lists.
TEST_F(FourierWindowTest, ListButtonsActOnTheRadioTarget) {
  Enter({"1", "2"}, {"3"});
  EXPECT_EQ(Real(), (Texts{"1", "2"}));
  EXPECT_EQ(Imaginary(), Texts{"3"});
  EXPECT_EQ(ui().虚数集列表框->currentRow(), 0);  // the added item is selected
  EXPECT_TRUE(ui().数值编辑框->text().isEmpty());
  Click(ui().实数据集单选框);
  TypeInto(ui().数值编辑框, "9");
  Click(ui().修改按钮);  // the last added real value is still selected
  EXPECT_EQ(Real(), (Texts{"1", "9"}));
  ui().实数集列表框->setCurrentRow(0);
  Click(ui().删除按钮);
  EXPECT_EQ(Real(), Texts{"9"});
  EXPECT_EQ(Imaginary(), Texts{"3"});
  Click(ui().清空列表框按钮);  // both lists, whichever radio is checked
  EXPECT_TRUE(Real().empty());
  EXPECT_TRUE(Imaginary().empty());
}

// ---- the two-dimensional arrays ---------------------------------------------

TEST_F(FourierWindowTest, CreateListsTheRowsOfTheChosenArray) {
  // The row list shows numbers 1…rows with nothing selected, and the array takes the typed
  // dimensions.
  Create(ui().数据集实值单选框, "4", "8");
  EXPECT_EQ(ItemTexts(ui().成员数量列表框), (Texts{"1", "2", "3", "4"}));
  EXPECT_TRUE(ui().成员数量列表框->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_EQ(app.fourier.realArray.values.Dimensions(), (std::vector<std::size_t>{4, 8}));
  // Selecting row index 1 lists its eight elements, all 0 in a new array, again with no element
  // selected.
  SetCurrentRow(ui().成员数量列表框, 1);
  EXPECT_EQ(Row(), Texts(8, "0"));
  EXPECT_TRUE(ui().成员数据列表框->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_TRUE(messages.shown.empty());

  // Switching the array radio relists the rows of that array and empties the element list until a
  // row is chosen.
  Create(ui().数据集虚值单选框, "2", "2");
  EXPECT_EQ(ItemTexts(ui().成员数量列表框), (Texts{"1", "2"}));
  Click(ui().数据集实值单选框);
  EXPECT_EQ(ItemTexts(ui().成员数量列表框), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Count(*ui().成员数据列表框), 0);
}

// message is compared with no icon, unlike the sample warnings.
struct RefusedCreateCase {
  const char* name;
  const char* rows;
  const char* columns;
  const char* message;
};

class FourierWindowRefusedCreate : public FourierWindowTest,
                                   public testing::WithParamInterface<RefusedCreateCase> {};

// A 2×4 array holding 5 at (0,0) must survive the refused creation untouched. The rows and columns
// fields still take the refused texts as TextToInteger reads them.
TEST_P(FourierWindowRefusedCreate, KeepsTheArrayAndStoresTheDimensions) {
  Create(ui().数据集实值单选框, "2", "4");
  SetElement(1, 1, "5");
  Create(ui().数据集实值单选框, GetParam().rows, GetParam().columns);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (RecordingMessages::Message{GetParam().message, MessageIcon::None}));
  EXPECT_EQ(app.fourier.realArray.values.Dimensions(), (std::vector<std::size_t>{2, 4}));
  EXPECT_EQ(app.fourier.realArray.values.At(0, 0), 5.0);
  EXPECT_EQ(app.fourier.realArray.rows, TextToInteger(GetParam().rows));
  EXPECT_EQ(app.fourier.realArray.columns, TextToInteger(GetParam().columns));
  EXPECT_EQ(ItemTexts(ui().成员数量列表框), (Texts{"1", "2"}));
}

constexpr const char* kPowerOfTwo = "维数必须是2的幂";

// One row is refused even though 1 is 2⁰. 2048×1024 is 2,097,152 elements, over the 1,000,000
// limit, so it gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Examples, FourierWindowRefusedCreate,
    testing::Values(RefusedCreateCase{"three_rows", "3", "4", kPowerOfTwo},
                    RefusedCreateCase{"one_row", "1", "4", kPowerOfTwo},
                    RefusedCreateCase{"six_columns", "4", "6", kPowerOfTwo},
                    RefusedCreateCase{"initial_text", "成员数", "成员数", kPowerOfTwo},
                    RefusedCreateCase{"negative", "-4", "4", kPowerOfTwo},
                    RefusedCreateCase{"too_many", "2048", "1024", "数组成员过多（最多1000000个）"}),
    kCaseName);

// The element list keeps the text exactly as typed, "1.50", while the array holds the number 1.5.
TEST_F(FourierWindowTest, ElementKeepsTheTextAsTyped) {
  Create(ui().数据集实值单选框, "2", "2");
  SetElement(2, 1, "1.50");
  EXPECT_EQ(Row(), (Texts{"1.50", "0"}));
  EXPECT_EQ(app.fourier.realArray.values.At(1, 0), 1.5);
  // Selecting an element does not copy it into the box.
  TypeInto(ui().成员数据编辑框, "");
  SetCurrentRow(ui().成员数据列表框, 0);
  EXPECT_TRUE(ui().成员数据编辑框->text().isEmpty());
}

// flag is the index into 标志组合框, and row is the expected element texts of row 1 after the
// transform.
struct RowsCase {
  const char* name;
  int flag;
  Texts row;
};

class FourierWindowRows : public FourierWindowTest, public testing::WithParamInterface<RowsCase> {};

// "正变换" is the forward transform and "反变换" the inverse.
TEST_P(FourierWindowRows, TransformEachRowByTheFlag) {
  Create(ui().数据集虚值单选框, "2", "4");
  Create(ui().数据集实值单选框, "2", "4");
  SetElement(1, 1, "1");
  ui().标志组合框->setCurrentIndex(GetParam().flag);
  SetCurrentRow(ui().成员数量列表框, 0);
  Click(ui().二维开始计算按钮);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Row(), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Examples, FourierWindowRows,
                         testing::Values(RowsCase{"forward", 0, {"1", "1", "1", "1"}},
                                         RowsCase{"inverse", 1, {"0.25", "0.25", "0.25", "0.25"}}),
                         kCaseName);

// Only the real array was created, so the shapes differ. The computation is refused and the real
// array is left as it was.
TEST_F(FourierWindowTest, UnequalDimensionsKeepBothArrays) {
  Create(ui().数据集实值单选框, "4", "4");
  SetElement(1, 1, "3");
  Click(ui().二维开始计算按钮);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (RecordingMessages::Message{"两个数组的维数、行列数必须相同", MessageIcon::None}));
  EXPECT_EQ(app.fourier.realArray.values.Dimensions(), (std::vector<std::size_t>{4, 4}));
  EXPECT_EQ(app.fourier.realArray.values.At(0, 0), 3.0);
  EXPECT_EQ(ItemTexts(ui().成员数量列表框).size(), 4u);
}

// Both creations are refused, so the arrays keep their shapes while rows and columns say
// 2048×1024. The stored dimensions agree, which gets past the equality check and ends in the error
// message instead.
TEST_F(FourierWindowTest, ArraysThatDisagreeWithTheirDimensionsAreAComputationError) {
  Create(ui().数据集实值单选框, "2048", "1024");  // too many: refused, dimensions kept
  Create(ui().数据集虚值单选框, "2048", "1024");
  messages.shown.clear();
  Click(ui().二维开始计算按钮);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (RecordingMessages::Message{"运算错误！", MessageIcon::Error}));
}

// The real array ends up 16×16, but the refused creation leaves the row count at 2048.
TEST_F(FourierWindowTest, RowsBeyondTheArrayShowAndStoreNothing) {
  Create(ui().数据集实值单选框, "2", "2");
  Create(ui().数据集实值单选框, "8", "2");
  Create(ui().数据集实值单选框, "16", "16");
  Create(ui().数据集实值单选框, "2048", "1024");  // refused: the row count now says 2048
  // Switching radios away and back relists rows from the stored count, which is 2048, not 16.
  Click(ui().数据集虚值单选框);
  Click(ui().数据集实值单选框);
  ASSERT_EQ(Count(*ui().成员数量列表框), 2048);
  SetCurrentRow(ui().成员数量列表框, 100);  // beyond the 16 rows of the array
  EXPECT_EQ(Count(*ui().成员数据列表框), 0);
  SetCurrentRow(ui().成员数量列表框, 3);
  EXPECT_EQ(Row(), Texts(16, "0"));
  // Row 4 and column 16 map to At(3, 15).
  SetElement(4, 16, "9");
  EXPECT_EQ(app.fourier.realArray.values.At(3, 15), 9.0);
}

// The arrays live in app.fourier, so the reopened window reaches them once the radios are switched
// to relist the rows.
TEST_F(FourierWindowTest, ArraysSurviveClosingTheWindow) {
  Create(ui().数据集实值单选框, "2", "2");
  SetElement(1, 2, "4");
  Create(ui().数据集虚值单选框, "2", "2");
  window->close();
  Open();
  EXPECT_EQ(Count(*ui().成员数量列表框), 0);
  Click(ui().数据集虚值单选框);
  Click(ui().数据集实值单选框);
  SetCurrentRow(ui().成员数量列表框, 0);
  EXPECT_EQ(Row(), (Texts{"0", "4"}));
  // With the default forward flag, row [0,4] becomes [0+4, 0−4] = [4, −4].
  Click(ui().二维开始计算按钮);
  EXPECT_EQ(Row(), (Texts{"4", "-4"}));
}

TEST_F(FourierWindowTest, HelpDescribesBothParts) {
  Click(ui().帮助按钮);
  const std::string text = OnlyHelpText();
  EXPECT_EQ(text.rfind("傅立叶变换\n", 0), 0u);
  EXPECT_NE(text.find("0、矩形窗"), std::string::npos);
  EXPECT_NE(text.find("正变换"), std::string::npos);
}

}  // namespace

// ------------------------------------------------------------ plots

namespace {

class FourierPlotTest : public FourierWindowTest {
 protected:
  // The plot window is modal, so the check has to be registered before the click and runs while
  // the click is still blocked. opened proves that a plot appeared at all.
  void ClickAndInspectPlot(QAbstractButton* button, const std::function<void(PlotWindow&)>& check) {
    bool opened = false;
    OnNextModal([&](QWidget* modal) {
      opened = true;
      InspectPlot(modal, window.get(), check);
    });
    Click(button);
    EXPECT_TRUE(opened);
  }
};

TEST_F(FourierPlotTest, TransformPlotsTheMagnitudeOfEachValueAgainstItsIndex) {
  Click(ui().傅立叶变换单选框);
  Enter({"1", "2", "3", "4", "0", "-1", "2", "5"}, {});
  Click(ui().开始计算按钮);
  // The expected values come from FftForward on the same samples with a zero imaginary vector of
  // length 8.
  RealArray re = RealArray::FromValues({1, 2, 3, 4, 0, -1, 2, 5});
  RealArray im = RealArray::Vector(8);
  ASSERT_TRUE(FourierTransform::FftForward(re, im, 8));

  ClickAndInspectPlot(ui().图形按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "傅立叶变换结果的幅值");
    const QList<QPointF> points = CurvePoints(plot);
    ASSERT_EQ(points.size(), 8);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(points[k].x(), k);
      EXPECT_DOUBLE_EQ(points[k].y(), std::sqrt(re[k] * re[k] + im[k] * im[k])) << "k = " << k;
    }
    EXPECT_EQ(plot.Chart().axes(Qt::Horizontal).front()->titleText(), "序号 k");
  });
}

// PowerPeriodogram leaves the power in re, and the plot keeps k = 0…n/2. With n = 8 and Δt = 0.25,
// x = k/2.
TEST_F(FourierPlotTest, PeriodogramPlotsThePowerAgainstFrequency) {
  Click(ui().求能谱周期图单选框);
  TypeInto(ui().时间间隔编辑框, "0.25");
  Enter({"1", "0", "-1", "0", "1", "0", "-1", "0"}, {});
  Click(ui().开始计算按钮);
  RealArray re = RealArray::FromValues({1, 0, -1, 0, 1, 0, -1, 0});
  RealArray im = RealArray::Vector(8);
  ASSERT_TRUE(FourierTransform::PowerPeriodogram(re, im, 0.25));

  ClickAndInspectPlot(ui().图形按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "能谱周期图");
    const QList<QPointF> points = CurvePoints(plot);
    ASSERT_EQ(points.size(), 5);  // k = 0 … n/2
    for (int k = 0; k <= 4; ++k) {
      EXPECT_DOUBLE_EQ(points[k].x(), k / (8 * 0.25));
      EXPECT_DOUBLE_EQ(points[k].y(), re[k]);
    }
    EXPECT_EQ(plot.Chart().axes(Qt::Vertical).front()->titleText(), "功率");
  });
}

// Points exist only after a successful computation, and clearing the lists removes them again.
TEST_F(FourierPlotTest, NothingComputedOrListsClearedShowsNoData) {
  Enter({"1", "2"}, {});
  ClickAndInspectPlot(ui().图形按钮, [](PlotWindow& plot) { EXPECT_FALSE(plot.HasData()); });
  Click(ui().开始计算按钮);
  ClickAndInspectPlot(ui().图形按钮, [](PlotWindow& plot) { EXPECT_TRUE(plot.HasData()); });
  Click(ui().清空列表框按钮);
  ClickAndInspectPlot(ui().图形按钮, [](PlotWindow& plot) { EXPECT_FALSE(plot.HasData()); });
}

// A 2-point DFT of [1,2] gives the sum 3 and the difference −1. The refused run on 7, −1, 1 leaves
// the plot on magnitudes 3 and 1.
TEST_F(FourierPlotTest, ARefusedComputationKeepsThePreviousResultForThePlot) {
  Enter({"1", "2"}, {});
  Click(ui().开始计算按钮);  // 3, -1
  Click(ui().实数据集单选框);
  ui().实数集列表框->setCurrentRow(0);
  TypeInto(ui().数值编辑框, "7");
  Click(ui().修改按钮);
  AddTo(ui().实数据集单选框, {"1"});  // 7, -1, 1: three samples, refused
  Click(ui().开始计算按钮);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Real(), (Texts{"7", "-1", "1"}));
  ClickAndInspectPlot(ui().图形按钮, [](PlotWindow& plot) {
    EXPECT_EQ(CurvePoints(plot), (QList<QPointF>{{0, 3}, {1, 1}}));
  });
}

// Row 1 is [1,3,0,0] and row 2 is [0,0,2,0]. The expected colour range comes from MagnitudeHeatMap
// over both transformed arrays.
TEST_F(FourierPlotTest, RowTransformPlotsTheMagnitudesAsAHeatMap) {
  Create(ui().数据集虚值单选框, "2", "4");
  Create(ui().数据集实值单选框, "2", "4");
  SetElement(1, 1, "1");
  SetElement(1, 2, "3");
  SetElement(2, 3, "2");
  Click(ui().二维开始计算按钮);
  const std::optional<HeatMap> map = MagnitudeHeatMap(app.fourier.realArray.values, app.fourier.imagArray.values);
  ASSERT_TRUE(map);

  ClickAndInspectPlot(ui().二维图形按钮, [&](PlotWindow& plot) {
    EXPECT_EQ(plot.Form().标签1->text(), "二维傅立叶变换幅值图");
    EXPECT_TRUE(plot.HasData());
    // If the chart has several colour axes, the last one found is the one checked.
    QColorAxis* scale = nullptr;
    for (QAbstractAxis* axis : plot.Chart().axes())
      if (auto* colourAxis = qobject_cast<QColorAxis*>(axis)) scale = colourAxis;
    ASSERT_NE(scale, nullptr);
    EXPECT_DOUBLE_EQ(scale->min(), map->lowest);
    EXPECT_DOUBLE_EQ(scale->max(), map->highest);
    EXPECT_DOUBLE_EQ(map->highest, 4);  // |1 + 3| at column 0 of row 0
    EXPECT_EQ(plot.Chart().axes(Qt::Horizontal).front()->titleText(), "列");
  });
}

// Only the real array exists, so the two shapes differ and nothing is plotted.
TEST_F(FourierPlotTest, ArraysOfDifferentShapesShowNoData) {
  Create(ui().数据集实值单选框, "2", "4");
  ClickAndInspectPlot(ui().二维图形按钮, [](PlotWindow& plot) { EXPECT_FALSE(plot.HasData()); });
}

// Both plot buttons read "图形", sit inside their parent and overlap no visible sibling. Hidden
// siblings are skipped.
TEST_F(FourierPlotTest, ThePlotButtonsOverlapNothing) {
  for (QWidget* added : std::initializer_list<QWidget*>{ui().图形按钮, ui().二维图形按钮}) {
    EXPECT_EQ(static_cast<QPushButton*>(added)->text(), "图形");
    for (QWidget* sibling : added->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling == added || !sibling->isVisible()) continue;
      EXPECT_FALSE(added->geometry().intersects(sibling->geometry()))
          << added->objectName().toStdString() << " and " << sibling->objectName().toStdString();
    }
    EXPECT_TRUE(added->parentWidget()->rect().contains(added->geometry()));
  }
}

}  // namespace
