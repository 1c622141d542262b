#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

class QWidget;

// Drives one window with random events from a seeded generator: clicks on
// enabled buttons, radio buttons and check boxes, typed texts (digits,
// letters, full-width and CJK characters, very long and very large numbers),
// list selections and double-clicks, choices in combo boxes, focus changes and single keys.
// After every event it checks that no modal window is open, that every list
// holds only number texts and that the event took less than the hang bound;
// the first broken rule ends the run.
class Monkey {
 public:
  struct Report {
    int events = 0;
    std::chrono::milliseconds slowest{0};
    std::string slowestEvent;
    std::string failure;  // empty when every check held
    int reopened = 0;     // times a closing button closed the window
  };

  Monkey(QWidget& window, std::uint32_t seed);

  // Buttons (by object name) the monkey leaves alone: those that close the
  // window or open another window modally.
  void Skip(std::set<QString> objectNames) { skipped_ = std::move(objectNames); }
  // Buttons that close the window as their last step (such as one that saves
  // and closes): the monkey clicks them and shows the window again.
  void Reopen(std::set<QString> objectNames) { closers_ = std::move(objectNames); }
  // Lists (by object name) whose items need not be numbers, such as a tape.
  void AllowAnyText(std::set<QString> listNames) { anyTextLists_ = std::move(listNames); }
  // Runs after every event, before the checks (e.g. to close help windows).
  void AfterEachEvent(std::function<void()> tidy) { tidy_ = std::move(tidy); }

  Report Run(int events, std::chrono::milliseconds hangBound);

  // Whether a list item's text stands for a number: [sign] digits [. digits]
  // [exponent], or one of the texts of the infinities and not-a-number values.
  static bool IsNumberText(const QString& text);

 private:
  // Performs one random event and says what it did.
  std::string Event();
  std::string ClickButton();
  std::string TypeText();
  std::string SelectListItem();
  std::string ChooseInComboBox();
  std::string MoveFocus();
  std::string PressKey();
  QString RandomText();
  // Whether the widget is a button the monkey leaves alone.
  bool Skipped(const QWidget* widget) const;
  // Empty when every rule holds.
  std::string Check() const;

  template <typename Widget>
  std::vector<Widget*> Usable() const;
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  QWidget& window_;
  std::mt19937 random_;
  std::set<QString> skipped_;
  std::set<QString> closers_;
  std::set<QString> anyTextLists_;
  bool clickedCloser_ = false;
  std::function<void()> tidy_;
};
