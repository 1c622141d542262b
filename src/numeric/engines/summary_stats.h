#pragma once

#include "real_array.h"

// Descriptive statistics of each row of a table of doubles.
class SummaryStats {
 public:
  // For every row j of data (p rows of q values) writes element j of the nine
  // outputs: minimum, maximum, range, sum, mean, sample variance (divisor
  // q − 1), standard deviation √variance, standard error of the mean
  // deviation / √q, and median (the middle value of the sorted row, or the
  // average of the middle two).
  //
  // For a row of finite values every statistic is the double nearest to its
  // exact value for the given doubles (ties to even): the sum and the sum of
  // squares are accumulated exactly (a fixed-point integer as wide as the
  // double range), the variance is the exact rational
  // (q·Σv² − (Σv)²) / (q(q − 1)), and the deviation and the error are its
  // correctly rounded square roots. Nothing overflows or underflows on the
  // way: only a result beyond the double range is infinite. A row of one
  // value has a variance of 0/0, so its variance, deviation and error are
  // not-a-number values; so are they for a row with an infinite or
  // not-a-number value, whose sum and mean are the plain sum and its
  // quotient.
  //
  // Returns false, writing nothing, unless data is a matrix with both
  // dimensions at least 1 and each output a vector of exactly p values.
  static bool Summarize(const RealArray& data, RealArray& minimum, RealArray& maximum,
                        RealArray& range, RealArray& sum, RealArray& mean, RealArray& variance,
                        RealArray& deviation, RealArray& error, RealArray& median);
};
