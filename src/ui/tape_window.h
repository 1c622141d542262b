#pragma once

#include <memory>

#include "framed_window.h"
#include "tape.h"

namespace Ui {
class TapeWindow;
}
class Calculator;
class QPoint;
class QRect;
class QSize;

// Where the tape window opens: right of the calculator, or left of it where
// the screen has no room on the right (the side with more room when neither
// has enough), moved as little as needed to lie wholly on the screen.
QPoint TapeWindowPosition(const QRect& calculator, const QSize& tape, const QRect& screen);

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
