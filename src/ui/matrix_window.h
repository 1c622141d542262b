#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framed_window.h"
#include "matrix_text_adapter.h"

namespace Ui {
class MatrixWindow;
}
class ArrayEntryPanel;
struct AppState;

// "矩阵运算": on the left a matrix built element by element in an
// ArrayEntryPanel and multiplied by a number; on the right two matrices typed
// as text, added, multiplied, transposed or inverted. Every result is shown
// as matrix text in 结果编辑框. The built matrix belongs to the program and
// survives closing the window.
class MatrixWindow : public FramedWindow {
 public:
  explicit MatrixWindow(AppState& app, QWidget* parent = nullptr);
  ~MatrixWindow() override;

  Ui::MatrixWindow& Form() { return *ui_; }

 private:
  void ConnectButtons();
  void ShowHelp();
  void ScaleBuiltMatrix();
  // Reads the matrix boxes the operation needs (matrix 1 always, matrix 2
  // when both), keeps copies of their texts and shows the adapter's result.
  using OneMatrix = std::string (MatrixTextAdapter::*)(std::string_view) const;
  using TwoMatrices = std::string (MatrixTextAdapter::*)(std::string_view, std::string_view) const;
  void RunOnMatrix1(OneMatrix operation);
  void RunOnBothMatrices(TwoMatrices operation);
  // The result; an empty one comes with a warning that says why.
  void ShowResult(const std::string& matrixText, const std::string& whyEmpty);
  // Why an operation on the typed matrices gave nothing.
  std::string WhyRefused(OneMatrix operation, const std::string& matrix1) const;
  std::string WhyRefused(TwoMatrices operation, const std::string& matrix1, const std::string& matrix2) const;

  AppState& app_;
  std::unique_ptr<Ui::MatrixWindow> ui_;
  std::unique_ptr<ArrayEntryPanel> panel_;
};
