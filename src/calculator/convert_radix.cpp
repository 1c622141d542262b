#include "convert_radix.h"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "number_text.h"

namespace {

constexpr const char* kChineseDigits[] = {"零", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};

constexpr int kNotADigit = 99;

// The value of each byte as a digit in radix 36, letters of either case;
// kNotADigit for every other byte, including all bytes of multi-byte
// characters.
constexpr std::array<unsigned char, 256> MakeDigitValues() {
  std::array<unsigned char, 256> values{};
  for (auto& value : values) value = kNotADigit;
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<unsigned char>(c - '0');
  for (int c = 'A'; c <= 'Z'; ++c) values[c] = static_cast<unsigned char>(c - 'A' + 10);
  for (int c = 'a'; c <= 'z'; ++c) values[c] = static_cast<unsigned char>(c - 'a' + 10);
  return values;
}
constexpr std::array<unsigned char, 256> kDigitValues = MakeDigitValues();

// True when every byte is a digit of the radix (either letter case).
bool AllDigitsOf(std::string_view text, int radix) {
  unsigned char largest = 0;
  for (char c : text) largest = std::max(largest, kDigitValues[static_cast<unsigned char>(c)]);
  return largest < radix;
}

std::string UpperCased(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The digits of a non-negative value in the radix, upper-case letters.
std::string Digits(const mpz_class& value, int radix) {
  const std::size_t bound = mpz_sizeinbase(value.get_mpz_t(), radix);
  std::string digits(bound + 1, '\0');
  mpz_get_str(digits.data(), -radix, value.get_mpz_t());  // a negative base: upper-case letters
  digits.resize(digits[bound - 1] == '\0' ? bound - 1 : bound);
  return digits;
}

// A number split at its sign and point, each part checked to hold digits of
// the radix only.
struct NumberParts {
  bool negative = false;
  std::string_view integer;
  std::string_view fraction;
};

std::optional<NumberParts> SplitNumber(std::string_view text, int radix) {
  NumberParts parts;
  if (!text.empty() && text.front() == '-') {
    parts.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  parts.integer = text.substr(0, point);
  if (point != std::string_view::npos) parts.fraction = text.substr(point + 1);
  if (parts.integer.empty() && parts.fraction.empty()) return std::nullopt;
  if (!AllDigitsOf(parts.integer, radix) || !AllDigitsOf(parts.fraction, radix)) return std::nullopt;
  return parts;
}

// The value of digits of the radix, already checked; 0 for none.
mpz_class DigitsValue(std::string_view digits, int radix) {
  mpz_class value;
  if (!digits.empty()) mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), radix);
  return value;
}

mpz_class PowerOf(unsigned long base, std::size_t exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
  return power;
}

// The bits one digit of radix 2, 8 or 16 stands for.
int BitsPerDigit(int radix) { return radix == 2 ? 1 : radix == 8 ? 3 : 4; }

// "-" (unless the value is zero), the integer digits and, when the fraction
// digits are not all zeros, a point and them without their trailing zeros.
std::string Joined(bool negative, std::string integer, std::string_view fraction) {
  const std::size_t last = fraction.find_last_not_of('0');
  const bool zero = integer == "0" && last == std::string_view::npos;
  std::string text = negative && !zero ? "-" + std::move(integer) : std::move(integer);
  if (last != std::string_view::npos) text.append(".").append(fraction.substr(0, last + 1));
  return text;
}

}  // namespace

std::string RadixName(int radix) {
  if (radix < 0 || radix > 99) return "";
  if (radix < 10) return kChineseDigits[radix];
  std::string name = kChineseDigits[radix / 10];
  name += "十";
  if (radix % 10 != 0) name += kChineseDigits[radix % 10];
  return name;
}

std::string ConvertRadix(std::string_view text, int from, int to) {
  if (from < 2 || from > 36 || to < 2 || to > 36) return "参数错误-进制只能在2-36之间";

  // A text of plain digits (the usual case) needs neither the full-width
  // decoding nor upper-casing before GMP reads it: mpz_set_str takes both
  // letter cases. Anything else is normalised first.
  std::string digits;
  if (AllDigitsOf(text, from)) {
    digits = text;
  } else {
    digits = UpperCased(NormalizeFullWidth(text));
    if (!AllDigitsOf(digits, from))
      return "参数错误-" + digits + "不是一个有效的" + RadixName(from) + "进制数！";
  }
  if (from == to) return UpperCased(std::move(digits));
  return Digits(DigitsValue(digits, from), to);  // no digits: "0"
}

std::optional<std::string> RadixNumberToDecimal(std::string_view text, int radix) {
  const std::optional<NumberParts> parts = SplitNumber(text, radix);
  if (!parts) return std::nullopt;
  if (radix == 10) return std::string(text);
  // digits / radix^k = digits × 5^(bits·k) / 10^(bits·k), radix = 2^bits.
  const std::size_t fractionDigits = parts->fraction.size() * static_cast<std::size_t>(BitsPerDigit(radix));
  const mpz_class scaled =
      DigitsValue(std::string(parts->integer).append(parts->fraction), radix) * PowerOf(5, fractionDigits);
  std::string digits = Digits(scaled, 10);
  if (digits.size() <= fractionDigits) digits.insert(0, fractionDigits + 1 - digits.size(), '0');
  const std::size_t integerDigits = digits.size() - fractionDigits;
  return Joined(parts->negative, digits.substr(0, integerDigits), std::string_view(digits).substr(integerDigits));
}

std::string DecimalToRadixNumber(std::string_view decimal, int radix, int places) {
  const std::optional<NumberParts> parts = SplitNumber(decimal, 10);
  if (!parts) return std::string(decimal);
  places = std::max(places, 0);
  // The fraction times radix^places, truncated: its digits are those kept.
  const mpz_class kept = DigitsValue(parts->fraction, 10) *
                         PowerOf(static_cast<unsigned long>(radix), static_cast<std::size_t>(places)) /
                         PowerOf(10, parts->fraction.size());
  std::string fraction = kept == 0 ? std::string() : Digits(kept, radix);
  fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
  return Joined(parts->negative, Digits(DigitsValue(parts->integer, 10), radix), fraction);
}
