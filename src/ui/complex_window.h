#pragma once

#include <memory>
#include <optional>

#include "complex_adapter.h"
#include "framed_window.h"

namespace Ui {
class ComplexWindow;
}
class QLineEdit;
struct AppState;

// "复数运算": each button reads the typed complex numbers, runs one operation
// of the program's ComplexAdapter and writes the result parts.
class ComplexWindow : public FramedWindow {
 public:
  explicit ComplexWindow(AppState& app, QWidget* parent = nullptr);
  ~ComplexWindow() override;

  Ui::ComplexWindow& Form() { return *ui_; }

 private:
  using TwoOperands = ComplexParts (ComplexAdapter::*)(const ComplexCalc&, const ComplexCalc&) const;
  using OneOperand = double (ComplexAdapter::*)(const ComplexCalc&) const;

  void ConnectButtons();
  // The number in the box, or nothing after a message that it is none.
  std::optional<ComplexCalc> ReadComplex(const QLineEdit& box);
  void RunOnBothNumbers(TwoOperands operation);
  void RunExponential();
  void RunOnSingleNumber(OneOperand operation);
  void ShowParts(const ComplexParts& parts);

  AppState& app_;
  std::unique_ptr<Ui::ComplexWindow> ui_;
};
