#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One calculation on the tape, written as the display showed its numbers:
// "12 × 3 = 36", "7 Mod 2 = 1", "3 ^ 2 = 9", "Sin(30) = 0.5".
struct TapeEntry {
  std::string firstOperand;
  // The operator symbol (+ − × ÷ \ Mod ^) between the operands, or the name
  // of the function applied to the first operand.
  std::string operation;
  std::string secondOperand;  // empty for a function
  std::string result;
  int radix = 10;  // of every number on the line

  bool IsFunction() const { return secondOperand.empty(); }
  // The whole line, every digit of every number.
  std::string Text() const;
  // The line as the tape window lists it: a number longer than
  // kShownCharacters characters is cut to its first kShownCharacters
  // characters followed by "…（共N位）", N its count of digits.
  std::string ShownText() const;

  static constexpr std::size_t kShownCharacters = 60;
};

// The calculations of this run of the program, oldest first. Nothing of it
// is written to disk.
class Tape {
 public:
  void Append(TapeEntry entry) { entries_.push_back(std::move(entry)); }
  void Clear() { entries_.clear(); }
  const std::vector<TapeEntry>& Entries() const { return entries_; }
  // Every entry's whole line, each followed by a line end.
  std::string Text() const;

 private:
  std::vector<TapeEntry> entries_;
};
