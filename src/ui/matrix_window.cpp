/*
 * Builds the matrix window: two typed-matrix boxes filtered by MatrixBoxKeys, a read-only
 * fixed-font result box, and an ArrayEntryPanel that edits the matrix kept in AppState. Each
 * operation button stores the ToCrLf form of the boxes it reads in app_.matrix, then calls a
 * MatrixTextAdapter member through a member pointer and passes the text it returns to ShowResult.
 * When that text is empty, WhyRefused parses the stored texts again and checks the shapes to build
 * the warning. All state that outlives the window (texts, the built matrix, the adapter, messages,
 * help files) lives in AppState.
 */
#include "matrix_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

#include <filesystem>
#include <optional>
#include <string>

#include "app_state.h"
#include "array_entry_panel.h"
#include "input_kinds.h"
#include "install_layout.h"
#include "line_ends.h"
#include "matrix_box_keys.h"
#include "number_text.h"
#include "result_box.h"
#include "ui_matrix_window.h"

namespace {

// The text ShowHelp shows first, with every line ending in "\r\n".
constexpr const char* kHelpText =
    "--------- 矩阵运算 -----------\r\n"
    "一、矩阵的标量乘积\r\n"
    "1. 在“第一维”编辑框中输入矩阵的行数；\r\n"
    "2. 在“第二维”编辑框中输入矩阵的列数；\r\n"
    "3. 单击“创  建”按钮创建二维数组（行数与列数都必须大于0，成员总数最多1000000个）；\r\n"
    "4. 在“第一维”列表框中选择一行，再在“第二维”列表框中选择该行的一个成员，\r\n"
    "   在“操作值”编辑框中输入新的值，成员随输入立即更新；\r\n"
    "5. 在“标量操作数”编辑框中输入标量，单击“矩阵标量乘积”按钮，结果显示在下面的结果框中。\r\n"
    "   创建的矩阵在关闭窗口后仍然保留。\r\n"
    "\r\n"
    "二、矩阵运算\r\n"
    "1. 在“矩阵1”编辑框中输入矩阵1：同一行的值用逗号分隔，每行输入完后按回车换行，\r\n"
    "   例如 1,2 回车 3,4；可以输入小数点和负号，逗号（半角或全角）插入在光标处；\r\n"
    "2. 同样在“矩阵2”编辑框中输入矩阵2；\r\n"
    "3. 单击“矩阵相加”、“矩阵相乘”、“矩阵转置”或“实矩阵逆”按钮，结果显示在下面的大编辑框中；\r\n"
    "4. “矩阵转置”与“实矩阵逆”只需一个矩阵，即矩阵1。\r\n"
    "矩阵的行列数不符合运算要求、矩阵为奇异矩阵或输入不是矩阵时，结果为空，\r\n"
    "并弹出提示说明原因（如两个矩阵各是几行几列）。\r\n";

}  // namespace

MatrixWindow::MatrixWindow(AppState& app, QWidget* parent)
    : FramedWindow(parent), app_(app), ui_(std::make_unique<Ui::MatrixWindow>()) {
  ui_->setupUi(this);
  SetUpFrame(ui_->标签, true);

  // Both boxes get the key filter, which the box owns. With no wrapping, a long row stays on one
  // line and scrolls sideways, so the lines seen are the rows typed.
  for (QPlainTextEdit* box : {ui_->矩阵1编辑框, ui_->矩阵2编辑框}) {
    MatrixBoxKeys::Install(box, app_.messages);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  SetInputKind(ui_->结果编辑框, InputKind::ReadOnly);
  ui_->结果编辑框->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Matrix results pad their columns with blanks, which line up only in a
  // font whose characters are all equally wide.
  ui_->结果编辑框->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  SetInputKind(ui_->操作值编辑框, InputKind::NumberBox);
  SetInputKind(ui_->标量编辑框, InputKind::NumberBox);
  // The label "结果↓↓" lies over the result box: the box keeps a margin
  // for it on the left, so that no result text runs under it.
  ui_->结果编辑框->setStyleSheet("QPlainTextEdit { padding-left: 70px; }");
  // The label is raised so that it paints over the result box, in the padding left for it.
  ui_->透明标签6->raise();

  ArrayEntryPanel::Controls controls;
  controls.firstDimensionBox = ui_->第一维编辑框;
  controls.secondDimensionBox = ui_->第二维编辑框;
  controls.create = ui_->创建超级按钮;
  controls.rowList = ui_->第一维列表框;
  controls.valueList = ui_->第二维列表框;
  controls.valueBox = ui_->操作值编辑框;
  ArrayEntryPanel::Variant variant;
  variant.dimensionMessage = {"错误：第一维或第二维存在0成员", MessageIcon::Error};
  variant.emptyListsBeforeChecks = true;
  variant.keepRefusedDimensions = true;
  variant.selectFirstRowAfterCreate = false;
  variant.emptyValueBoxOnRow = true;
  variant.storeTextAsTyped = false;
  // The panel works on app_.matrix.scalarMatrix, the same values that ScaleBuiltMatrix multiplies.
  panel_ = std::make_unique<ArrayEntryPanel>(controls, app_.matrix.scalarMatrix, app_.messages, variant);

  ConnectButtons();
}

MatrixWindow::~MatrixWindow() = default;

void MatrixWindow::ConnectButtons() {
  // The window is the connection's context, so Qt drops each connection when the window is
  // destroyed.
  const auto on = [this](QAbstractButton* button, auto handler) {
    connect(button, &QAbstractButton::clicked, this, handler);
  };
  on(ui_->矩阵标量乘积超级按钮, [this] { ScaleBuiltMatrix(); });
  on(ui_->矩阵相加超级按钮, [this] { RunOnBothMatrices(&MatrixTextAdapter::AddTexts); });
  on(ui_->矩阵相乘超级按钮, [this] { RunOnBothMatrices(&MatrixTextAdapter::MultiplyTexts); });
  on(ui_->矩阵转置超级按钮, [this] { RunOnMatrix1(&MatrixTextAdapter::TransposeText); });
  on(ui_->实矩阵逆超级按钮, [this] { RunOnMatrix1(&MatrixTextAdapter::InvertText); });
  on(ui_->帮助按钮, [this] { ShowHelp(); });
  on(ui_->关闭按钮, [this] { close(); });
}

void MatrixWindow::ShowHelp() {
  app_.helpFiles.ShowHelpText(kHelpText, "矩阵运算");
  if (const auto document = FindHelpDocument(app_.programDirectory, "矩阵运算.txt"))
    app_.helpFiles.ShowHelpDocument(*document, "矩阵运算使用说明");
}

void MatrixWindow::ScaleBuiltMatrix() {
  const double x = TextToNumber(ui_->标量编辑框->text().toStdString());
  // Any empty result here is reported as "no matrix yet", whatever the adapter's reason.
  ShowResult(app_.matrixAdapter.ScaleMatrix(app_.matrix.scalarMatrix.values, x),
             "尚未创建矩阵：先输入第一维和第二维，再单击“创  建”");
}

void MatrixWindow::RunOnMatrix1(OneMatrix operation) {
  // The box text is stored before the operation runs, so it is kept even when the result is empty.
  // The reference binds to the stored string, and the adapter reads it through a string_view.
  const std::string& matrix1 = app_.matrix.matrix1Text = ToCrLf(ui_->矩阵1编辑框->toPlainText());
  const std::string result = (app_.matrixAdapter.*operation)(matrix1);
  // WhyRefused runs only for an empty result; otherwise the warning text is empty and ShowResult
  // shows none.
  ShowResult(result, result.empty() ? WhyRefused(operation, matrix1) : "");
}

void MatrixWindow::RunOnBothMatrices(TwoMatrices operation) {
  const std::string& matrix1 = app_.matrix.matrix1Text = ToCrLf(ui_->矩阵1编辑框->toPlainText());
  const std::string& matrix2 = app_.matrix.matrix2Text = ToCrLf(ui_->矩阵2编辑框->toPlainText());
  const std::string result = (app_.matrixAdapter.*operation)(matrix1, matrix2);
  ShowResult(result, result.empty() ? WhyRefused(operation, matrix1, matrix2) : "");
}

void MatrixWindow::ShowResult(const std::string& matrixText, const std::string& whyEmpty) {
  ShowResultText(*ui_->结果编辑框, matrixText);
  if (matrixText.empty()) app_.messages.Show(whyEmpty, MessageIcon::Warning);
}

namespace {

// "2行3列", or nothing for a text that is not a matrix.
std::optional<std::string> ShapeText(const RealArray& matrix) {
  // Only a two-dimensional array has a shape. For example, Dimension(0) 2 and Dimension(1) 3 give
  // "2行3列".
  if (matrix.DimensionCount() != 2) return std::nullopt;
  return std::to_string(matrix.Dimension(0)) + "行" + std::to_string(matrix.Dimension(1)) + "列";
}

constexpr const char* kNotAMatrix = "不是矩阵：每行的数值个数必须相同，且至少有一个数值";

}  // namespace

// Checks run in order: not a matrix, or any operation other than InvertText, gives the "not a
// matrix" text. A 2行3列 matrix that failed inversion gives "…矩阵1为2行3列". A square matrix that still
// failed is reported as singular.
std::string MatrixWindow::WhyRefused(OneMatrix operation, const std::string& matrix1) const {
  const RealArray matrix = app_.matrixAdapter.ParseMatrixText(matrix1);
  const std::optional<std::string> shape = ShapeText(matrix);
  // A transposition fails only on a text that is not a matrix.
  if (!shape || operation != &MatrixTextAdapter::InvertText) return std::string("矩阵1") + kNotAMatrix;
  if (matrix.Dimension(0) != matrix.Dimension(1)) return "求逆矩阵要求矩阵1是方阵，矩阵1为" + *shape;
  return "矩阵1是奇异矩阵（行列式为0），没有逆矩阵";
}

// Matrix 1 is checked before matrix 2. Every operation other than AddTexts gets the multiplication
// text. For example, multiplying two 2行3列 matrices ends "：矩阵1为2行3列，矩阵2为2行3列".
std::string MatrixWindow::WhyRefused(TwoMatrices operation, const std::string& matrix1,
                                     const std::string& matrix2) const {
  const RealArray first = app_.matrixAdapter.ParseMatrixText(matrix1);
  const RealArray second = app_.matrixAdapter.ParseMatrixText(matrix2);
  const std::optional<std::string> firstShape = ShapeText(first);
  const std::optional<std::string> secondShape = ShapeText(second);
  if (!firstShape) return std::string("矩阵1") + kNotAMatrix;
  if (!secondShape) return std::string("矩阵2") + kNotAMatrix;
  const std::string shapes = "：矩阵1为" + *firstShape + "，矩阵2为" + *secondShape;
  if (operation == &MatrixTextAdapter::AddTexts) return "矩阵相加要求两个矩阵的行数和列数都相同" + shapes;
  return "矩阵相乘要求矩阵1的列数等于矩阵2的行数" + shapes;
}
