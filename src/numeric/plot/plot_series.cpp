/*
 * Turns function values, fit results and transform outputs into point runs, value ranges and
 * heat-map levels for drawing. SampleCurve evaluates an ascending even grid and takes the span of
 * its defined values. A Refiner then inserts midpoints where the curve bends or where definedness
 * changes, and SplitAtUndefined breaks the ordered samples into runs at every undefined sample.
 * PolynomialCurve and SplineCurve use the same splitting. The range helpers skip non-finite
 * values, and HeatColourOf interpolates the levels made by MagnitudeHeatMap between the stops in
 * kStops.
 */
#include "plot_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "curve_fit.h"

namespace {

// One evaluation of a sampled function; y is meaningful only when defined.
struct Sample {
  double x = 0;
  double y = 0;
  bool defined = false;
};

// A failing call or a non-finite y marks the sample undefined and stores y as 0, so no sample
// carries an infinity or not-a-number.
Sample Evaluate(const CurveFunction& function, double x) {
  double y = 0;
  const bool defined = function(x, y) && std::isfinite(y);
  return {x, defined ? y : 0.0, defined};
}

// The halvings of one interval, and the extra evaluations of a whole curve.
constexpr int kMaxHalvings = 6;
// The cap applies to one Refiner's shared counter, so it bounds a whole curve; without it, six
// halvings could add up to 63 points per interval.
constexpr std::size_t kMaxExtraSamples = 4096;
// A midpoint this far off the chord, as a part of the span of the values,
// gets a point of its own.
constexpr double kBendTolerance = 1.0 / 500.0;

// Holds the function by reference, so it must not outlive the CurveFunction it was given.
class Refiner {
 public:
  Refiner(const CurveFunction& function, double tolerance) : function_(function), tolerance_(tolerance) {}

  // Appends the samples strictly between a and b that the curve needs, in order.
  void Refine(const Sample& a, const Sample& b, int halvings, std::vector<Sample>& out) {
    // When both ends are undefined, the gap is left unsearched. With exactly one end defined,
    // halving goes on to bring the run up to the edge of the defined part.
    if (halvings == 0 || extraSamples_ >= kMaxExtraSamples || (!a.defined && !b.defined)) return;
    const double middle = a.x + (b.x - a.x) / 2;
    // When a and b are adjacent doubles, middle equals one of them, and recursing would only
    // evaluate that end again.
    if (!(a.x < middle && middle < b.x)) return;  // no double lies between them
    const Sample m = Evaluate(function_, middle);
    ++extraSamples_;
    // Stops only when all three points are defined and the midpoint lies within tolerance of the
    // chord's midpoint: for a=(0,0), b=(2,4) and tolerance 0.01, m.y=2.005 stops.
    if (a.defined && b.defined && m.defined && std::fabs(m.y - (a.y + (b.y - a.y) / 2)) <= tolerance_)
      return;
    // Left half, then the midpoint, then the right half keeps out sorted by x; the caller pushes b
    // itself.
    Refine(a, m, halvings - 1, out);
    out.push_back(m);
    Refine(m, b, halvings - 1, out);
  }

 private:
  const CurveFunction& function_;
  double tolerance_;
  std::size_t extraSamples_ = 0;
};

// The smallest and the largest finite value; nothing when none is finite.
std::optional<PlotRange> FiniteSpan(const std::vector<double>& values) {
  // Starting at +inf and -inf means that, with no finite value, low stays above high.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    low = std::min(low, value);
    high = std::max(high, value);
  }
  if (low > high) return std::nullopt;
  return PlotRange{low, high};
}

std::vector<PlotRun> SplitAtUndefined(const std::vector<Sample>& samples) {
  std::vector<PlotRun> runs;
  // An undefined sample closes the current run; consecutive undefined samples add no empty runs.
  PlotRun run;
  for (const Sample& sample : samples) {
    if (sample.defined) {
      run.push_back({sample.x, sample.y});
    } else if (!run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

}  // namespace

std::vector<double> EvenGrid(double from, double to, std::size_t count) {
  std::vector<double> grid;
  grid.reserve(count);
  if (count == 0) return grid;
  if (count == 1) return {from};
  // Each point is computed from its index rather than by repeated addition, so rounding does not
  // build up. From 0 to 1 with count 5 gives 0, 0.25, 0.5, 0.75 and then exactly 1.
  const double steps = static_cast<double>(count - 1);
  for (std::size_t i = 0; i + 1 < count; ++i)
    grid.push_back(from + static_cast<double>(i) * ((to - from) / steps));
  grid.push_back(to);
  return grid;
}

std::optional<PlotRange> RangeWithMargin(const std::vector<double>& values, double fraction) {
  const std::optional<PlotRange> span = FiniteSpan(values);
  if (!span) return std::nullopt;
  const double width = span->high - span->low;
  // Values {3} with fraction 0.05 give a margin of 0.15, so the range is [2.85, 3.15]; values {0}
  // give [-1, 1].
  const double margin = width > 0        ? fraction * width
                        : span->low != 0 ? fraction * std::fabs(span->low)
                                         : 1.0;
  return PlotRange{span->low - margin, span->high + margin};
}

std::optional<PlotRange> RobustSpan(const std::vector<double>& values) {
  std::vector<double> finite;
  finite.reserve(values.size());
  for (const double value : values)
    if (std::isfinite(value)) finite.push_back(value);
  if (finite.empty()) return std::nullopt;
  std::sort(finite.begin(), finite.end());
  // The 10th percentile rounded down, the 90th up: a few values are never
  // cut.
  const std::size_t last = finite.size() - 1;
  // With 11 values, last=10, so low is index 1 and high is index (900+99)/100=9. With 2 values
  // both indices cover the list, so nothing is cut.
  const double low = finite[last * 10 / 100];
  const double high = finite[(last * 90 + 99) / 100];
  const double reach = kSpikeFactor * (high - low);
  // reach is at least 0, so low and high lie inside the bounds and both iterators land on real
  // elements. With 0…9 plus 1e16: low=1, high=9, reach=24, and the span is [0, 9].
  const auto lowest = std::lower_bound(finite.begin(), finite.end(), low - reach);
  const auto highest = std::upper_bound(finite.begin(), finite.end(), high + reach);
  return PlotRange{*lowest, *(highest - 1)};
}

PlotRun HeldNearSpan(PlotRun run, const PlotRange& span) {
  // The floor of 1 keeps some room around a flat span.
  const double reach = 10 * std::max(span.high - span.low, 1.0);
  for (PlotPoint& point : run) point.y = std::clamp(point.y, span.low - reach, span.high + reach);
  return run;
}

std::vector<PlotRun> CutAtPoles(const std::vector<PlotRun>& runs, const PlotRange& shownY) {
  std::vector<PlotRun> cut;
  for (const PlotRun& run : runs) {
    PlotRun current;
    for (const PlotPoint& point : run) {
      if (!current.empty()) {
        const double before = current.back().y;
        const bool crossesUp = before < shownY.low && point.y > shownY.high;
        const bool crossesDown = before > shownY.high && point.y < shownY.low;
        // Only a jump from below shownY.low to above shownY.high, or the reverse, splits a run; a
        // segment that leaves one edge stays joined. std::exchange hands over the finished piece
        // and leaves current empty for the new point.
        if (crossesUp || crossesDown) cut.push_back(std::exchange(current, {}));
      }
      current.push_back(point);
    }
    if (!current.empty()) cut.push_back(std::move(current));
  }
  return cut;
}

double NiceTickStep(const PlotRange& range, int maxTicks) {
  const double width = range.high - range.low;
  if (!(width > 0) || !std::isfinite(width) || maxTicks < 1) return 1;
  const double rough = width / maxTicks;
  // For [0, 7] with maxTicks 5: rough is 1.4 and power is 1, so 1 is too small and 2 is returned.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double multiple : {1.0, 2.0, 5.0, 10.0})
    if (multiple * power >= rough) return multiple * power;
  return 10 * power;
}

PlotRun PairPoints(const std::vector<double>& x, const std::vector<double>& y) {
  PlotRun points;
  const std::size_t count = std::min(x.size(), y.size());
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) points.push_back({x[i], y[i]});
  return points;
}

PlotRun FinitePoints(const PlotRun& points) {
  PlotRun finite;
  for (const PlotPoint& point : points)
    if (std::isfinite(point.x) && std::isfinite(point.y)) finite.push_back(point);
  return finite;
}

std::vector<PlotRun> PolynomialCurve(const std::vector<double>& coefficients,
                                     const std::vector<double>& grid) {
  std::vector<Sample> samples;
  samples.reserve(grid.size());
  for (const double x : grid) {
    double value = 0;
    // Horner's rule from the last coefficient down: {1, 2, 3} at x=2 gives 3, then 3·2+2=8, then
    // 8·2+1=17.
    for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) value = value * x + *c;
    samples.push_back({x, value, std::isfinite(value)});
  }
  return SplitAtUndefined(samples);
}

std::vector<PlotRun> SplineCurve(const RealArray& knots, const RealArray& table,
                                 const std::vector<double>& grid) {
  std::vector<Sample> samples;
  samples.reserve(grid.size());
  for (const double x : grid) {
    double value = 0;
    const bool defined = CurveFit::SplineValue(knots, table, x, value) && std::isfinite(value);
    samples.push_back({x, value, defined});
  }
  return SplitAtUndefined(samples);
}

std::vector<PlotRun> SampleCurve(const CurveFunction& function, double from, double to,
                                 std::size_t count) {
  std::vector<Sample> base;
  base.reserve(count);
  // The grid always ascends, whichever order the limits come in.
  for (const double x : EvenGrid(std::min(from, to), std::max(from, to), count))
    base.push_back(Evaluate(function, x));

  std::vector<double> values;
  for (const Sample& sample : base)
    if (sample.defined) values.push_back(sample.y);
  const std::optional<PlotRange> span = FiniteSpan(values);
  // With no defined base sample, every interval has two undefined ends, so Refine returns at once
  // and the 0 is never compared.
  const double tolerance = span ? kBendTolerance * (span->high - span->low) : 0;

  Refiner refiner(function, tolerance);
  std::vector<Sample> samples;
  samples.reserve(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    // The refinements of the interval ending at base[i] go in before base[i], keeping samples in x
    // order.
    if (i > 0) refiner.Refine(base[i - 1], base[i], kMaxHalvings, samples);
    samples.push_back(base[i]);
  }
  return SplitAtUndefined(samples);
}

PlotRun AxisBaseline(const PlotRun& run) {
  PlotRun baseline;
  baseline.reserve(run.size());
  for (const PlotPoint& point : run) baseline.push_back({point.x, 0.0});
  return baseline;
}

std::vector<double> Magnitudes(const std::vector<double>& re, const std::vector<double>& im) {
  std::vector<double> magnitudes;
  const std::size_t count = std::min(re.size(), im.size());
  magnitudes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) magnitudes.push_back(std::hypot(re[i], im[i]));
  return magnitudes;
}

PlotRun MagnitudeSpectrum(const std::vector<double>& re, const std::vector<double>& im) {
  PlotRun points;
  const std::vector<double> magnitudes = Magnitudes(re, im);
  points.reserve(magnitudes.size());
  for (std::size_t k = 0; k < magnitudes.size(); ++k)
    points.push_back({static_cast<double>(k), magnitudes[k]});
  return points;
}

PlotRun PeriodogramSpectrum(const std::vector<double>& power, double dt) {
  const std::size_t n = power.size();
  // Cannot index: dt = 0 would divide by zero in the frequency.
  if (n == 0 || dt == 0 || !std::isfinite(dt)) return {};
  if (n == 1) return {{0.0, power[0]}};
  PlotRun points;
  const double length = static_cast<double>(n);
  // Frequencies run up to n/2 inclusive: n=8 and dt=0.5 give k/4, that is 0, 0.25, 0.5, 0.75, 1.
  for (std::size_t k = 0; k <= n / 2; ++k)
    points.push_back({static_cast<double>(k) / (length * dt), power[k]});
  return points;
}

namespace {

double LabelStep(std::size_t count) {
  constexpr std::size_t kMaxLabels = 8;
  std::size_t step = 1;
  while ((count + step - 1) / step > kMaxLabels) step *= 2;
  return static_cast<double>(step);
}

}  // namespace

std::optional<HeatMap> MagnitudeHeatMap(const RealArray& re, const RealArray& im) {
  if (!re.IsMatrix() || re.Dimensions() != im.Dimensions()) return std::nullopt;
  HeatMap map;
  map.rows = re.Dimension(0);
  map.columns = re.Dimension(1);
  map.magnitudes = Magnitudes(re.Values(), im.Values());
  map.columnRange = {0.5, static_cast<double>(map.columns) + 0.5};
  map.rowRange = {0.5, static_cast<double>(map.rows) + 0.5};
  map.columnStep = LabelStep(map.columns);
  map.rowStep = LabelStep(map.rows);
  const std::optional<PlotRange> span = FiniteSpan(map.magnitudes);
  if (span) {
    map.lowest = span->low;
    map.highest = span->high;
  }
  // When no magnitude is finite, lowest and highest stay 0, width is 0, and every level becomes
  // 255 through the non-finite branch.
  const double width = map.highest - map.lowest;
  map.levels.reserve(map.magnitudes.size());
  for (const double magnitude : map.magnitudes) {
    double level = 255;
    // Magnitudes {1, 3, 5} give width 4 and levels 0, 128 (std::round takes 127.5 away from zero)
    // and 255.
    if (std::isfinite(magnitude)) level = width > 0 ? std::round(255 * ((magnitude - map.lowest) / width)) : 0;
    map.levels.push_back(static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0)));
  }
  return map;
}

namespace {

struct LevelStop {
  int level;
  HeatColour colour;
};
// HeatColourOf's search relies on these levels ascending from 0 to 255.
constexpr std::array<LevelStop, 5> kStops{{{0, {20, 30, 140}},
                                           {64, {0, 190, 230}},
                                           {128, {40, 190, 70}},
                                           {191, {250, 215, 0}},
                                           {255, {215, 30, 25}}}};

}  // namespace

std::vector<HeatColourStop> HeatColourStops() {
  std::vector<HeatColourStop> stops;
  for (const LevelStop& stop : kStops) stops.push_back({stop.level / 255.0, stop.colour});
  return stops;
}

HeatColour HeatColourOf(std::uint8_t level) {
  // upper walks to the first stop at or above the level, ending at the last stop. Level 100 passes
  // 64 and stops at 128, so t = 36/64 = 0.5625; level 0 gives t = 0.
  std::size_t upper = 1;
  while (upper + 1 < kStops.size() && level > kStops[upper].level) ++upper;
  const LevelStop& a = kStops[upper - 1];
  const LevelStop& b = kStops[upper];
  const double t = static_cast<double>(level - a.level) / static_cast<double>(b.level - a.level);
  const auto mix = [t](std::uint8_t from, std::uint8_t to) {
    // from and to are promoted to int, so a falling channel gives a negative difference and blends
    // correctly; lround brings the result back to a whole channel value.
    return static_cast<std::uint8_t>(std::lround(from + t * (to - from)));
  };
  return {mix(a.colour.red, b.colour.red), mix(a.colour.green, b.colour.green),
          mix(a.colour.blue, b.colour.blue)};
}
