#include "fourier_array_adapter.h"

#include <cmath>
#include <limits>
#include <utility>

#include "fourier_transform.h"

namespace {

// The element count as the engine's length argument; a count beyond the
// 32-bit range becomes a length the engine refuses.
std::int32_t LengthOf(const RealArray& array) {
  return array.Size() <= FourierTransform::kMaxLength ? static_cast<std::int32_t>(array.Size())
                                                      : std::numeric_limits<std::int32_t>::max();
}

// Runs a one-dimensional operation on the pair. An empty imaginary list
// stands for as many zeros as there are real values; otherwise the two must
// be equally long. A refused pair is left as it was.
template <typename Operation>
bool RunOnPair(RealArray& re, RealArray& im, Operation operation) {
  RealArray zeros;
  RealArray* imaginary = &im;
  if (im.Size() == 0 && re.Size() > 0) {
    zeros = RealArray::Vector(re.Size());
    imaginary = &zeros;
  }
  if (imaginary->Size() != re.Size() || !operation(re, *imaginary)) return false;
  if (imaginary == &zeros) im = std::move(zeros);
  return true;
}

}  // namespace

bool FourierArrayAdapter::RunForward(RealArray& re, RealArray& im) const {
  return RunOnPair(re, im, [](RealArray& r, RealArray& i) {
    return FourierTransform::FftForward(r, i, LengthOf(r));
  });
}

bool FourierArrayAdapter::RunInverse(RealArray& re, RealArray& im) const {
  return RunOnPair(re, im, [](RealArray& r, RealArray& i) {
    return FourierTransform::FftInverse(r, i, LengthOf(r));
  });
}

bool FourierArrayAdapter::RunWindow(RealArray& re, RealArray& im, std::int32_t windowType) const {
  return RunOnPair(re, im, [windowType](RealArray& r, RealArray& i) {
    return FourierTransform::ApplyDataWindow(r, i, LengthOf(r), windowType);
  });
}

bool FourierArrayAdapter::RunRows(RealArray& re, RealArray& im, bool inverse) const {
  return FourierTransform::FftRows(re, im, inverse);
}

bool FourierArrayAdapter::RunPeriodogram(RealArray& re, RealArray& im, double dt) const {
  return RunOnPair(re, im, [dt](RealArray& r, RealArray& i) { return FourierTransform::PowerPeriodogram(r, i, dt); });
}

bool FourierArrayAdapter::IsTimeInterval(double dt) { return dt > 0 && std::isfinite(dt); }
