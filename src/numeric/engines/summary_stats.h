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
  // The sum and mean carry the rounding errors of the additions along
  // (compensated summation), and the variance is summed from the deviations
  // from that mean in double-double arithmetic, so a large common part of the
  // values costs no digits: all three are as accurate as double precision
  // allows. A row of one value has a variance of 0/0, so its variance,
  // deviation and error are not-a-number values; so are they for a row with
  // an infinite or not-a-number value, whose sum and mean are the plain sum
  // and its quotient.
  //
  // Returns false, writing nothing, unless data is a matrix with both
  // dimensions at least 1 and each output a vector of exactly p values.
  static bool Summarize(const RealArray& data, RealArray& minimum, RealArray& maximum,
                        RealArray& range, RealArray& sum, RealArray& mean, RealArray& variance,
                        RealArray& deviation, RealArray& error, RealArray& median);
};
