#pragma once

#include <memory>

#include "framed_window.h"
#include "tape.h"

namespace Ui {
class TapeWindow;
}
class Calculator;

// "历史记录": the calculator's tape, newest last. A double-click puts an
// entry's result on the display as a new entry; 复制全部 copies every line
// whole, 清空 empties the tape.
class TapeWindow : public FramedWindow {
 public:
  explicit TapeWindow(Calculator& calculator, QWidget* parent = nullptr);
  ~TapeWindow() override;

  Ui::TapeWindow& Form() { return *ui_; }

  // Lists an entry the calculator has just added to its tape.
  void Append(const TapeEntry& entry);

 private:
  void CopyAll();
  void ClearTape();

  Calculator& calculator_;
  std::unique_ptr<Ui::TapeWindow> ui_;
};
