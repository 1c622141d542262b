#include "tape.h"

#include <algorithm>

namespace {

std::string Line(const TapeEntry& entry, std::string (*number)(const std::string&)) {
  const std::string calculation = entry.IsFunction()
                                      ? entry.operation + "(" + number(entry.firstOperand) + ")"
                                      : number(entry.firstOperand) + " " + entry.operation + " " +
                                            number(entry.secondOperand);
  return calculation + " = " + number(entry.result);
}

std::string Whole(const std::string& number) { return number; }

// Numbers are ASCII: their characters are their bytes.
std::string Shortened(const std::string& number) {
  if (number.size() <= TapeEntry::kShownCharacters) return number;
  const auto digits = std::ranges::count_if(number, [](char c) { return c != '-' && c != '.'; });
  return number.substr(0, TapeEntry::kShownCharacters) + "…（共" + std::to_string(digits) + "位）";
}

}  // namespace

std::string TapeEntry::Text() const { return Line(*this, Whole); }

std::string TapeEntry::ShownText() const { return Line(*this, Shortened); }

std::string Tape::Text() const {
  std::string text;
  for (const TapeEntry& entry : entries_) text += entry.Text() + "\n";
  return text;
}
