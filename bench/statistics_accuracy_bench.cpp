// The accuracy report of the summary statistics and the least-squares fit,
// then the timings of both beside their goals.
//
// The report runs each hard case of hard_statistics_data.h and prints, for
// every output, the log relative error (correct significant digits, at most
// 16) against the exact answer for the same double data (GMP rationals), the
// singular flag and the time per fit; and it counts the outputs that are the
// correctly rounded double of the exact answer, which for the statistics and
// for fits of up to 20 coefficients must be all of them. --report_only skips
// the timings.

#include "curve_fit.h"
#include "polynomial_fit.h"
#include "spline_table.h"
#include "summary_stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <tuple>
#include <random>
#include <string>
#include <vector>

#include "correctly_rounded.h"
#include "exact_least_squares.h"
#include "hard_statistics_data.h"

namespace {

struct FitOutputs {
  FitOutputs(std::size_t n, std::size_t m)
      : coefficients(RealArray::Vector(m)),
        estimates(RealArray::Vector(n)),
        residuals(RealArray::Vector(n)),
        errors(RealArray::Vector(m)) {}

  bool Fit(const RealArray& x, const RealArray& y) {
    return CurveFit::LeastSquaresFit(x, y, coefficients, estimates, residuals, standardError,
                                     errors, rSquared, r, singular);
  }

  RealArray coefficients, estimates, residuals, errors;
  double standardError = 0, rSquared = 0, r = 0;
  bool singular = false;
};

struct SummaryOutputs {
  explicit SummaryOutputs(std::size_t p) : out(9, RealArray::Vector(p)) {}
  bool Summarize(const RealArray& data) {
    return SummaryStats::Summarize(data, out[0], out[1], out[2], out[3], out[4], out[5], out[6],
                                   out[7], out[8]);
  }
  std::vector<RealArray> out;  // minimum … median, as Summarize lists them
};

// Outputs that are the correctly rounded double of the exact answer, of all.
struct RoundedCount {
  std::size_t rounded = 0, all = 0;
  void Add(bool isRounded) {
    ++all;
    if (isRounded) ++rounded;
  }
};

// The median time of one call, in microseconds.
template <typename Call>
double MicrosecondsPerCall(Call call) {
  std::vector<double> times;
  const auto start = std::chrono::steady_clock::now();
  while (times.size() < 5 ||
         (times.size() < 200 && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200))) {
    const auto before = std::chrono::steady_clock::now();
    call();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count());
  }
  std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// Every LRE of a list, as "lowest (index of the lowest)".
std::string Lowest(const std::vector<double>& lres) {
  const auto lowest = std::min_element(lres.begin(), lres.end());
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f (%zu)", *lowest,
                static_cast<std::size_t>(lowest - lres.begin()));
  return text;
}

double PrintFitReport(RoundedCount& count) {
  std::printf("\nLeast-squares fit: correct digits (LRE) against the exact answer for the double data\n");
  std::printf("%-32s %5s %3s  %-11s %-11s %5s %5s %5s %4s %10s\n", "case", "n", "m",
              "coef (k)", "s.e. (k)", "s", "r2", "yhat", "sing", "us/fit");
  double worst = 16;
  for (const hard_data::FitData& c : hard_data::HardFits()) {
    const std::size_t n = c.x.size();
    const RealArray x = RealArray::FromValues(c.x), y = RealArray::FromValues(c.y);
    FitOutputs fit(n, c.m);
    if (!fit.Fit(x, y)) {
      std::printf("%-32s refused\n", c.name);
      worst = 0;
      continue;
    }
    const exact::Fit reference = exact::LeastSquares(c.x, c.y, c.m);
    std::vector<double> coefficientLres, errorLres, estimateLres;
    for (std::size_t k = 0; k < c.m; ++k) {
      coefficientLres.push_back(exact::Lre(fit.coefficients[k], reference.coefficients[k]));
      errorLres.push_back(exact::Lre(fit.errors[k], reference.coefficientErrors[k]));
    }
    for (std::size_t i = 0; i < n; ++i) {
      mpq_class estimate = 0;
      for (std::size_t k = c.m; k-- > 0;) estimate = estimate * mpq_class(c.x[i]) + reference.coefficients[k];
      estimateLres.push_back(exact::Lre(fit.estimates[i], estimate));
    }
    if (c.m <= 20) {
      for (std::size_t k = 0; k < c.m; ++k) {
        count.Add(exact::IsNearest(fit.coefficients[k], reference.coefficients[k]));
        count.Add(exact::IsNearestRoot(fit.errors[k], reference.coefficientVariances[k]));
      }
      for (std::size_t i = 0; i < n; ++i) {
        count.Add(exact::IsNearest(fit.estimates[i], reference.estimates[i]));
        count.Add(exact::IsNearest(fit.residuals[i], reference.estimates[i] - mpq_class(c.y[i])));
      }
      count.Add(exact::IsNearestRoot(fit.standardError, reference.variance));
      count.Add(exact::IsNearest(fit.rSquared, reference.rSquared));
      count.Add(exact::IsNearestRoot(fit.r, reference.rSquared));
    }
    const double sLre = exact::Lre(fit.standardError, reference.standardError);
    const double r2Lre = exact::Lre(fit.rSquared, reference.rSquared);
    const double time = MicrosecondsPerCall([&] {
      FitOutputs again(n, c.m);
      again.Fit(x, y);
    });
    std::printf("%-32s %5zu %3zu  %-11s %-11s %5.1f %5.1f %5.1f %4d %10.1f\n", c.name, n, c.m,
                Lowest(coefficientLres).c_str(), Lowest(errorLres).c_str(), sLre, r2Lre,
                *std::min_element(estimateLres.begin(), estimateLres.end()), fit.singular ? 1 : 0,
                time);
    if (!c.singular) {
      for (double lre : coefficientLres) worst = std::min(worst, lre);
      for (double lre : errorLres) worst = std::min(worst, lre);
      worst = std::min({worst, sLre, r2Lre});
    }
  }
  return worst;
}

// Counts the statistics of one row that are the correctly rounded double of
// the exact value; returns how many of the nine are.
std::size_t CountRounded(const std::vector<double>& values, const SummaryOutputs& s,
                         RoundedCount& tally) {
  const exact::Statistics statistics = exact::ExactStatistics(values);
  const mpq_class range = mpq_class(statistics.maximum) - mpq_class(statistics.minimum);
  const bool rounded[] = {
      s.out[0][0] == statistics.minimum,
      s.out[1][0] == statistics.maximum,
      exact::IsNearest(s.out[2][0], range),
      exact::IsNearest(s.out[3][0], statistics.sum),
      exact::IsNearest(s.out[4][0], statistics.mean),
      exact::IsNearest(s.out[5][0], statistics.variance),
      exact::IsNearestRoot(s.out[6][0], statistics.variance),
      exact::IsNearestRoot(s.out[7][0], statistics.variance / static_cast<long>(values.size())),
      exact::IsNearest(s.out[8][0], statistics.median),
  };
  std::size_t count = 0;
  for (bool isRounded : rounded) {
    tally.Add(isRounded);
    if (isRounded) ++count;
  }
  return count;
}

// The rows at the edges of the double range, where digits say little (a
// result may be infinite or subnormal): how many statistics are correctly
// rounded.
void PrintRangeEdgeReport(RoundedCount& tally) {
  std::printf("\nSummary statistics at the edges of the double range: correctly rounded of 9\n");
  std::printf("%-32s %8s %8s %24s %24s\n", "case", "q", "rounded", "variance", "deviation");
  for (const hard_data::SpreadData& c : hard_data::RangeEdgeSpreads()) {
    RealArray data = RealArray::Matrix(1, c.values.size());
    data.Values() = c.values;
    SummaryOutputs s(1);
    s.Summarize(data);
    std::printf("%-32s %8zu %8zu %24.17g %24.17g\n", c.name, c.values.size(),
                CountRounded(c.values, s, tally), s.out[5][0], s.out[6][0]);
  }
}

double PrintSummaryReport(RoundedCount& tally) {
  std::printf("\nSummary statistics: correct digits (LRE) against the exact answer for the double data\n");
  std::printf("%-32s %6s %5s %5s %5s %5s %5s %10s\n", "case", "q", "sum", "mean", "var", "dev",
              "s.e.", "us/row");
  double worst = 16;
  for (const hard_data::SpreadData& c : hard_data::HardSpreads()) {
    RealArray data = RealArray::Matrix(1, c.values.size());
    data.Values() = c.values;
    SummaryOutputs s(1);
    s.Summarize(data);
    const exact::Summary reference = exact::Summarize(c.values);
    const mpf_class count(static_cast<double>(c.values.size()), exact::kRootBits);
    const double lres[] = {
        exact::Lre(s.out[3][0], mpf_class(reference.mean * static_cast<long>(c.values.size()),
                                          exact::kRootBits)),
        exact::Lre(s.out[4][0], reference.mean),
        exact::Lre(s.out[5][0], mpf_class(reference.deviation * reference.deviation)),
        exact::Lre(s.out[6][0], reference.deviation),
        exact::Lre(s.out[7][0], mpf_class(reference.deviation / sqrt(count))),
    };
    CountRounded(c.values, s, tally);
    const double time = MicrosecondsPerCall([&] {
      SummaryOutputs again(1);
      again.Summarize(data);
    });
    std::printf("%-32s %6zu %5.1f %5.1f %5.1f %5.1f %5.1f %10.1f\n", c.name, c.values.size(),
                lres[0], lres[1], lres[2], lres[3], lres[4], time);
    for (double lre : lres) worst = std::min(worst, lre);
  }
  return worst;
}

// ---- Timings ----------------------------------------------------------------

// n points of sin(x) with noise over x in [0, 10].
struct SineData {
  explicit SineData(std::size_t n) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> unit(0, 10);
    std::normal_distribution<double> noise(0, 1);
    for (std::size_t i = 0; i < n; ++i) {
      xs.push_back(unit(random));
      ys.push_back(std::sin(xs.back()) + noise(random));
    }
  }
  std::vector<double> xs, ys;
};

// A row of q values about 1e6.
RealArray SummaryData(std::size_t q) {
  std::mt19937 random(2);
  std::normal_distribution<double> value(1e6, 1);
  RealArray data = RealArray::Matrix(1, q);
  for (double& v : data.Values()) v = value(random);
  return data;
}

void FitPolynomial(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(1));
  const SineData data(n);
  const RealArray x = RealArray::FromValues(data.xs), y = RealArray::FromValues(data.ys);
  for (auto _ : state) {
    FitOutputs fit(n, m);
    benchmark::DoNotOptimize(fit.Fit(x, y));
  }
}
BENCHMARK(FitPolynomial)
    ->Args({1000, 11})
    ->Args({10000, 6})
    ->Args({100000, 6})
    ->Unit(benchmark::kMillisecond);

// The double-double QR fit that LeastSquaresFit uses above 20 coefficients
// and used for every fit before the exact one: the figures to compare with.
void FitPolynomialDoubleDouble(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(1));
  const SineData data(n);
  for (auto _ : state) benchmark::DoNotOptimize(::FitPolynomial(data.xs, data.ys, m));
}
BENCHMARK(FitPolynomialDoubleDouble)
    ->Args({1000, 11})
    ->Args({100000, 6})
    ->Unit(benchmark::kMillisecond);

// The spline's table with every coefficient the nearest double, beside the
// same table solved in doubles.
void Spline(benchmark::State& state, bool nearest) {
  SineData data(static_cast<std::size_t>(state.range(0)));
  std::sort(data.xs.begin(), data.xs.end());  // the knots in order, as the spline takes them
  RealArray table = RealArray::Matrix(data.xs.size(), 4);
  for (auto _ : state) {
    if (nearest) FillNearestSplineTable(data.xs, data.ys, table);
    else FillDoubleSplineTable(data.xs, data.ys, table);
    benchmark::DoNotOptimize(table.Values().data());
  }
}
BENCHMARK_CAPTURE(Spline, nearest, true)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Spline, doubles, false)->Arg(100000)->Unit(benchmark::kMillisecond);

void SummarizeRow(benchmark::State& state) {
  const RealArray data = SummaryData(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SummaryOutputs s(1);
    benchmark::DoNotOptimize(s.Summarize(data));
  }
}
BENCHMARK(SummarizeRow)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The median processor time of one call, in milliseconds.
template <typename Call>
double CpuMillisecondsPerCall(Call call) {
  std::vector<double> times;
  while (times.size() < 7) {
    const std::clock_t before = std::clock();
    call();
    times.push_back(1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC);
  }
  std::nth_element(times.begin(), times.begin() + 3, times.end());
  return times[3];
}

// The correctly rounded paths against their goals, and the fit of before.
void PrintTimesAgainstGoals() {
  std::printf("Times (median processor time per call) against their goals\n");
  std::printf("%-36s %10s %10s %16s\n", "case", "goal ms", "now ms", "double-double ms");
  for (const auto& [n, m, goal] : {std::tuple<std::size_t, std::size_t, double>{1000, 11, 5},
                                  {100000, 6, 100}}) {
    const SineData data(n);
    const RealArray x = RealArray::FromValues(data.xs), y = RealArray::FromValues(data.ys);
    const double now = CpuMillisecondsPerCall([&] {
      FitOutputs fit(n, m);
      fit.Fit(x, y);
    });
    const double before = CpuMillisecondsPerCall([&] { ::FitPolynomial(data.xs, data.ys, m); });
    char name[64];
    std::snprintf(name, sizeof name, "fit, %zu points of degree %zu", n, m - 1);
    std::printf("%-36s %10.0f %10.2f %16.2f\n", name, goal, now, before);
  }
  const RealArray data = SummaryData(1000000);
  const double now = CpuMillisecondsPerCall([&] {
    SummaryOutputs s(1);
    s.Summarize(data);
  });
  std::printf("%-36s %10.0f %10.2f %16s\n\n", "statistics of 1,000,000 values", 150.0, now, "-");
}

}  // namespace

int main(int argc, char** argv) {
  RoundedCount fits, summaries;
  const double fitWorst = PrintFitReport(fits);
  const double summaryWorst = PrintSummaryReport(summaries);
  PrintRangeEdgeReport(summaries);
  std::printf("\nLowest LRE over the fits not flagged singular: %.1f; over the summaries: %.1f\n",
              fitWorst, summaryWorst);
  std::printf("Correctly rounded outputs: fits of up to 20 coefficients %zu of %zu; "
              "summaries %zu of %zu\n\n",
              fits.rounded, fits.all, summaries.rounded, summaries.all);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--report_only") == 0) return 0;
  PrintTimesAgainstGoals();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
