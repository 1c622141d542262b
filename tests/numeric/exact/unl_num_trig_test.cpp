/*
 * Tests the degree-based Sin, Cos, Tan, Cot and Pi of UnlNum against listed digits and against an
 * independent GMP rational model. TrigModel reduces an angle modulo 360, folds it to a quadrant
 * and a reduced angle between 0 and 90, and builds every value from a Taylor series of the sine,
 * caching the sums by angle and precision. Sin and Cos round that sum half up to n + 2 digits,
 * while Tan and Cot truncate a quotient of two sums to n digits. Further tests compare against a
 * precision-80 truth wherever the result is clear of a rounding boundary, and check that guarded
 * passes fall back to the same digits.
 */
#include "unl_num.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "case_name.h"
#include "exact_decimal_model.h"

namespace {

UnlNum Number(std::string_view text) {
  UnlNum value;
  EXPECT_TRUE(value.SetText(text)) << "not a number text: " << text;
  return value;
}

// Builds an integer angle through SetValue, so its scale is 0.
UnlNum Whole(std::int32_t value) {
  UnlNum number;
  number.SetValue(value);
  return number;
}

enum class Function { Sin, Cos, Tan, Cot };

// Maps the enum to the matching UnlNum call. The final default is reached only for a value outside
// the four.
UnlNum Apply(Function function, const UnlNum& angle, std::int32_t n) {
  switch (function) {
    case Function::Sin:
      return UnlNum::Sin(angle, n);
    case Function::Cos:
      return UnlNum::Cos(angle, n);
    case Function::Tan:
      return UnlNum::Tan(angle, n);
    case Function::Cot:
      return UnlNum::Cot(angle, n);
  }
  return UnlNum();
}

// ---- Listed results -------------------------------------------------------------

struct TrigCase {
  const char* name;
  Function function;
  const char* angle;
  // The precision argument; a negative value gives 0 for every function.
  std::int32_t n;
  const char* text;
};

class TrigResults : public testing::TestWithParam<TrigCase> {};

TEST_P(TrigResults, GiveTheListedDigits) {
  const TrigCase& row = GetParam();
  // Only the text is compared here; scales are covered by the model tests.
  EXPECT_EQ(Apply(row.function, Number(row.angle), row.n).GetText(), row.text);
}

// Pole rows expect 0 rather than an error: tan at 90 and 270, and cot at 0, 180 and 360. Exact
// points such as 90 and 30 give 1 and 0.5 with no trailing digits. Negated angles flip the sign of
// sine and keep the cosine. The huge angle 10^30 + 110 reduces to 280 + 110 = 390, that is 30
// degrees, giving 0.5.
INSTANTIATE_TEST_SUITE_P(
    Listed, TrigResults,
    testing::Values(
        TrigCase{"sin_0", Function::Sin, "0", 10, "0"},
        TrigCase{"sin_180", Function::Sin, "180", 10, "0"},
        TrigCase{"sin_360", Function::Sin, "360", 10, "0"},
        TrigCase{"sin_minus_180", Function::Sin, "-180", 10, "0"},
        TrigCase{"sin_90", Function::Sin, "90", 10, "1"},
        TrigCase{"sin_270", Function::Sin, "270", 10, "-1"},
        TrigCase{"sin_minus_90", Function::Sin, "-90", 10, "-1"},
        TrigCase{"sin_30", Function::Sin, "30", 10, "0.5"},
        TrigCase{"sin_30_point_7", Function::Sin, "30.7", 10, "0.510542917912"},
        TrigCase{"sin_minus_30", Function::Sin, "-30", 10, "-0.5"},
        TrigCase{"sin_minus_30_point_7", Function::Sin, "-30.7", 10, "-0.510542917912"},
        TrigCase{"cos_30", Function::Cos, "30", 10, "0.866025403784"},
        TrigCase{"cos_minus_30", Function::Cos, "-30", 10, "0.866025403784"},
        TrigCase{"cos_0", Function::Cos, "0", 10, "1"},
        TrigCase{"cos_360", Function::Cos, "360", 10, "1"},
        TrigCase{"cos_90", Function::Cos, "90", 10, "0"},
        TrigCase{"cos_270", Function::Cos, "270", 10, "0"},
        TrigCase{"cos_180", Function::Cos, "180", 10, "-1"},
        TrigCase{"tan_45", Function::Tan, "45", 10, "1"},
        TrigCase{"cot_45", Function::Cot, "45", 10, "1"},
        TrigCase{"tan_30", Function::Tan, "30", 10, "0.5773502691"},
        TrigCase{"tan_90_pole", Function::Tan, "90", 10, "0"},
        TrigCase{"tan_270_pole", Function::Tan, "270", 10, "0"},
        TrigCase{"cot_0_pole", Function::Cot, "0", 10, "0"},
        TrigCase{"cot_180_pole", Function::Cot, "180", 10, "0"},
        TrigCase{"cot_360_pole", Function::Cot, "360", 10, "0"},
        TrigCase{"sin_89", Function::Sin, "89", 10, "0.999847695156"},
        TrigCase{"cos_89", Function::Cos, "89", 10, "0.017452406437"},
        TrigCase{"sin_60_n5", Function::Sin, "60", 5, "0.8660254"},
        // Summing until the terms fall below 10^-(n+12) (not n terms):
        TrigCase{"sin_60_n3", Function::Sin, "60", 3, "0.86603"},
        TrigCase{"cos_1_n3_below_one", Function::Cos, "1", 3, "0.99985"},
        TrigCase{"sin_89_n3_below_one", Function::Sin, "89", 3, "0.99985"},
        TrigCase{"sin_60_n0", Function::Sin, "60", 0, "0.87"},
        TrigCase{"sin_1_n1", Function::Sin, "1", 1, "0.017"},
        // Tangents are true quotients truncated to n digits:
        TrigCase{"tan_89_n5", Function::Tan, "89", 5, "57.28996"},
        TrigCase{"tan_89_n3", Function::Tan, "89", 3, "57.289"},
        TrigCase{"tan_89_n1", Function::Tan, "89", 1, "57.2"},
        TrigCase{"tan_89_n0", Function::Tan, "89", 0, "57"},
        TrigCase{"cot_1_n3", Function::Cot, "1", 3, "57.289"},
        TrigCase{"cot_89_n10", Function::Cot, "89", 10, "0.0174550649"},
        // pi carried to n + 20 digits:
        TrigCase{"sin_30_n38", Function::Sin, "30", 38, "0.5"},
        TrigCase{"tan_30_n38", Function::Tan, "30", 38, "0.57735026918962576450914878050195745564"},
        TrigCase{"cos_45_n50", Function::Cos, "45", 50,
                 "0.707106781186547524400844362104849039284835937688474"},
        // 10^30 is 280 modulo 360.
        TrigCase{"sin_huge_angle", Function::Sin, "1000000000000000000000000000110", 10, "0.5"},
        TrigCase{"cos_huge_negative_angle", Function::Cos, "-1000000000000000000000000000110.9", 10,
                 "0.858064905724"},
        // Fractional degrees count with all their digits:
        TrigCase{"sin_30_point_5_n3", Function::Sin, "30.5", 3, "0.50754"},
        TrigCase{"sin_30_point_5", Function::Sin, "30.5", 10, "0.507538362961"},
        TrigCase{"sin_minus_30_point_5", Function::Sin, "-30.5", 10, "-0.507538362961"},
        TrigCase{"cos_59_point_5", Function::Cos, "59.5", 10, "0.507538362961"},
        TrigCase{"sin_360_point_25", Function::Sin, "360.25", 10, "0.004363309285"},
        TrigCase{"tan_30_point_5", Function::Tan, "30.5", 10, "0.5890450164"},
        TrigCase{"tan_45_point_5_n5", Function::Tan, "45.5", 5, "1.0176"},
        TrigCase{"tan_90_point_5_is_a_number", Function::Tan, "90.5", 3, "-114.588"},
        TrigCase{"tan_89_point_9", Function::Tan, "89.9", 6, "572.957213"},
        TrigCase{"tan_89_point_99", Function::Tan, "89.99", 4, "5729.5778"},
        TrigCase{"cot_0_point_5", Function::Cot, "0.5", 3, "114.588"},
        TrigCase{"cot_179_point_5", Function::Cot, "179.5", 3, "-114.588"},
        TrigCase{"cot_1_point_5", Function::Cot, "1.5", 10, "38.188459297"},
        TrigCase{"whole_angle_with_fraction_zeros", Function::Sin, "30.000", 10, "0.5"},
        TrigCase{"negative_precision", Function::Sin, "30", -1, "0"},
        TrigCase{"negative_precision_cos", Function::Cos, "0", -1, "0"},
        TrigCase{"negative_precision_tan", Function::Tan, "45", -1, "0"},
        TrigCase{"negative_precision_cot", Function::Cot, "45", -1, "0"}),
    kCaseName);

// Results rounded to n + 2 digits take the scale of that many fraction digits, so 12 digits give
// 18, 40 give 45 and 9 give 9. The exact results 1 and 0 have scale 0, and sin -180 must not come
// out as a negative zero.
TEST(TrigScales, SeriesValuesAreRoundedToNPlusTwoDigits) {
  EXPECT_EQ(UnlNum::Sin(Whole(30), 10).Scale(), 18);
  EXPECT_EQ(UnlNum::Sin(Whole(30), 38).Scale(), 45);
  EXPECT_EQ(UnlNum::Cos(Whole(60), 7).Scale(), 9);
  EXPECT_EQ(UnlNum::Sin(Whole(90), 10).Scale(), 0);
  EXPECT_EQ(UnlNum::Sin(Whole(180), 10).Scale(), 0);
  EXPECT_FALSE(UnlNum::Sin(Whole(-180), 10).IsNegative());
}

// ---- An independent model of the definition ------------------------------------

// floor(pi × 10^digits) by Euler's pi/4 = arctan(1/2) + arctan(1/3), summed in
// fixed point with thirty guard digits.
mpz_class ModelPiDigits(std::int64_t digits) {
  // Works in units of 10^-(digits+30). The 30 extra digits absorb the truncation of every integer
  // division before the final division drops them.
  const std::int64_t working = digits + 30;
  const mpz_class one = ModelPowerOfTen(working);
  // Computes arctan(1/x) as 1/x - 1/(3x^3) + 1/(5x^5) - … . Here power holds one/x^k and each term
  // is power/k. The loop ends once power truncates to 0, after which every further term would be 0
  // too.
  const auto arctanOfReciprocal = [&](unsigned long x) {
    mpz_class power = one / x, sum = power, term;
    for (unsigned long k = 3; power != 0; k += 2) {
      power /= x * x;
      term = power / k;
      if (k % 4 == 3)
        sum -= term;
      else
        sum += term;
    }
    return sum;
  };
  // Four times the two arctangents is pi in working units. Dividing by 10^30 truncates the guard
  // digits away.
  mpz_class pi = 4 * (arctanOfReciprocal(2) + arctanOfReciprocal(3));
  pi /= ModelPowerOfTen(30);
  return pi;
}

ModelNum ModelPi(std::int64_t digits) {
  // The value floor(pi·10^d)/10^d in lowest terms, with the scale ModelGroupsScale gives for d
  // digits; UnlNum::Pi must match both.
  mpq_class value(ModelPiDigits(digits), ModelPowerOfTen(digits));
  value.canonicalize();
  return ModelNum{value, ModelGroupsScale(digits)};
}

ModelNum ModelWhole(long value) { return ModelNum{mpq_class(value), 0}; }

// A rational in lowest terms is whole exactly when its denominator is 1.
bool ModelIsWhole(const mpq_class& value) { return value.get_den() == 1; }

// The series sum S(t) for 0 < t < 90 degrees (with the nudge for whole
// multiples of 9), before rounding, at precision n.
ModelNum ModelSeriesSum(const mpq_class& degrees, std::int32_t n, bool nudge) {
  ModelNum t = ModelCanonical(degrees);
  // The nudge adds 10^-(n+11) to whole multiples of 9. For n = 3 the added text has 13 zeros after
  // the point and then a 1, which is 10^-14.
  if (nudge && ModelIsWhole(degrees) && mpz_class(degrees.get_num() % 9) == 0)
    t = ModelAdd(t, ModelFromText("0." + std::string(static_cast<std::size_t>(n) + 10, '0') + "1"));
  // Pi is carried to the group scale of n + 20 digits, and x = t·pi/180 is the angle in radians,
  // divided at precision n.
  const ModelNum pi = ModelPi(ModelGroupsScale(n + 20));
  const ModelNum x = ModelDiv(ModelMul(t, pi), ModelWhole(180), n);
  // The first term whose magnitude falls below 10^-(n+12) ends the sum and is not added.
  const mpq_class threshold(1, ModelPowerOfTen(n + 12));
  ModelNum sum = x, power = x;
  mpz_class factorial = 1;
  // k runs 3, 5, 7 and so on. Two multiplications by x turn power into x^k, and the factor (k-1)k
  // turns factorial into k!: 6 at k = 3 and 120 at k = 5. Terms at k = 3, 7, … are subtracted and
  // those at 5, 9, … are added.
  for (long k = 3;; k += 2) {
    power = ModelMul(ModelMul(power, x), x);
    factorial *= (k - 1) * k;
    const ModelNum term = ModelDiv(power, ModelNum{mpq_class(factorial), 0}, n);
    if (abs(term.value) < threshold) break;
    sum = k % 4 == 3 ? ModelSub(sum, term) : ModelAdd(sum, term);
  }
  return sum;
}

ModelNum ModelSeriesSum(int p, std::int32_t n, bool nudge) { return ModelSeriesSum(mpq_class(p), n, nudge); }

// Mirrors the definition that the tests check UnlNum against. One instance is kept per test, so
// sums computed for one angle serve every other angle that folds onto the same reduced angle.
class TrigModel {
 public:
  // Always uses the nudge. A cache hit returns the stored value without summing again.
  ModelNum SeriesSum(const mpq_class& degrees, std::int32_t n) {
    const auto key = std::make_pair(degrees.get_str(), n);
    auto found = sums_.find(key);
    if (found != sums_.end()) return found->second;
    const ModelNum value = ModelSeriesSum(degrees, n, true);
    sums_.emplace(key, value);
    return value;
  }

  // The reduced angles 0 and 90 are exact and give 0 and 1. Every other angle rounds the nudged
  // sum half up to n + 2 digits.
  ModelNum SineOfReduced(const mpq_class& p, std::int32_t n) {
    if (p == 0) return ModelNum{};
    if (p == 90) return ModelWhole(1);
    return ModelRoundHalfUp(SeriesSum(p, n), n + 2);
  }
  ModelNum SineOfReduced(int p, std::int32_t n) { return SineOfReduced(mpq_class(p), n); }

  // The tangent of 0 ≤ p ≤ 90: 0 at 0 and at the pole 90, otherwise the
  // truncated quotient of the unrounded sums at p and 90 - p.
  ModelNum TangentOfReduced(const mpq_class& p, std::int32_t n) {
    if (p == 0 || p == 90) return ModelNum{};
    // The cosine of p is taken as the sine sum at 90 - p, and neither sum is rounded before the
    // division.
    return ModelQuotientTruncatedTo(SeriesSum(p, n).value, SeriesSum(90 - p, n).value, n);
  }

  ModelNum Evaluate(Function function, const mpq_class& angle, std::int32_t n) {
    // A negative precision yields zero for all four functions, before any reduction.
    if (n < 0) return ModelNum{};
    const mpq_class magnitude = abs(angle);
    mpz_class turns;
    // Computes turns = floor(|angle| / 360) as num / (den·360), so fractional angles reduce
    // exactly and r lies in [0, 360).
    mpz_fdiv_q(turns.get_mpz_t(), magnitude.get_num_mpz_t(), mpz_class(magnitude.get_den() * 360).get_mpz_t());
    const mpq_class r = magnitude - mpq_class(turns * 360);
    // Each quadrant includes its upper end: r = 90 gives q 0 with p 90, and r = 180 gives q 1 with
    // p 90. So sin 180 becomes SineOfReduced(0) = 0, and cos 180 becomes -SineOfReduced(90) = -1.
    const int q = r <= 90 ? 0 : r <= 180 ? 1 : r <= 270 ? 2 : 3;
    const mpq_class p = r - 90 * q;
    const auto negate = [](ModelNum v) { return ModelSub(ModelNum{}, v); };
    ModelNum value;
    switch (function) {
      case Function::Sin:
        value = SineOfReduced(q % 2 == 1 ? 90 - p : p, n);
        if (q >= 2) value = negate(value);
        break;
      case Function::Cos:
        value = SineOfReduced(q % 2 == 0 ? 90 - p : p, n);
        if (q == 1 || q == 2) value = negate(value);
        // The cosine returns before the final sign step because it is even in the angle.
        return value;
      case Function::Tan:
        value = q % 2 == 0 ? TangentOfReduced(p, n) : negate(TangentOfReduced(90 - p, n));
        break;
      case Function::Cot:
        value = q % 2 == 0 ? TangentOfReduced(90 - p, n) : negate(TangentOfReduced(p, n));
        break;
    }
    // Sine, tangent and cotangent are odd, so a negative angle negates the result for its
    // magnitude. An mpq value has no negative zero, so negating 0 stays 0.
    if (angle < 0) value = negate(value);
    return value;
  }
  ModelNum Evaluate(Function function, long degrees, std::int32_t n) {
    return Evaluate(function, mpq_class(degrees), n);
  }

 private:
  // The cache of nudged sums, keyed by the angle's text and n. It grows for the lifetime of the
  // model.
  std::map<std::pair<std::string, std::int32_t>, ModelNum> sums_;
};

// Compares the value parsed from the text and the scale, not the exact spelling of the text.
void ExpectSame(const UnlNum& actual, const ModelNum& expected, const std::string& what) {
  ASSERT_EQ(ModelValueOfText(actual.GetText()), expected.value)
      << what << " wrote " << actual.GetText();
  ASSERT_EQ(actual.Scale(), expected.scale) << what;
}

TEST(TrigModelCheck, PiAgreesWithAnIndependentSeries) {
  // The precisions include 0 and 1, the multiples of nine 18, 72 and 315 with 314 and 316 on
  // either side, and 1000.
  for (std::int64_t digits : {0, 1, 14, 18, 72, 314, 315, 316, 400, 1000}) {
    const UnlNum pi = UnlNum::Pi(digits);
    const ModelNum expected = ModelPi(digits);
    ExpectSame(pi, expected, "pi to " + std::to_string(digits) + " digits");
  }
}

// Every whole angle from -360 to 720 degrees and every precision from 0 to 50,
// for all four functions: digits and scale as the model defines them.
TEST(TrigModelCheck, EveryWholeAngleAndPrecisionAgreesWithTheModel) {
  // 1081 angles × 51 precisions × 4 functions make 220,524 comparisons. The single model instance
  // lets cached sums serve every angle that reduces to the same p.
  TrigModel model;
  for (std::int32_t n = 0; n <= 50; ++n) {
    for (std::int32_t degrees = -360; degrees <= 720; ++degrees) {
      const UnlNum angle = Whole(degrees);
      for (Function function : {Function::Sin, Function::Cos, Function::Tan, Function::Cot}) {
        const std::string what = "function " + std::to_string(static_cast<int>(function)) + " of " +
                                 std::to_string(degrees) + " n=" + std::to_string(n);
        ExpectSame(Apply(function, angle, n), model.Evaluate(function, degrees, n), what);
      }
    }
  }
}

// The fallback to the exact sum gives the same digits as the guarded first
// pass: with few guard digits nearly every rounding is left open.
TEST(TrigModelCheck, FewGuardDigitsFallBackToTheSameDigits) {
  TrigModel model;
  for (std::int32_t n : {0, 1, 2, 3, 7, 10, 23, 38, 50}) {
    for (int p = 1; p < 90; ++p) {
      const ModelNum expected = model.SineOfReduced(p, n);
      // Each guard from 0 to 4, for every whole p from 1 to 89, must reproduce the model's rounded
      // sine.
      for (std::int32_t guard : {0, 1, 2, 4}) {
        ExpectSame(SineSeriesForTest(p, n, guard), expected,
                   "p=" + std::to_string(p) + " n=" + std::to_string(n) +
                       " guard=" + std::to_string(guard));
      }
    }
  }
}

// Where the true value is not within 10^-(n+9) of a rounding boundary, Sin and
// Cos give the correctly rounded sine and cosine to n + 2 digits, for every
// whole angle 1 … 89 and every precision 0 … 50. The true sine comes from the
// model's series at precision 80 (within 10^-90), without the nudge.
TEST(TrigModelCheck, SineAndCosineAreCorrectlyRoundedWhereTheDigitsLeaveNoDoubt) {
  std::map<int, mpq_class> truth;
  // The truth is computed once per angle, without the nudge, at precision 80.
  for (int p = 1; p < 90; ++p) truth[p] = ModelSeriesSum(p, 80, false).value;
  int decided = 0;
  for (std::int32_t n = 0; n <= 50; ++n) {
    // The unit is 10^(n+2), so shifted holds the sine measured in units of the last kept digit.
    const mpq_class unit(ModelPowerOfTen(n + 2));
    for (int p = 1; p < 90; ++p) {
      const mpq_class shifted = truth[p] * unit;
      mpz_class floor;
      mpz_fdiv_q(floor.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
      const mpq_class fraction = shifted - mpq_class(floor);
      // A fractional part within 10^-7 of one half, that is within 10^-(n+9) of the boundary, is
      // skipped as undecided.
      if (abs(fraction - mpq_class(1, 2)) < mpq_class(1, ModelPowerOfTen(7))) continue;
      ++decided;
      // Rounds half up on the decided cases: above one half gives floor + 1, below gives floor.
      mpq_class expected(fraction > mpq_class(1, 2) ? mpz_class(floor + 1) : floor,
                         ModelPowerOfTen(n + 2));
      expected.canonicalize();
      const UnlNum sine = UnlNum::Sin(Whole(p), n);
      ASSERT_EQ(ModelValueOfText(sine.GetText()), expected)
          << "sin " << p << " n=" << n << " wrote " << sine.GetText();
      // cos(90 - p) equals sin p, so the same expected digits apply to the cosine.
      const UnlNum cosine = UnlNum::Cos(Whole(90 - p), n);
      ASSERT_EQ(ModelValueOfText(cosine.GetText()), expected)
          << "cos " << 90 - p << " n=" << n << " wrote " << cosine.GetText();
    }
  }
  // There are 51 × 89 = 4539 cases, and more than 4400 must be decided, so the skip cannot empty
  // the test.
  EXPECT_GT(decided, 4400);
}

// Fractional angles in every quadrant, near the poles and with many digits,
// for all four functions at several precisions: digits and scale as the
// model defines them.
TEST(TrigModelCheck, FractionalAnglesAgreeWithTheModel) {
  TrigModel model;
  // The angles lie on both sides of every pole and just past whole turns, and include tiny and
  // negative angles and a 22-digit angle that needs exact reduction.
  const char* angles[] = {"0.5",   "1.5",     "30.5",    "45.5",    "89.5",     "89.9",  "89.99",
                          "90.5",  "134.25",  "179.999", "180.001", "270.5",    "359.75", "-30.5",
                          "-0.001", "0.000001", "12.345678901", "-1000000000000000000000.125"};
  for (std::int32_t n : {0, 1, 3, 5, 10, 20, 38, 50}) {
    for (const char* angle : angles) {
      for (Function function : {Function::Sin, Function::Cos, Function::Tan, Function::Cot}) {
        const std::string what = "function " + std::to_string(static_cast<int>(function)) + " of " + angle +
                                 " n=" + std::to_string(n);
        ExpectSame(Apply(function, Number(angle), n), model.Evaluate(function, ModelValueOfText(angle), n), what);
      }
    }
  }
}

// Near their poles Tan and Cot are the true tangent and cotangent truncated to
// n digits wherever the true value is not within 10^-(n+8) of a truncation
// boundary. The truth is the quotient of the model's sums at precision 80.
TEST(TrigModelCheck, TangentsNearPolesAreTrueQuotientsTruncated) {
  // Angles close to 90, 0, 180 and 270, where tan or cot grows large.
  const char* angles[] = {"89", "89.9", "89.99", "89.999", "0.1", "0.01", "1", "90.1", "179.9", "269.99"};
  int decided = 0;
  for (const char* angle : angles) {
    const mpq_class degrees = ModelValueOfText(angle);
    mpq_class p = degrees;
    while (p > 90) p -= 90;
    const mpq_class sine = ModelSeriesSum(p, 80, false).value;
    const mpq_class cosine = ModelSeriesSum(90 - p, 80, false).value;
    // tan of the angle: tan p in quadrants 0 and 2, -cot p in 1 and 3.
    mpz_class quarterTurns;
    // quarterTurns = floor(angle / 90) selects the formula. For example, 90.1 gives 1, so its
    // tangent is -cot 0.1.
    mpz_fdiv_q(quarterTurns.get_mpz_t(), degrees.get_num_mpz_t(), mpz_class(degrees.get_den() * 90).get_mpz_t());
    const bool odd = mpz_class(quarterTurns % 2) != 0;
    const mpq_class tangent = odd ? mpq_class(-cosine / sine) : mpq_class(sine / cosine);
    for (std::int32_t n = 0; n <= 20; ++n) {
      for (bool cotangent : {false, true}) {
        const mpq_class truth = cotangent ? mpq_class(1 / tangent) : tangent;
        const mpq_class shifted = abs(truth) * mpq_class(ModelPowerOfTen(n));
        mpz_class floor;
        mpz_fdiv_q(floor.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
        // Only values just above a truncation boundary are skipped: those whose fractional part,
        // in units of the last digit, is below 10^-8, that is within 10^-(n+8).
        if (shifted - mpq_class(floor) < mpq_class(1, ModelPowerOfTen(8))) continue;
        ++decided;
        // Truncates toward zero by flooring the magnitude and then restoring the sign.
        mpq_class expected(floor, ModelPowerOfTen(n));
        expected.canonicalize();
        if (truth < 0) expected = -expected;
        const UnlNum actual = Apply(cotangent ? Function::Cot : Function::Tan, Number(angle), n);
        ASSERT_EQ(ModelValueOfText(actual.GetText()), expected)
            << (cotangent ? "cot " : "tan ") << angle << " n=" << n << " wrote " << actual.GetText();
      }
    }
  }
  // 10 angles × 21 precisions × 2 functions give 420 cases, and more than 400 must be decided.
  EXPECT_GT(decided, 400);
}

// The exact fallback of the quotient gives the same digits as the guarded
// pass: with few guard digits nearly every truncation is left open.
TEST(TrigModelCheck, QuotientWithFewGuardDigitsFallsBackToTheSameDigits) {
  TrigModel model;
  const std::pair<const char*, const char*> pairs[] = {{"1", "89"}, {"89", "1"}, {"30.5", "59.5"},
                                                      {"89.99", "0.01"}, {"44.5", "45.5"}, {"9", "81"}};
  for (std::int32_t n : {0, 1, 5, 10, 23}) {
    for (const auto& [numerator, denominator] : pairs) {
      // The expected value truncates to n digits the quotient of the model's nudged sums for the
      // two angles.
      const ModelNum expected = ModelQuotientTruncatedTo(model.SeriesSum(ModelValueOfText(numerator), n).value,
                                                       model.SeriesSum(ModelValueOfText(denominator), n).value, n);
      for (std::int32_t guard : {0, 1, 2}) {
        // Each guard from 0 to 2 must arrive at the same digits and scale as the model.
        ExpectSame(SeriesQuotientForTest(Number(numerator), Number(denominator), n, guard), expected,
                   std::string(numerator) + "/" + denominator + " n=" + std::to_string(n) +
                       " guard=" + std::to_string(guard));
      }
    }
  }
}

}  // namespace
