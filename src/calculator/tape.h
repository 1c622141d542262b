#pragma once

#include <cstddef>
#include <optional>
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
// is written to disk. Its memory is bounded: every line keeps the text the
// tape window shows (ShownText, a few hundred bytes at most), and the whole
// entries, which recall and copying need, are kept for the most recent lines
// only, within a budget of bytes; the oldest go first.
class Tape {
 public:
  static constexpr std::size_t kWholeEntryBytes = std::size_t{64} << 20;

  explicit Tape(std::size_t wholeEntryBytes = kWholeEntryBytes) : budget_(wholeEntryBytes) {}

  void Append(TapeEntry entry);
  void Clear();
  std::size_t Size() const { return lines_.size(); }
  const std::string& ShownLine(std::size_t index) const { return lines_[index].shown; }
  // The whole entry of a line, or nullptr once it has been dropped.
  const TapeEntry* Whole(std::size_t index) const;
  // Every line, whole where its entry is kept, each followed by a line end.
  std::string Text() const;

 private:
  struct Line {
    std::string shown;
    std::optional<TapeEntry> whole;
  };
  static std::size_t Bytes(const TapeEntry& entry);

  std::size_t budget_;
  std::vector<Line> lines_;
  std::size_t firstWhole_ = 0;  // the lines before it have lost their whole entry
  std::size_t wholeBytes_ = 0;
};
