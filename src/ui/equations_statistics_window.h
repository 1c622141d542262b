#pragma once

#include <memory>
#include <string>

#include "framed_window.h"

namespace Ui {
class EquationsStatisticsWindow;
}
class ArrayEntryPanel;
class NumberListPanel;
struct AppState;

// "联立方程、概要统计运算": a linear system from two coefficient columns and a
// right side, solved with its inverse and determinant; and the nine summary
// statistics of each row of a table. The statistics table and the equations
// panel's column target belong to the program and outlive the window.
class EquationsStatisticsWindow : public FramedWindow {
 public:
  explicit EquationsStatisticsWindow(AppState& app, QWidget* parent = nullptr);
  ~EquationsStatisticsWindow() override;

  Ui::EquationsStatisticsWindow& Form() { return *ui_; }
  NumberListPanel& EquationsPanel() { return *equations_; }

 private:
  void Solve();
  void ComputeStatistics();
  // The solution, the inverse row by row and the determinant; empty when the
  // solver refuses the system.
  std::string SolutionText() const;

  AppState& app_;
  std::unique_ptr<Ui::EquationsStatisticsWindow> ui_;
  std::unique_ptr<NumberListPanel> equations_;
  std::unique_ptr<ArrayEntryPanel> statistics_;
  int firstColumn_ = 0;
  int secondColumn_ = 0;
  int rightSide_ = 0;
};
