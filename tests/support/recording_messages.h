#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "messages.h"

// Keeps every message and question instead of showing it; each question is
// answered with `answer`.
class RecordingMessages : public Messages {
 public:
  struct Message {
    std::string text;
    MessageIcon icon;
    bool operator==(const Message&) const = default;
    friend void PrintTo(const Message& message, std::ostream* out) {
      *out << '"' << message.text << "\" icon " << static_cast<int>(message.icon);
    }
  };
  void Show(const std::string& text, MessageIcon icon) override { shown.push_back({text, icon}); }
  bool Ask(const std::string& question) override {
    asked.push_back(question);
    return answer;
  }
  std::vector<Message> shown;
  std::vector<std::string> asked;
  bool answer = true;
};
