#pragma once

#include <string>
#include <string_view>

// The two settings, as texts exactly as read from the settings file or as
// accepted by the "数据配置" window. They are converted at every use; a value
// below 0 counts as 0 and one above 50 as 50, so that a hand-edited file cannot
// make a key press run for hours.
struct Settings {
  std::string 计算精度;      // precision of the trigonometric keys
  std::string 小数保留位数;  // fraction digits of a quotient and of every result shown

  static constexpr int kLargest = 50;
  // The values a new settings file gets, and those that stand in for a value
  // the file does not hold in a readable form.
  static constexpr const char* kDefaultPrecision = "3";
  static constexpr const char* kDefaultPlaces = "5";

  // Whether a text read from the file is a value "数据配置" would accept:
  // ASCII digits only (at least one), at most kLargest.
  static bool IsReadable(std::string_view text);

  // The precision as a whole count of digits.
  int PrecisionDigits() const;
  // The decimal places as a whole count of digits (the digits of a quotient).
  int DecimalPlaces() const;
  // The decimal places as the number the fraction cut compares with.
  double DecimalPlacesLimit() const;
};
