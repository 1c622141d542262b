#pragma once

#include <cstddef>
#include <vector>

// How much of a least-squares polynomial the rounding of its typed data
// leaves undetermined: a componentwise, first-order condition estimate.
//
// Each x and each y is changed by a relative 2⁻⁵³ (the rounding of a typed
// number), and the changes of each coefficient c_k are added up in
// magnitude. The result is the largest of these changes, each taken as the
// change of its term c_k·X^k against the largest term |c_j|·X^j (X the
// largest |x|), so that a coefficient that is 0 or small beside the others
// is measured by what it contributes. It is 0 when all coefficients are 0.
//
// The derivatives are those of the fit in the centred and scaled variable
// t = (x − centre) / 2^k (double precision Householder QR), mapped to the
// powers of x.
double CoefficientChangeFromInputRounding(const std::vector<double>& x,
                                          const std::vector<double>& y,
                                          const std::vector<double>& coefficients);

// A fit is flagged when a coefficient keeps fewer than six significant
// digits under that change.
inline constexpr double kLargestTrustedChange = 1e-6;
