#pragma once

#include <memory>
#include <optional>

#include "framed_window.h"
#include "real_array.h"

namespace Ui {
class FourierWindow;
}
class ArrayEntryPanel;
class NumberListPanel;
class QRadioButton;
struct AppState;

// "傅立叶变换": on the left two lists of samples (real and imaginary parts),
// transformed, windowed or turned into a power periodogram in place; on the
// right two two-dimensional arrays built element by element and transformed
// row by row. Computation goes through the program's FourierArrayAdapter; the
// arrays, their dimensions and the last operation belong to the program.
class FourierWindow : public FramedWindow {
 public:
  explicit FourierWindow(AppState& app, QWidget* parent = nullptr);
  ~FourierWindow() override;

  Ui::FourierWindow& Form() { return *ui_; }

 private:
  void SetUpBoxes();
  void SetUpListPanel();
  void SetUpArrayPanel();
  void ConnectButtons();
  void ChooseOperation(QRadioButton* operation);
  void ClearLists();
  void Compute();
  // Runs the operation of the first checked operation button on the samples.
  bool RunCheckedOperation();
  // The 时间间隔 box read as a number.
  double TimeInterval() const;
  void SwitchArray();
  void ComputeRows();
  // The magnitudes of the last one-dimensional result against their index,
  // or the power of the last periodogram against frequency.
  void PlotSamples();
  // The magnitudes of the two arrays as a heat map.
  void PlotArrays();

  // What the last 开始计算 of the sample lists made, until the lists are
  // cleared; a refused computation leaves it as it was.
  struct SamplesResult {
    RealArray re;
    RealArray im;
    bool periodogram = false;
    double dt = 0;
  };

  AppState& app_;
  std::unique_ptr<Ui::FourierWindow> ui_;
  std::unique_ptr<NumberListPanel> lists_;
  std::unique_ptr<ArrayEntryPanel> arrays_;
  std::optional<SamplesResult> samplesResult_;
};
