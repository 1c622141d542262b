#include "complex_text.h"

#include <string>
#include <vector>

#include "number_text.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsSign(char c) { return c == '+' || c == '-'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// One part of a complex number: an optional sign and an optional number,
// read from text[begin, end). The value goes through TextToNumber so that the
// rounding and the overflow to infinity are exactly those of every number box.
struct Part {
  std::size_t end = 0;      // first character after the part
  bool hasNumber = false;   // false for a bare sign or nothing
  bool negative = false;
  double magnitude = 1.0;   // 1 when the number is missing ("i", "-i")
};

Part ReadPart(std::string_view text, std::size_t i) {
  Part part;
  if (i < text.size() && IsSign(text[i])) part.negative = text[i++] == '-';
  const std::size_t numberEnd = NumberEnd(text, i);
  if (numberEnd > i) {
    part.hasNumber = true;
    part.magnitude = TextToNumber(text.substr(i, numberEnd - i));
  }
  part.end = numberEnd;
  return part;
}

double SignedValue(const Part& part) { return part.negative ? -part.magnitude : part.magnitude; }

}  // namespace

ComplexCalc TextToComplex(std::string_view input) {
  const std::string normalised = NormalizeFullWidth(input);
  const std::string_view text(normalised);

  const Part first = ReadPart(text, SkipBlanks(text, 0));
  if (first.end < text.size() && text[first.end] == 'i') return {0.0, SignedValue(first)};
  if (!first.hasNumber) return {};

  // A real part, possibly followed by "+ bi" or "- bi" with blanks around the
  // sign. The second part needs its sign and its closing "i"; without them the
  // real part alone is the number.
  const ComplexCalc realOnly(SignedValue(first), 0.0);
  std::size_t i = SkipBlanks(text, first.end);
  if (i >= text.size() || !IsSign(text[i])) return realOnly;
  const bool negative = text[i] == '-';
  i = SkipBlanks(text, i + 1);
  const std::size_t numberEnd = NumberEnd(text, i);
  if (numberEnd >= text.size() || text[numberEnd] != 'i') return realOnly;
  const double magnitude = numberEnd > i ? TextToNumber(text.substr(i, numberEnd - i)) : 1.0;
  return {SignedValue(first), negative ? -magnitude : magnitude};
}

namespace {

// One term of a written complex number: [sign] [number] [i], with a number or
// an "i" or both.
struct Term {
  bool imaginary = false;
  double value = 0;
};

// The term at text[i], up to the next sign that is not part of a number's
// exponent; nothing when the text there is not a term.
std::optional<Term> ReadTerm(std::string_view text, std::size_t& i) {
  const Part part = ReadPart(text, i);
  std::size_t end = part.end;
  const bool imaginary = end < text.size() && text[end] == 'i';
  if (imaginary) ++end;
  if (!part.hasNumber && !imaginary) return std::nullopt;
  if (end < text.size() && !IsSign(text[end])) return std::nullopt;
  i = end;
  return Term{imaginary, SignedValue(part)};
}

}  // namespace

std::optional<ComplexCalc> ReadWrittenComplex(std::string_view input) {
  const std::string normalised = NormalizeFullWidth(input);
  // Blanks go, except inside a number or between a number and its "i":
  // "3 4" is no number at all, not 34.
  const auto partOfNumber = [](char c) {
    return IsDigit(c) || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  std::string text;
  for (std::size_t i = 0; i < normalised.size(); ++i) {
    const char c = normalised[i];
    if (!IsBlank(c)) {
      text += c == 'j' ? 'i' : c;
      continue;
    }
    const std::size_t next = SkipBlanks(normalised, i);
    if (!text.empty() && next < normalised.size() && partOfNumber(text.back()) && partOfNumber(normalised[next]))
      return std::nullopt;
    i = next - 1;
  }
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  std::vector<Term> terms;
  for (std::size_t i = 0; i < text.size() && terms.size() <= 2;) {
    const std::optional<Term> term = ReadTerm(text, i);
    if (!term) return std::nullopt;
    terms.push_back(*term);
  }
  if (terms.empty() || terms.size() > 2) return std::nullopt;
  if (terms.size() == 1) return terms[0].imaginary ? ComplexCalc(0.0, terms[0].value) : ComplexCalc(terms[0].value, 0.0);
  if (terms[0].imaginary == terms[1].imaginary) return std::nullopt;
  const Term& real = terms[0].imaginary ? terms[1] : terms[0];
  const Term& imaginary = terms[0].imaginary ? terms[0] : terms[1];
  return ComplexCalc(real.value, imaginary.value);
}
