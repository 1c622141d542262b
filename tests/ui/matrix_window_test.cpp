/*
 * Drives the matrix window with simulated typing and clicks and checks its list boxes, result box
 * and messages, and what it stores in app.matrix. Create builds a zero matrix from the two
 * dimension boxes; choosing a row and then a column shows one element in the value box, and edits
 * are written back into the stored matrix. Operations read the two typed matrix boxes and write
 * padded columns into the read-only result box. Refusals must leave the matrix unchanged and give
 * exactly one message. Open can be called again to build a new window over the same app and show
 * which state outlives the window.
 */
#include "matrix_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "case_name.h"
#include "help_window.h"
#include "tool_window_testing.h"
#include "ui_matrix_window.h"
#include "window_test.h"

namespace {

class MatrixWindowTest : public WindowTest {
 protected:
  MatrixWindowTest() {
    Open();
  }

  // Replaces any earlier window and waits until the new one is active, so focus-dependent steps
  // run against it.
  void Open() {
    window = std::make_unique<MatrixWindow>(app);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  Ui::MatrixWindow& ui() { return window->Form(); }

  void Create(const QString& rows, const QString& columns) {
    TypeInto(ui().第一维编辑框, rows);
    TypeInto(ui().第二维编辑框, columns);
    Click(ui().创建超级按钮);
  }
  // Rows and columns are counted from 1 here; the list boxes are indexed from 0.
  void SelectElement(int row, int column) {
    SetCurrentRow(ui().第一维列表框, row - 1);
    SetCurrentRow(ui().第二维列表框, column - 1);
  }
  // Newlines are sent as Return key clicks, so they go through the box's key filter the same way a
  // user's would.
  void TypeMatrix(QPlainTextEdit* box, const QString& keys) {
    box->setFocus();
    for (const QChar c : keys) {
      if (c == '\n') QTest::keyClick(box, Qt::Key_Return);
      else TypeKeys(box, QString(c));
    }
  }
  std::string Result() { return ui().结果编辑框->toPlainText().toStdString(); }

  std::unique_ptr<MatrixWindow> window;
};

using Texts = std::vector<std::string>;

TEST_F(MatrixWindowTest, StartsWithTheHintAndAReadOnlyResultBox) {
  EXPECT_EQ(window->size(), QSize(535, 375));
  EXPECT_EQ(Result(), "“矩阵转置”与“实矩阵逆”只需一个一维数组即可，本程序设置为“矩阵一”.");
  EXPECT_TRUE(ui().结果编辑框->isReadOnly());
  EXPECT_EQ(ui().透明标签2->text(), "第一维 　     第二维");
  EXPECT_EQ(ui().创建超级按钮->text(), "创  建");
}

// Padded results only line up if each character used in a number is as wide as a blank, so "-1.5"
// and "  10" have the same width.
TEST_F(MatrixWindowTest, TheResultBoxLinesUpItsPaddedColumns) {
  // Every character of a padded number is as wide as a blank. (Not
  // QFontInfo::fixedPitch: fontconfig does not mark every monospaced font,
  // Noto Sans Mono among them, as such.)
  const QFontMetrics metrics(ui().结果编辑框->font());
  const int blank = metrics.horizontalAdvance(' ');
  for (const QChar c : QStringLiteral("0123456789-+.e#INDF"))
    EXPECT_EQ(metrics.horizontalAdvance(c), blank) << c.toLatin1();
  EXPECT_EQ(metrics.horizontalAdvance("-1.5"), metrics.horizontalAdvance("  10"));
}

// Create lists the row numbers but selects none; selecting a row fills the second list with that
// row's values (zeros) and makes its first element current, while the value box stays empty.
TEST_F(MatrixWindowTest, CreateListsTheRowsAndARowShowsItsZeros) {
  Create("2", "3");
  EXPECT_EQ(ItemTexts(ui().第一维列表框), (Texts{"1", "2"}));
  EXPECT_TRUE(ui().第一维列表框->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_EQ(Count(*ui().第二维列表框), 0);
  SetCurrentRow(ui().第一维列表框, 1);
  EXPECT_EQ(ItemTexts(ui().第二维列表框), (Texts{"0", "0", "0"}));
  EXPECT_EQ(CurrentRow(*ui().第二维列表框), 0);
  EXPECT_TRUE(ui().操作值编辑框->text().isEmpty());
  EXPECT_TRUE(messages.shown.empty());
}

// "2.9" rows is cut to 2. The value is stored on each key and shown normalised, so "1.50" appears
// as 1.5. Times 2, element (1,2) becomes 3 and all others stay 0.
TEST_F(MatrixWindowTest, TypedValueIsStoredOnEveryKeyAndScaled) {
  Create("2.9", "3");  // the fraction is dropped
  SelectElement(1, 2);
  TypeInto(ui().操作值编辑框, "1.50");
  EXPECT_EQ(ItemText(*ui().第二维列表框, 1), "1.5");
  TypeInto(ui().标量编辑框, "2");
  Click(ui().矩阵标量乘积超级按钮);
  EXPECT_EQ(Result(), "0,3,0\n0,0,0");
  // A lone "-" reads as 0, and the list shows the normalised text.
  TypeInto(ui().操作值编辑框, "-");
  EXPECT_EQ(ItemText(*ui().第二维列表框, 1), "0");
  EXPECT_EQ(app.matrix.scalarMatrix.values.At(0, 1), 0.0);
}

// Changing rows clears the value box without writing its emptiness back, so the 7 already stored
// remains. Selecting the element then reloads it, and storing it again changes nothing.
TEST_F(MatrixWindowTest, ShowingARowEmptiesTheValueBoxWithoutStoring) {
  Create("2", "2");
  SelectElement(2, 2);
  TypeInto(ui().操作值编辑框, "7");
  SetCurrentRow(ui().第一维列表框, 0);
  SetCurrentRow(ui().第一维列表框, 1);
  EXPECT_TRUE(ui().操作值编辑框->text().isEmpty());
  EXPECT_EQ(ItemTexts(ui().第二维列表框), (Texts{"0", "7"}));
  EXPECT_EQ(app.matrix.scalarMatrix.values.At(1, 1), 7.0);
  // Selecting an element shows it and stores it back unchanged.
  SetCurrentRow(ui().第二维列表框, 1);
  EXPECT_EQ(ui().操作值编辑框->text(), "7");
  EXPECT_EQ(app.matrix.scalarMatrix.values.At(1, 1), 7.0);
}

// On losing focus, the value box rewrites "2.50" as "2.5", and the scalar box clears itself when
// it holds 0.
TEST_F(MatrixWindowTest, NumberBoxRewritesItselfWhenLeft) {
  Create("1", "1");
  SelectElement(1, 1);
  TypeInto(ui().操作值编辑框, "2.50");
  ui().标量编辑框->setFocus();
  EXPECT_EQ(ui().操作值编辑框->text(), "2.5");
  TypeInto(ui().标量编辑框, "0");
  ui().操作值编辑框->setFocus();
  EXPECT_TRUE(ui().标量编辑框->text().isEmpty());
}

struct RefusedCreateCase {
  const char* name;
  const char* rows;
  const char* columns;
  const char* message;
  // The same first matrix, one row of [0,5], is built before each refusal, so the first list has 1
  // row and the second list 2 values when they are kept.
  int rowsListed;  // a zero dimension empties the lists; a matrix too large keeps them
};

class MatrixWindowRefusedCreate : public MatrixWindowTest,
                                  public testing::WithParamInterface<RefusedCreateCase> {};

// The final scalar product by 1 still gives "0,5", which proves the refused Create left the stored
// values unchanged whether or not the lists were emptied.
TEST_P(MatrixWindowRefusedCreate, ShowsTheErrorAndKeepsTheMatrix) {
  Create("1", "2");
  SelectElement(1, 2);
  TypeInto(ui().操作值编辑框, "5");
  Create(GetParam().rows, GetParam().columns);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (RecordingMessages::Message{GetParam().message, MessageIcon::Error}));
  EXPECT_EQ(Count(*ui().第一维列表框), GetParam().rowsListed);
  EXPECT_EQ(Count(*ui().第二维列表框), 2 * GetParam().rowsListed);
  TypeInto(ui().标量编辑框, "1");
  Click(ui().矩阵标量乘积超级按钮);
  EXPECT_EQ(Result(), "0,5");
}

constexpr const char* kZeroDimension = "错误：第一维或第二维存在0成员";
constexpr const char* kTooMany = "数组成员过多（最多1000000个）";

// "0.5" is cut to 0 and "-2" is below 1, so both count as a zero dimension. 1001 × 1000 = 1001000
// exceeds the limit of 1000000 by one row.
INSTANTIATE_TEST_SUITE_P(
    Examples, MatrixWindowRefusedCreate,
    testing::Values(RefusedCreateCase{"zero_rows", "0", "3", kZeroDimension, 0},
                    RefusedCreateCase{"empty_columns", "3", "", kZeroDimension, 0},
                    RefusedCreateCase{"half", "0.5", "3", kZeroDimension, 0},
                    RefusedCreateCase{"negative_rows", "-2", "3", kZeroDimension, 0},
                    RefusedCreateCase{"negative_columns", "2", "-1", kZeroDimension, 0},
                    RefusedCreateCase{"huge", "1e10", "1e10", kTooMany, 1},
                    RefusedCreateCase{"just_too_many", "1001", "1000", kTooMany, 1}),
    kCaseName);

// Even a refused Create writes the dimensions into app.matrix.scalarMatrix.
TEST_F(MatrixWindowTest, RefusedDimensionsAreStoredAnyway) {
  Create("0", "4");
  EXPECT_EQ(app.matrix.scalarMatrix.rows, 0);
  EXPECT_EQ(app.matrix.scalarMatrix.columns, 4);
}

// With no matrix created, the scalar product gives an empty result and a warning instead of an
// error.
TEST_F(MatrixWindowTest, ScalarProductBeforeAnyCreateIsEmpty) {
  TypeInto(ui().标量编辑框, "3");
  Click(ui().矩阵标量乘积超级按钮);
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{
                                {"尚未创建矩阵：先输入第一维和第二维，再单击“创  建”", MessageIcon::Warning}}));
}

// An operation that gives nothing says why.
struct RefusedOperation {
  const char* name;
  const char* matrix1;
  const char* matrix2;
  const char* button;  // the button's object name
  const char* message;
};

class MatrixRefusal : public MatrixWindowTest, public testing::WithParamInterface<RefusedOperation> {};

// Each button is looked up by object name, so a table row can name any operation button; every
// refusal empties the result and records one warning.
TEST_P(MatrixRefusal, EmptiesTheResultAndSaysWhy) {
  TypeMatrix(ui().矩阵1编辑框, GetParam().matrix1);
  TypeMatrix(ui().矩阵2编辑框, GetParam().matrix2);
  Click(window->findChild<QPushButton*>(GetParam().button));
  EXPECT_EQ(Result(), "");
  EXPECT_EQ(messages.shown,
            (std::vector<RecordingMessages::Message>{{GetParam().message, MessageIcon::Warning}}));
}

INSTANTIATE_TEST_SUITE_P(
    Operations, MatrixRefusal,
    testing::Values(
        RefusedOperation{"sum_of_different_sizes", "1,2\n3,4", "5\n6", "矩阵相加超级按钮",
                         "矩阵相加要求两个矩阵的行数和列数都相同：矩阵1为2行2列，矩阵2为2行1列"},
        RefusedOperation{"product_of_unfit_sizes", "1,2,3", "5\n6", "矩阵相乘超级按钮",
                         "矩阵相乘要求矩阵1的列数等于矩阵2的行数：矩阵1为1行3列，矩阵2为2行1列"},
        RefusedOperation{"ragged_first_matrix", "1,2\n3", "5", "矩阵相乘超级按钮",
                         "矩阵1不是矩阵：每行的数值个数必须相同，且至少有一个数值"},
        RefusedOperation{"empty_second_matrix", "1", "", "矩阵相加超级按钮",
                         "矩阵2不是矩阵：每行的数值个数必须相同，且至少有一个数值"},
        RefusedOperation{"transpose_of_nothing", "", "", "矩阵转置超级按钮",
                         "矩阵1不是矩阵：每行的数值个数必须相同，且至少有一个数值"},
        RefusedOperation{"inverse_of_a_row", "1,2", "", "实矩阵逆超级按钮", "求逆矩阵要求矩阵1是方阵，矩阵1为1行2列"},
        RefusedOperation{"inverse_of_a_singular_matrix", "1,2\n2,4", "", "实矩阵逆超级按钮",
                         "矩阵1是奇异矩阵（行列式为0），没有逆矩阵"}),
    kCaseName);

// The matrix lives in app.matrix, so a new window starts with empty lists yet still multiplies
// [0;4] by -1. The 0 is padded to the column width of "-4", giving "0 \n-4".
TEST_F(MatrixWindowTest, BuiltMatrixSurvivesClosingTheWindow) {
  Create("2", "1");
  SelectElement(2, 1);
  TypeInto(ui().操作值编辑框, "4");
  Click(ui().关闭按钮);
  EXPECT_FALSE(window->isVisible());
  Open();
  EXPECT_EQ(Count(*ui().第一维列表框), 0);
  TypeInto(ui().标量编辑框, "-1");
  Click(ui().矩阵标量乘积超级按钮);
  EXPECT_EQ(Result(), "0 \n-4");
}

// [1,2;3,4] × [5;6] = [17;39]. The typed texts are stored with CRLF line ends. The sum of a 2×2
// and a 2×1 matrix is refused, so the result is empty.
TEST_F(MatrixWindowTest, TypedMatricesAreMultipliedAndAdded) {
  TypeMatrix(ui().矩阵1编辑框, "1,2\n3,4");
  TypeMatrix(ui().矩阵2编辑框, "5\n6");
  EXPECT_EQ(ui().矩阵1编辑框->toPlainText(), "1,2\n3,4");
  Click(ui().矩阵相乘超级按钮);
  EXPECT_EQ(Result(), "17\n39");
  EXPECT_EQ(app.matrix.matrix1Text, "1,2\r\n3,4");
  EXPECT_EQ(app.matrix.matrix2Text, "5\r\n6");
  Click(ui().矩阵相加超级按钮);
  EXPECT_EQ(Result(), "");
}

// Transposing 1e3,2e-17 gives a column; 1000 is padded to the six characters of "2e-017", the form
// that number is printed in.
TEST_F(MatrixWindowTest, BoxesTakeNumbersWithAnExponent) {
  TypeMatrix(ui().矩阵1编辑框, "1e3,2e-17");
  Click(ui().矩阵转置超级按钮);
  EXPECT_EQ(Result(), "1000  \n2e-017");  // padded to the width of the column
  TypeInto(ui().标量编辑框, "1E+2");
  EXPECT_EQ(ui().标量编辑框->text(), "1E+2");
}

// The full-width comma typed at position 3 of "0.52" splits it into 0.5 and 2, and the transpose
// pads 2 to the width of 0.5.
TEST_F(MatrixWindowTest, DecimalsAndACommaAtTheCaret) {
  TypeMatrix(ui().矩阵1编辑框, "0.52");
  QTextCursor cursor = ui().矩阵1编辑框->textCursor();
  cursor.setPosition(3);
  ui().矩阵1编辑框->setTextCursor(cursor);
  TypeKeys(ui().矩阵1编辑框, "，");  // full-width comma
  EXPECT_EQ(ui().矩阵1编辑框->toPlainText(), "0.5,2");
  Click(ui().矩阵转置超级按钮);
  EXPECT_EQ(Result(), "0.5\n2  ");
}

struct InverseCase {
  const char* name;
  const char* matrix;
  const char* result;
};

class MatrixWindowInverse : public MatrixWindowTest, public testing::WithParamInterface<InverseCase> {};

// Inverting reads only matrix 1: matrix2Text stays empty even though the second box holds "9,9".
// Singular and empty matrices give an empty result.
TEST_P(MatrixWindowInverse, UsesMatrix1Only) {
  TypeMatrix(ui().矩阵1编辑框, GetParam().matrix);
  TypeMatrix(ui().矩阵2编辑框, "9,9");
  Click(ui().实矩阵逆超级按钮);
  EXPECT_EQ(Result(), GetParam().result);
  EXPECT_EQ(app.matrix.matrix2Text, "");  // not read
}

INSTANTIATE_TEST_SUITE_P(Examples, MatrixWindowInverse,
                         testing::Values(InverseCase{"four", "4", "0.25"},
                                         InverseCase{"singular", "1,2\n2,4", ""},
                                         InverseCase{"swap", "0,1\n1,0", "0,1\n1,0"},
                                         InverseCase{"empty", "", ""}),
                         kCaseName);

// Without a help document beside the program only the built-in text is shown. Once
// ProgramDirectory()/帮助/矩阵运算.txt exists, a single click opens two windows: one with the file's
// text, one with the built-in text. They have different captions and positions, so neither hides
// the other.
TEST_F(MatrixWindowTest, HelpShowsTheTextAndTheDocumentWhenItExists) {
  Click(ui().帮助按钮);
  const std::string text = OnlyHelpText();  // no document beside the program
  EXPECT_EQ(text.rfind("--------- 矩阵运算 -----------\n", 0), 0u);
  EXPECT_NE(text.find("逗号"), std::string::npos);
  for (HelpWindow* help : HelpWindows()) help->close();

  const std::filesystem::path document = ProgramDirectory() / "帮助" / "矩阵运算.txt";
  std::filesystem::create_directories(document.parent_path());
  std::ofstream(document) << "矩阵的用法";
  Click(ui().帮助按钮);
  std::vector<std::string> shown;
  std::set<std::string> captions;
  std::set<std::pair<int, int>> places;
  for (HelpWindow* help : HelpWindows()) {
    shown.push_back(help->TextView()->toPlainText().toStdString());
    captions.insert(help->Caption()->text().toStdString());
    places.insert({help->x(), help->y()});
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0] == "矩阵的用法" || shown[1] == "矩阵的用法");
  EXPECT_EQ(captions, (std::set<std::string>{"矩阵运算 — 帮助", "矩阵运算使用说明 — 帮助"}));
  EXPECT_EQ(places.size(), 2u) << "the two windows do not lie exactly on top of each other";
}

}  // namespace
