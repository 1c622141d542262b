#pragma once

#include <array>
#include <memory>

#include "calculator.h"
#include "calculator_view.h"
#include "framed_window.h"

namespace Ui {
class MainWindow;
}
class QMenu;
class QPushButton;
class TapeWindow;
struct AppState;

// "青梧科学计算器": forwards every click and typed character to the
// calculator and shows what it asks for.
class MainWindow : public FramedWindow, public CalculatorView {
 public:
  explicit MainWindow(AppState& app, QWidget* parent = nullptr);
  ~MainWindow() override;

  Ui::MainWindow& Form() { return *ui_; }
  const Calculator& CalculatorLogic() const { return calculator_; }
  Calculator& CalculatorLogic() { return calculator_; }

  void SetDisplayText(const std::string& text) override;
  void ReplaceDisplayText(std::size_t position, std::size_t count, std::string_view text) override;
  void SetKeyEnabled(RadixKey key, bool enabled) override;
  void SetCheckedRadix(int radix) override;
  void FocusDisplay() override;
  void TapeAppended(const TapeEntry& entry) override;

  // The display's right-click menu: 复制, 粘贴, 全选 and 历史记录. The caller owns it.
  QMenu* CreateDisplayMenu();
  // Ctrl+C: the selected part of the display, or without a selection every
  // character of it, whatever part is in view.
  void CopyDisplay();
  // Ctrl+V: the clipboard's text as a number for the calculator.
  void PasteIntoDisplay();
  // Ctrl+H: the tape in its own window, which stays open beside the calculator.
  void OpenTapeWindow();
  TapeWindow* OpenedTapeWindow() const { return tapeWindow_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ConnectButtons();
  void AddDisplayMenuActions();
  void OpenSettingsWindow();
  // A new instance of the window, shown modally; it is gone when it closes.
  template <typename Window>
  void OpenToolWindow();
  // Shows the window modally over the calculator; the calculator gets the
  // keyboard back when it closes.
  void OpenModal(QDialog& window);

  AppState& app_;
  std::unique_ptr<Ui::MainWindow> ui_;
  Calculator calculator_;
  std::array<QPushButton*, kRadixKeyCount> keyButtons_{};
  std::unique_ptr<TapeWindow> tapeWindow_;
};
