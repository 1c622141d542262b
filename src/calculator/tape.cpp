/*
 * Builds the tape's line texts and keeps its memory bounded. Each appended entry keeps its
 * shortened text for good, while its whole entry stays only until the bytes of all kept whole
 * entries pass the budget; whole entries are then dropped from the oldest forward, and firstWhole_
 * marks how far that has gone. Text uses the shown line for each dropped entry.
 */
#include "tape.h"

#include <algorithm>

namespace {

// The number callback decides whether each operand and the result appear whole or shortened, so
// Text and ShownText share one layout.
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
  // Only '-' and '.' are skipped, so a 70-character "-123…" with one point counts 68 digits.
  const auto digits = std::ranges::count_if(number, [](char c) { return c != '-' && c != '.'; });
  return number.substr(0, TapeEntry::kShownCharacters) + "…（共" + std::to_string(digits) + "位）";
}

}  // namespace

std::string TapeEntry::Text() const { return Line(*this, Whole); }

std::string TapeEntry::ShownText() const { return Line(*this, Shortened); }

void Tape::Append(TapeEntry entry) {
  // Bytes and ShownText read the entry before it is moved into the line; braced initialisation
  // evaluates ShownText before the move.
  wholeBytes_ += Bytes(entry);
  lines_.push_back({entry.ShownText(), std::move(entry)});
  // The newest entry can be dropped too: with a budget of 100, appending 60 then 60 drops the
  // first (120 to 60 bytes), but one 150-byte entry empties every whole entry and leaves
  // wholeBytes_ at 0.
  while (wholeBytes_ > budget_ && firstWhole_ < lines_.size()) {
    std::optional<TapeEntry>& dropped = lines_[firstWhole_++].whole;
    wholeBytes_ -= Bytes(*dropped);
    dropped.reset();
  }
}

void Tape::Clear() {
  lines_.clear();
  firstWhole_ = 0;
  wholeBytes_ = 0;
}

const TapeEntry* Tape::Whole(std::size_t index) const {
  return index < lines_.size() && lines_[index].whole ? &*lines_[index].whole : nullptr;
}

std::string Tape::Text() const {
  std::string text;
  for (const Line& line : lines_) text += (line.whole ? line.whole->Text() : line.shown) + "\n";
  return text;
}

// Only the characters of the four texts count, not the string objects or their spare capacity.
std::size_t Tape::Bytes(const TapeEntry& entry) {
  return entry.firstOperand.size() + entry.operation.size() + entry.secondOperand.size() + entry.result.size();
}
