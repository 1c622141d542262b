#include "clipboard_text.h"

#include <algorithm>

#include "number_text.h"

namespace {

// Zero-width spaces and joiners, direction marks and embeddings, the word
// joiner and invisible operators, and the byte order mark.
bool IsInvisibleFormat(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         c == 0xFEFF;
}

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kThinSpace = 0x2009;
constexpr char32_t kNarrowNoBreakSpace = 0x202F;

// Characters that group the digits of a copied number or surround it; "，"
// has already become "," by the full-width folding.
bool IsDigitSeparator(char32_t c) {
  switch (c) {
    case ' ': case '\t': case '\r': case '\n':
    case ',': case '\'': case '_':
    case kNoBreakSpace: case kThinSpace: case kNarrowNoBreakSpace:
      return true;
    default:
      return false;
  }
}

// The text with full-width forms folded and every character `drop` selects removed.
template <typename Predicate>
std::string FoldAndDrop(std::string_view text, Predicate drop) {
  const std::string folded = NormalizeFullWidth(text);
  std::string kept;
  kept.reserve(folded.size());
  for (std::size_t i = 0; i < folded.size();) {
    char32_t c;
    const std::size_t length = DecodeUtf8(folded, i, c);
    if (!drop(c)) kept.append(folded, i, length);
    i += length;
  }
  return kept;
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The text cut at every character `isSeparator` selects; each piece is kept,
// empty or not.
template <typename Predicate>
std::vector<std::string> Cut(std::string_view text, Predicate isSeparator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSeparator(text[i])) continue;
    pieces.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The lines of a text at LF, CR LF or CR, without the empty lines its line
// ends leave at the end.
std::vector<std::string> Lines(std::string_view text) {
  while (!text.empty() && IsLineEnd(text.back())) text.remove_suffix(1);
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLineEnd(text[i])) continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one line end
    start = i + 1;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

std::string CleanPastedNumber(std::string_view text) {
  return FoldAndDrop(text, [](char32_t c) { return IsDigitSeparator(c) || IsInvisibleFormat(c); });
}

std::optional<std::string> PastedNumber(std::string_view text, int radix) {
  if (text.size() > kLargestPastedCharacters && CharacterCount(text) > kLargestPastedCharacters) return std::nullopt;
  std::string number = CleanPastedNumber(text);
  const bool negative = !number.empty() && number.front() == '-';
  if (negative) number.erase(0, 1);

  const std::size_t point = number.find('.');
  std::string integerPart = number.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : number.substr(point + 1);
  const auto isDigit = [radix](char c) { return DigitValue(c) < radix; };
  if (integerPart.empty() && fraction.empty()) return std::nullopt;
  if (!std::ranges::all_of(integerPart, isDigit) || !std::ranges::all_of(fraction, isDigit)) return std::nullopt;

  const auto upperCase = [](char c) { return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c); };
  std::ranges::transform(integerPart, integerPart.begin(), upperCase);
  std::ranges::transform(fraction, fraction.begin(), upperCase);
  integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
  if (integerPart.empty()) integerPart = "0";
  std::string result = integerPart;
  if (point != std::string::npos) result += "." + fraction;
  if (negative && result != "0") result.insert(0, "-");
  return result;
}

namespace {

// [sign] 1–3 digits, then groups of "," and three digits, then the rest of a
// number: "1,234,567.89", "-12,000e3".
bool IsGroupedNumber(std::string_view text) {
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  const auto digitsFrom = [&text](std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return end - start;
  };
  const std::size_t leading = digitsFrom(i);
  if (leading == 0 || leading > 3) return false;
  i += leading;
  std::size_t groups = 0;
  while (i < text.size() && text[i] == ',') {
    if (digitsFrom(i + 1) != 3) return false;
    i += 4;
    ++groups;
  }
  // The rest, a fraction or an exponent, carries on the number from the last
  // group's digits.
  return groups > 0 && NumberEnd(text, i - 1) == text.size();
}

// The cells of a pasted text, row by row, by the rules told in clipboard_text.h.
std::vector<std::vector<std::string>> CellRows(std::string_view text, bool listSeparators) {
  // Full-width forms and invisible characters lie beyond ASCII; a column of
  // a million plain numbers skips their search.
  const bool ascii = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::vector<std::string> lines = Lines(ascii ? text : FoldAndDrop(text, IsInvisibleFormat));
  std::vector<std::vector<std::string>> rows;
  if (std::ranges::any_of(lines, [](const std::string& line) { return line.find('\t') != std::string::npos; })) {
    for (const std::string& line : lines) {
      std::vector<std::string> cells = Cut(line, [](char c) { return c == '\t'; });
      for (std::string& cell : cells) cell = CleanPastedNumber(cell);
      rows.push_back(std::move(cells));
    }
    return rows;
  }
  const bool linesAreNumbers = std::ranges::all_of(lines, [](const std::string& line) {
    const std::string trimmed = TrimBlanks(line);
    return trimmed.empty() || IsNumberText(trimmed) || IsGroupedNumber(trimmed);
  });
  for (const std::string& line : lines) {
    if (linesAreNumbers) {
      std::string cell = TrimBlanks(line);
      std::erase(cell, ',');
      rows.push_back({std::move(cell)});
      continue;
    }
    std::vector<std::string> cells = Cut(line, [listSeparators](char c) {
      return c == ',' || (listSeparators && (c == ';' || c == ' '));
    });
    for (std::string& cell : cells) cell = TrimBlanks(cell);
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace

std::vector<std::string> SplitPastedList(std::string_view text) {
  std::vector<std::string> numbers;
  for (std::vector<std::string>& row : CellRows(text, true))
    for (std::string& cell : row)
      if (!cell.empty()) numbers.push_back(std::move(cell));
  return numbers;
}

bool PastedBlock::IsRectangular() const {
  return std::ranges::all_of(rows, [this](const auto& row) { return row.size() == ColumnCount(); });
}

bool PastedBlock::HoldsOnlyNumbers() const {
  return std::ranges::all_of(rows, [](const auto& row) { return std::ranges::all_of(row, IsNumberText); });
}

PastedBlock SplitPastedBlock(std::string_view text) { return PastedBlock{CellRows(text, false)}; }

bool IsNumberText(std::string_view text) {
  const std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::size_t end = NumberEnd(text, i);
  return end > i && end == text.size();
}

std::string TabsToCommas(std::string_view text) {
  std::string commas;
  if (text.find('\t') == std::string_view::npos) {
    for (const std::string& line : Lines(text)) commas += line + "\n";
  } else {
    for (const std::vector<std::string>& row : SplitPastedBlock(text).rows) {
      for (const std::string& cell : row) commas += cell + ",";
      commas.back() = '\n';
    }
  }
  if (!commas.empty()) commas.pop_back();
  return commas;
}
