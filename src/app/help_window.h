#pragma once

#include <string_view>

#include "framed_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// A help text in a window of the program's own: the window's name in the
// caption, the text read-only but selectable and copyable, "×" closes it.
// It does not block the window it belongs to.
class HelpWindow : public FramedWindow {
 public:
  HelpWindow(std::string_view windowName, std::string_view text, QWidget* parent = nullptr);

  QLabel* Caption() const { return caption_; }
  QPlainTextEdit* TextView() const { return textView_; }
  QPushButton* CloseButton() const { return closeButton_; }

 private:
  QLabel* caption_;
  QPlainTextEdit* textView_;
  QPushButton* closeButton_;
};

// Opens a new help window over the window the user is working in (the open
// modal window, else the active one) and returns; the help window is deleted
// when it closes. The viewer of the help service outside Windows.
void ShowInHelpWindow(std::string_view windowName, std::string_view text);
