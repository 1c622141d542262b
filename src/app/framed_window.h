#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;

// A frameless window whose caption label serves as its title bar: the window
// is dragged by the label. Every window but "数据配置" shows the program's
// background picture. A window is a dialog over the window it was opened
// from; the calculator itself is a normal top-level window (`Qt::Window`).
class FramedWindow : public QDialog {
 public:
  explicit FramedWindow(QWidget* parent = nullptr, Qt::WindowType kind = Qt::Dialog);

 protected:
  // After the controls are laid out: the caption label becomes the title bar,
  // the window's title (where it has none) the caption without its spacing,
  // the controls get their accessible names and the tab order of the layout.
  void SetUpFrame(QLabel* caption, bool showBackground);
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* caption_ = nullptr;
  bool showBackground_ = false;
  QPoint dragOffset_;
};

// The fonts asked for, in order: WenQuanYi Micro Hei (what the package
// installs), Noto Sans CJK SC, then every installed family that writes
// Simplified Chinese, so that whichever is installed draws the Chinese texts
// in their simplified forms.
QStringList ChineseFontFamilies();

// The look shared by every window: the Chinese fonts and the styles of the
// caption labels and the small frame buttons.
void ApplyApplicationLook();
