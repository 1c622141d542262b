#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversion of a non-negative whole number written as text from one radix to
// another, for the radix switch and the "=" key of the calculator.
//
// The digits are "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"; radix r uses the
// first r of them. The text is first normalised: full-width characters become
// their half-width forms, then a to z become A to Z. The result is
// - "参数错误-进制只能在2-36之间" when from or to lies outside 2 … 36;
// - "参数错误-<normalised text>不是一个有效的<RadixName(from)>进制数！" at the
//   first character that is not a digit of radix from;
// - the normalised text itself, leading zeros included, when from equals to;
// - otherwise the number in radix to without leading zeros ("0" for zero and
//   for the empty text).
// Callers show the text as it comes. The conversion is exact for any length
// and runs in GMP's subquadratic radix conversion.
std::string ConvertRadix(std::string_view text, int from, int to);

// The radix as a Chinese amount, as the invalid-digit message writes it: a
// radix below 10 is its digit alone (二, 八), a radix from 10 to 99 the tens
// digit, "十" and the units digit when it is not zero (一十, 一十六, 二十,
// 三十六). Other values give the empty text.
std::string RadixName(int radix);

// The calculator's numbers in radix 2, 8, 10 or 16: an optional leading "-",
// digits of the radix (letters of either case) and at most one point, with at
// least one digit ("-1A.8", "11.", "0.01").

// The exact decimal text of such a number ("-26.5" for "-1A.8" in radix 16):
// a fraction in radix 2, 8 or 16 always ends in decimal. Nothing for a text
// that is not a number of the radix. A radix-10 text comes back as it is.
std::optional<std::string> RadixNumberToDecimal(std::string_view text, int radix);

// A decimal number text (as UnlNum writes it) in radix 2, 8, 10 or 16, its
// fraction truncated to `places` digits of that radix, then trailing fraction
// zeros and a trailing point dropped; zero is "0", never "-0". Exact where the
// expansion ends within `places` digits: 3.5 is "11.1" in radix 2 and "3.8"
// in radix 16.
std::string DecimalToRadixNumber(std::string_view decimal, int radix, int places);
