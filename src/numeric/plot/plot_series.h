#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "real_array.h"

// The points that the plot window draws, sampled from the engines' results:
// grids, curves with gaps, the baseline of a shaded area, spectra and the
// levels of a heat map. A plot never computes a value of its own; whatever it
// shows comes from here.

struct PlotPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PlotPoint&) const = default;
};

// Points drawn joined by straight lines. A curve with gaps is a list of runs.
using PlotRun = std::vector<PlotPoint>;

struct PlotRange {
  double low = 0;
  double high = 0;
  bool operator==(const PlotRange&) const = default;
};

// count points from `from` to `to`, both ends included and the last exactly
// `to`: from + i·(to − from)/(count − 1). One point is `from`; none is empty.
std::vector<double> EvenGrid(double from, double to, std::size_t count);

// The span of the finite values, widened on each side by `fraction` of its
// width. A span of one value is widened by fraction·|value| on each side, or
// by 1 when the value is 0. Nothing when no value is finite.
std::optional<PlotRange> RangeWithMargin(const std::vector<double>& values, double fraction);

// The span of the finite values that are not spikes: the values farther than
// kSpikeFactor times the spread of the middle 80 % (from the 10th to the 90th
// percentile) beyond that middle are left out, as the values near a pole are
// (1/x on [−1, 1] reaches 1e16 but its middle 80 % lies within ±10). Curves
// that merely grow (e^x on [0, 10]) keep their whole span. Nothing when no
// value is finite.
std::optional<PlotRange> RobustSpan(const std::vector<double>& values);
inline constexpr double kSpikeFactor = 3;

// The runs cut between two neighbouring points that lie beyond opposite
// edges of the shown y range: such a segment crosses the whole plot at a
// pole (1/x at 0), so it is shown as a gap rather than a vertical line.
std::vector<PlotRun> CutAtPoles(const std::vector<PlotRun>& runs, const PlotRange& shownY);

// The run with y held within ten widths of the span (at least ten): a chart
// fills no area whose outline reaches as far as the samples next to a pole
// (1e16), and beyond the axis nothing of it shows anyway.
PlotRun HeldNearSpan(PlotRun run, const PlotRange& span);

// The margin a plot leaves around its data: 5 % of the span on each side.
inline constexpr double kPlotMargin = 0.05;

// A round step between the labelled ticks of an axis over the range: 1, 2 or
// 5 times a power of ten, the smallest that leaves at most maxTicks steps.
// 1 for an empty, reversed or non-finite range.
double NiceTickStep(const PlotRange& range, int maxTicks);

// The pairs (x[i], y[i]) up to the shorter list, in order.
PlotRun PairPoints(const std::vector<double>& x, const std::vector<double>& y);

// The points whose x and y are both finite.
PlotRun FinitePoints(const PlotRun& points);

// The polynomial c₀ + c₁x + … (constant term first) at each grid point, by
// Horner's rule; no coefficients give 0. A value that overflows ends a run.
std::vector<PlotRun> PolynomialCurve(const std::vector<double>& coefficients, const std::vector<double>& grid);

// CurveFit::SplineValue of the table (from CurveFit::SplineCoefficients over
// the knots) at each grid point. A grid point that SplineValue refuses, or
// whose value is not finite, ends a run.
std::vector<PlotRun> SplineCurve(const RealArray& knots, const RealArray& table,
                                 const std::vector<double>& grid);

// A function of x that may fail at some points: returns false there.
using CurveFunction = std::function<bool(double x, double& y)>;

// The function over [from, to] (either order; the runs go from the smaller
// end to the larger) at `count` even points, refined where it bends: an
// interval whose midpoint lies off the chord by more than 1/500 of the span of
// the values gets its midpoint, and its halves are looked at again, up to six
// halvings. An interval with one end failing is halved up to six times to
// bring the run to the edge of the failing part. Points where the function
// fails or gives an infinite or not-a-number value are left out and split
// the runs, so a curve shows a gap there and never a spike to 0.
std::vector<PlotRun> SampleCurve(const CurveFunction& function, double from, double to,
                                 std::size_t count);

// The points of a run dropped to the x axis: (x, 0) for each (x, y). The
// area between a run and its baseline is the area between the curve and the
// x axis.
PlotRun AxisBaseline(const PlotRun& run);

// √(re² + im²) of each pair, without overflow or underflow in the squares,
// up to the shorter list.
std::vector<double> Magnitudes(const std::vector<double>& re, const std::vector<double>& im);

// (k, |z_k|) for each pair of the lists, k counting from 0.
PlotRun MagnitudeSpectrum(const std::vector<double>& re, const std::vector<double>& im);

// The power periodogram of n samples (its powers as FourierTransform's
// PowerPeriodogram leaves them in the real list) against the frequency
// k / (n·dt), k = 0 … n/2. One sample gives the single point (0, power[0]).
// Nothing when there are no samples or dt is 0 or not finite.
PlotRun PeriodogramSpectrum(const std::vector<double>& power, double dt);

// The magnitudes of a two-dimensional complex array as an image: one level
// 0 … 255 per element, row by row, proportional to the magnitude between the
// smallest (level 0) and the largest (level 255); all magnitudes equal give
// level 0 throughout. Non-finite magnitudes get level 255.
struct HeatMap {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::vector<double> magnitudes;     // row by row
  std::vector<std::uint8_t> levels;   // row by row
  double lowest = 0;                  // the smallest finite magnitude
  double highest = 0;                 // the largest finite magnitude
  // Rows and columns count from 1, as the lists do: element (i, j) is the
  // unit square centred on column j + 1 and row i + 1.
  PlotRange columnRange;              // 0.5 … columns + 0.5
  PlotRange rowRange;                 // 0.5 … rows + 0.5
  // The steps between labelled columns and rows: the smallest power of two
  // that leaves at most 8 labels.
  double columnStep = 1;
  double rowStep = 1;
};

// Nothing when the arrays are not two-dimensional of one shape, or empty.
std::optional<HeatMap> MagnitudeHeatMap(const RealArray& re, const RealArray& im);

struct HeatColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const HeatColour&) const = default;
};

// A colour scale's stop: its place from 0 (level 0) to 1 (level 255).
struct HeatColourStop {
  double position = 0;
  HeatColour colour;
};

// The five stops of HeatColourOf, in order.
std::vector<HeatColourStop> HeatColourStops();

// The colour of a level: dark blue (0) through cyan, green and yellow to red
// (255), linear between those five stops.
HeatColour HeatColourOf(std::uint8_t level);
