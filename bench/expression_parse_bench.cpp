// Evaluation rate of a converted expression beside two yardsticks, the same
// expression in muparser (when it is installed) and written as compiled C++;
// and the cost of one Romberg integration, the other load of the expression
// panel. expression_table.py turns the timings into the table of ratios.
#include "expression_parse.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#ifdef QINGWU_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Sample points spread over [0.5, 1.5), where every row is defined.
constexpr std::size_t kPoints = 1024;

std::array<double, kPoints> SamplePoints() {
  std::array<double, kPoints> points{};
  for (std::size_t i = 0; i < kPoints; ++i) points[i] = 0.5 + static_cast<double>(i) / kPoints;
  return points;
}

const std::array<double, kPoints> kSamplePoints = SamplePoints();

// One timed evaluation per iteration, the point changing every time.
template <typename Evaluate>
void TimeEvaluations(benchmark::State& state, Evaluate evaluate) {
  std::size_t i = 0;
  for (auto _ : state) {
    double value = evaluate(kSamplePoints[i]);
    benchmark::DoNotOptimize(value);
    i = (i + 1) % kPoints;
  }
}

// Our evaluator, checked against the compiled form at one point first.
template <typename Compiled>
void Ours(benchmark::State& state, const char* text, Compiled compiled) {
  ExpressionParse parser;
  double check = 0;
  if (!parser.SetExpression(text) || parser.EvaluateAt(0.75, check) != 0 ||
      check != compiled(0.75)) {
    state.SkipWithError("our value differs from the compiled one");
    return;
  }
  TimeEvaluations(state, [&parser](double x) {
    double value = 0;
    parser.EvaluateAt(x, value);
    return value;
  });
}

#ifdef QINGWU_HAVE_MUPARSER
template <typename Compiled>
void Muparser(benchmark::State& state, const char* ourText, Compiled compiled) {
  // muparser's "log" is the natural logarithm; ours is the common one.
  std::string text = ourText;
  for (std::size_t at = text.find("log("); at != std::string::npos; at = text.find("log(", at + 6))
    text.replace(at, 4, "log10(");
  double variable = 0.75;
  mu::Parser parser;
  parser.DefineVar("x", &variable);
  parser.SetExpr(text);
  // A difference in the last bits is muparser's own order of operations; a
  // larger one would mean the text means something else there.
  if (std::fabs(parser.Eval() - compiled(0.75)) > 1e-12 * std::fabs(compiled(0.75))) {
    state.SkipWithError("muparser reads the text otherwise");
    return;
  }
  TimeEvaluations(state, [&](double x) {
    variable = x;
    return parser.Eval();
  });
}
#endif

template <typename Compiled>
void CompiledCpp(benchmark::State& state, const char*, Compiled compiled) {
  TimeEvaluations(state, compiled);
}

template <typename Compiled>
void RegisterRow(const char* name, const char* text, Compiled compiled) {
  const std::string row = std::string("Evaluate/") + name;
  benchmark::RegisterBenchmark((row + "/ours").c_str(), Ours<Compiled>, text, compiled);
#ifdef QINGWU_HAVE_MUPARSER
  benchmark::RegisterBenchmark((row + "/muparser").c_str(), Muparser<Compiled>, text, compiled);
#endif
  benchmark::RegisterBenchmark((row + "/compiled").c_str(), CompiledCpp<Compiled>, text,
                               compiled);
}

void RegisterRows() {
  RegisterRow("mixed_functions", "3*exp(x)*tan(x)/(8+log(x))", [](double x) {
    return 3 * std::exp(x) * std::tan(x) / (8 + std::log10(x));
  });
  RegisterRow("quadratic", "x*x+2*x+1", [](double x) { return x * x + 2 * x + 1; });
  RegisterRow("sine_sum",
              "sin(x)+sin(2*x)+sin(3*x)+sin(4*x)+sin(5*x)+sin(6*x)+sin(7*x)+sin(8*x)+sin(9*x)+"
              "sin(10*x)",
              [](double x) {
                return std::sin(x) + std::sin(2 * x) + std::sin(3 * x) + std::sin(4 * x) +
                       std::sin(5 * x) + std::sin(6 * x) + std::sin(7 * x) + std::sin(8 * x) +
                       std::sin(9 * x) + std::sin(10 * x);
              });
  RegisterRow("exponential_series", "1+x+x*x/2+x*x*x/6+x*x*x*x/24+x*x*x*x*x/120", [](double x) {
    return 1 + x + x * x / 2 + x * x * x / 6 + x * x * x * x / 24 + x * x * x * x * x / 120;
  });
}

void IntegrateSinExp(benchmark::State& state) {
  double result = 0;
  int passes = 0;
  for (auto _ : state) {
    ExpressionParse parser;
    if (!parser.Integrate("sin(x)*exp(x)", 10, 0, 1e-10, result)) {
      state.SkipWithError("integration failed");
      return;
    }
    passes = parser.Passes();
    benchmark::DoNotOptimize(result);
  }
  state.counters["passes"] = passes;
}
BENCHMARK(IntegrateSinExp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RegisterRows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
