#pragma once

#include <functional>
#include <memory>
#include <string>

#include "background_work.h"
#include "framed_window.h"

namespace Ui {
class CalculusWindow;
}
class NumberListPanel;
struct AppState;

// "微 积 分": integrates a list of samples or e^x between two limits, and
// solves y′ = e^(2x) + y from a known point, through the program's
// CalculusTextAdapter. Both groups write into 结果值编辑框. The sample list is
// a NumberListPanel; it belongs to the window. Both computations run as
// background work: a huge number of intervals or a tiny step takes long.
class CalculusWindow : public FramedWindow {
 public:
  explicit CalculusWindow(AppState& app, QWidget* parent = nullptr);
  ~CalculusWindow() override;

  Ui::CalculusWindow& Form() { return *ui_; }
  // Whether a computation runs in the background.
  bool Computing() const { return work_->Running(); }

  // Closing the window (by any route) cancels a running computation first.
  void done(int result) override;

 private:
  void SetUpBoxes();
  void ConnectButtons();
  void Integrate();
  void Solve();
  // Shows why in a warning and empties the result box; false when why is empty.
  bool Refuse(const std::string& why);
  // Runs compute as background work started by button; its text goes to the
  // result box. With showsPercentage, compute's progress is the percentage
  // done and the box shows it while it runs.
  using Computation = std::function<std::string(const std::atomic<bool>& cancel, std::atomic<int>& progress)>;
  void Run(QAbstractButton& button, Computation compute, bool showsPercentage);

  AppState& app_;
  std::unique_ptr<Ui::CalculusWindow> ui_;
  std::unique_ptr<NumberListPanel> samples_;
  std::string result_;
  std::unique_ptr<BackgroundWork> work_;
};
