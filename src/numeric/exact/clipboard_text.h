#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts that come from the clipboard: a number pasted into the main display,
// a column or row of numbers pasted into a list, a block of cells pasted into
// an array. Spreadsheets, web pages and word processors put characters into
// copied numbers that no key types; these functions take them out.

// A pasted text longer than this many characters is refused unread.
inline constexpr std::size_t kLargestPastedCharacters = 1'000'000;

// The text with full-width forms folded as NormalizeFullWidth folds them and
// the characters that only separate or format digits dropped: blanks, tabs,
// line ends, the thousands separators "," "，" "'" "_", the thin and
// no-break spaces, and the invisible format characters (U+200B–U+200F,
// U+202A–U+202E, U+2060–U+2064, U+FEFF).
std::string CleanPastedNumber(std::string_view text);

// The number a pasted text holds in the radix, spelled as typing it would
// leave the display: upper-case digits, no superfluous leading zeros, "0."
// before a leading point. Nothing when the cleaned text is not a number of
// the radix (an optional leading "-", digits of the radix and at most one
// "."), or when the text has more than kLargestPastedCharacters characters.
std::optional<std::string> PastedNumber(std::string_view text, int radix);

// How pasted text splits into cells, as a spreadsheet user means it (full-width
// forms folded and invisible format characters dropped first; rows at line
// ends, LF, CR LF or CR, line ends at the end giving no row):
// - a text that holds a tab has its cells at tabs only, and every cell is
//   cleaned as CleanPastedNumber cleans it: a comma in a cell separates
//   thousands ("1,234\t5" is 1234 and 5);
// - otherwise, when every line is one number, plain or with thousands
//   separators ("1,234,567.89"), each line is one cell without its commas;
// - otherwise commas separate cells.
// Each cell loses its surrounding blanks. A cell that is still not a number
// (IsNumberText) is the caller's to refuse.

// The cells of a pasted list, in order; in the last case semicolons and blanks
// separate them too. Empty cells (a trailing line end, runs of blanks) give
// nothing.
std::vector<std::string> SplitPastedList(std::string_view text);

// A pasted block of cells, row by row, empty cells kept so that the columns
// stay in place.
struct PastedBlock {
  std::vector<std::vector<std::string>> rows;
  // Whether every row has as many cells as the first.
  bool IsRectangular() const;
  // Whether every cell is a number (IsNumberText): an empty cell is not.
  bool HoldsOnlyNumbers() const;
  std::size_t RowCount() const { return rows.size(); }
  std::size_t ColumnCount() const { return rows.empty() ? 0 : rows.front().size(); }
};
PastedBlock SplitPastedBlock(std::string_view text);

// Whether the whole text is one number as TextToNumber reads it: [sign]
// digits [. digits] [e|E|d|D [sign] digits], with a digit before or after
// the point. A spreadsheet's header or empty cell is not.
bool IsNumberText(std::string_view text);

// A block copied from a spreadsheet in the form of a matrix box: every line
// end (CR LF or CR) an LF, the line ends at the end dropped. A text with a tab
// has the cells SplitPastedBlock reads joined by commas; a text without one is
// already in the box's comma form, where a comma always separates cells, and
// stays as it is.
std::string TabsToCommas(std::string_view text);
