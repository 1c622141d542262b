#pragma once

#include <memory>

#include "framed_window.h"

namespace Ui {
class CalculusWindow;
}
class NumberListPanel;
struct AppState;

// "微 积 分": integrates a list of samples or e^x between two limits, and
// solves y′ = e^(2x) + y from a known point, through the program's
// CalculusTextAdapter. Both groups write into 结果值编辑框. The sample list is
// a NumberListPanel; it belongs to the window.
class CalculusWindow : public FramedWindow {
 public:
  explicit CalculusWindow(AppState& app, QWidget* parent = nullptr);
  ~CalculusWindow() override;

  Ui::CalculusWindow& Form() { return *ui_; }

 private:
  void SetUpBoxes();
  void ConnectButtons();
  void Integrate();
  void Solve();

  AppState& app_;
  std::unique_ptr<Ui::CalculusWindow> ui_;
  std::unique_ptr<NumberListPanel> samples_;
};
