#pragma once

#include <memory>
#include <string>

#include "framed_window.h"
#include "real_array.h"

namespace Ui {
class EquationsStatisticsWindow;
}
class ArrayEntryPanel;
class NumberListPanel;
struct AppState;

// "联立方程、概要统计运算": a linear system of n equations (n ≤ 50) from an
// n × n coefficient table and a right side, solved with its inverse and
// determinant; and the nine summary statistics of each row of a table. Both
// tables belong to the program and outlive the window.
class EquationsStatisticsWindow : public FramedWindow {
 public:
  explicit EquationsStatisticsWindow(AppState& app, QWidget* parent = nullptr);
  ~EquationsStatisticsWindow() override;

  Ui::EquationsStatisticsWindow& Form() { return *ui_; }

 private:
  void Solve();
  void ComputeStatistics();
  // The solution of a·x = b, the inverse row by row and the determinant;
  // empty when the solver refuses the system.
  static std::string SolutionText(const RealArray& a, RealArray b);

  AppState& app_;
  std::unique_ptr<Ui::EquationsStatisticsWindow> ui_;
  std::unique_ptr<ArrayEntryPanel> coefficients_;
  std::unique_ptr<NumberListPanel> rightSide_;
  std::unique_ptr<ArrayEntryPanel> statistics_;
};
