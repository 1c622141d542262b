// The accuracy report of the summary statistics and the least-squares fit,
// then the timings of both.
//
// The report runs each hard case of hard_statistics_data.h and prints, for
// every output, the log relative error (correct significant digits, at most
// 16) against the exact answer for the same double data (GMP rationals), the
// singular flag and the time per fit. A correctly rounded double scores
// 15.65 or more. --report_only skips the timings.

#include "curve_fit.h"
#include "summary_stats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

double PrintFitReport() {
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

double PrintSummaryReport() {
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

void FitPolynomial(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto m = static_cast<std::size_t>(state.range(1));
  std::mt19937 random(1);
  std::uniform_real_distribution<double> unit(0, 10);
  std::normal_distribution<double> noise(0, 1);
  std::vector<double> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = unit(random);
    ys[i] = std::sin(xs[i]) + noise(random);
  }
  const RealArray x = RealArray::FromValues(xs), y = RealArray::FromValues(ys);
  for (auto _ : state) {
    FitOutputs fit(n, m);
    benchmark::DoNotOptimize(fit.Fit(x, y));
  }
}
BENCHMARK(FitPolynomial)->Args({1000, 11})->Args({10000, 6})->Unit(benchmark::kMillisecond);

void SummarizeRow(benchmark::State& state) {
  const auto q = static_cast<std::size_t>(state.range(0));
  std::mt19937 random(2);
  std::normal_distribution<double> value(1e6, 1);
  RealArray data = RealArray::Matrix(1, q);
  for (double& v : data.Values()) v = value(random);
  for (auto _ : state) {
    SummaryOutputs s(1);
    benchmark::DoNotOptimize(s.Summarize(data));
  }
}
BENCHMARK(SummarizeRow)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const double fitWorst = PrintFitReport();
  const double summaryWorst = PrintSummaryReport();
  std::printf("\nLowest LRE over the fits not flagged singular: %.1f; over the summaries: %.1f\n\n",
              fitWorst, summaryWorst);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--report_only") == 0) return 0;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
