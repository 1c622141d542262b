#pragma once

#include "messages.h"

// Shows each message and question in a modal message box over the active window.
class MessageBoxes : public Messages {
 public:
  void Show(const std::string& text, MessageIcon icon) override;
  bool Ask(const std::string& question) override;
};
