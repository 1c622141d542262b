#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The conversions between a control's text and a number, used by every window.
// None of them fails: a text that is not a number reads as 0, and every number
// has a text.

// A double as "%.13g" would write it, with an exponent of at least three digits
// ("1e-005", "2e+020") and the texts 1.#INF, -1.#INF, -1.#IND and 1.#QNAN for
// values that are not finite.
std::string NumberToText(double value);
// A float as "%.6g", with the same exponent and non-finite forms.
std::string NumberToText(float value);
std::string NumberToText(std::int32_t value);
std::string NumberToText(std::int64_t value);

// Reads one UTF-8 code point at text[i] into codePoint; returns its length in
// bytes (1, with the byte itself as the code point, for a byte that does not
// start a valid sequence).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint);

// Full-width forms of the printable ASCII characters become ASCII, the
// ideographic space a space, ☆ and ★ become "*"; other characters stay.
std::string NormalizeFullWidth(std::string_view text);

// The end of the unsigned number digits [. digits] [e|E|d|D [sign] digits]
// that starts at text[i], with at least one digit before or after the point;
// i itself when no number starts there. The exponent belongs to the number
// only when digits follow its letter and optional sign. TextToNumber reads
// this syntax, so every reader of numbers in text finds their ends with it.
std::size_t NumberEnd(std::string_view text, std::size_t i);

// The longest prefix [sign] digits [. digits] [e|E|d|D [sign] digits] after
// leading white space, rounded to the nearest double; 0 when there is none.
double TextToNumber(std::string_view text);

// TextToNumber truncated toward zero to 64 bits, of which the low 32 bits are
// the result; 0 beyond the 64-bit range.
std::int32_t TextToInteger(std::string_view text);
