#pragma once

#include <cstdint>

#include "real_array.h"

// What the Fourier window calls. Each operation runs one FourierTransform
// operation over the whole of the window's arrays and tells whether it ran.
// A refused operation leaves both arrays as they were, so the window keeps
// the user's data and says why.
//
// The one-dimensional operations take a pair of equally long lists, or a
// real list with an empty imaginary list, which stands for as many zeros (and
// receives the transformed imaginary parts). Lists of different lengths are
// refused, as the engine refuses a length that is not a power of two from 1
// to 8192.
class FourierArrayAdapter {
 public:
  bool RunForward(RealArray& re, RealArray& im) const;
  bool RunInverse(RealArray& re, RealArray& im) const;
  // windowType is the position of the chosen window in the window list,
  // counted from 0 (-1 when none is chosen, which is refused).
  bool RunWindow(RealArray& re, RealArray& im, std::int32_t windowType) const;
  bool RunRows(RealArray& re, RealArray& im, bool inverse) const;
  bool RunPeriodogram(RealArray& re, RealArray& im, double dt) const;
  // Whether dt can be a periodogram's time interval: a finite number above 0
  // (0 would give infinite frequencies).
  static bool IsTimeInterval(double dt);
};
