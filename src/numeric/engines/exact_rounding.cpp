#include "exact_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr long kLowestExponent = -1074;  // of the smallest subnormal
constexpr int kMantissaBits = 53;

// The double nearest to (kept + fraction) · 2^exponent, where kept has at
// least two bits more than a double holds and the fraction in [0, 1) is
// nonzero exactly when inexact is set.
double RoundScaled(const mpz_class& scaled, bool inexact, long exponent) {
  const auto bits = static_cast<long>(mpz_sizeinbase(scaled.get_mpz_t(), 2));
  const long dropped = std::max(bits - kMantissaBits, kLowestExponent - exponent);
  if (dropped > bits) return 0;  // below half the smallest subnormal
  mpz_class kept;
  mpz_fdiv_q_2exp(kept.get_mpz_t(), scaled.get_mpz_t(), static_cast<mp_bitcnt_t>(dropped));
  mpz_class rest;
  mpz_fdiv_r_2exp(rest.get_mpz_t(), scaled.get_mpz_t(), static_cast<mp_bitcnt_t>(dropped));
  mpz_class half = 1;
  half <<= static_cast<mp_bitcnt_t>(dropped - 1);
  const int side = cmp(rest, half);
  if (side > 0 || (side == 0 && (inexact || mpz_odd_p(kept.get_mpz_t())))) ++kept;
  const long resultExponent = std::clamp(exponent + dropped, -4000L, 4000L);
  return std::ldexp(kept.get_d(), static_cast<int>(resultExponent));
}

long BitLength(const mpz_class& value) {
  return static_cast<long>(mpz_sizeinbase(value.get_mpz_t(), 2));
}

}  // namespace

double RoundQuotient(const mpz_class& numerator, const mpz_class& denominator, long exponent) {
  const int sign = sgn(numerator);
  if (sign == 0) return 0;
  mpz_class top = abs(numerator), bottom = denominator;
  // Scaled so that the quotient has at least 55 bits.
  const long shift = kMantissaBits + 3 - (BitLength(top) - BitLength(bottom));
  if (shift > 0) top <<= static_cast<mp_bitcnt_t>(shift);
  if (shift < 0) bottom <<= static_cast<mp_bitcnt_t>(-shift);
  mpz_class quotient, remainder;
  mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
  const double magnitude = RoundScaled(quotient, sgn(remainder) != 0, exponent - shift);
  return sign < 0 ? -magnitude : magnitude;
}

double RoundRational(const mpq_class& value) {
  return RoundQuotient(value.get_num(), value.get_den());
}

mpq_class TimesPowerOfTwo(const mpq_class& value, long exponent) {
  mpq_class result;
  if (exponent >= 0)
    mpq_mul_2exp(result.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(exponent));
  else
    mpq_div_2exp(result.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(-exponent));
  return result;
}

double RoundSquareRoot(const mpz_class& numerator, const mpz_class& denominator, long exponent) {
  if (sgn(numerator) <= 0) return sgn(numerator) == 0 ? 0 : std::nan("");
  mpz_class top = numerator, bottom = denominator;
  if (exponent % 2 != 0) {
    top <<= 1;
    --exponent;
  }
  // √(top / bottom · 2^(2·shift)) with at least 56 bits: floor(√v) is
  // floor(√floor(v)), and it is exact only for an integer square.
  long shift = (2 * (kMantissaBits + 3) + 2 - (BitLength(top) - BitLength(bottom)) + 1) / 2;
  if (shift > 0) top <<= static_cast<mp_bitcnt_t>(2 * shift);
  if (shift < 0) bottom <<= static_cast<mp_bitcnt_t>(-2 * shift);
  mpz_class quotient, remainder;
  mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
  mpz_class root, rootRemainder;
  mpz_sqrtrem(root.get_mpz_t(), rootRemainder.get_mpz_t(), quotient.get_mpz_t());
  const bool inexact = sgn(remainder) != 0 || sgn(rootRemainder) != 0;
  return RoundScaled(root, inexact, exponent / 2 - shift);
}

// ---- FixedPointSum ----------------------------------------------------------

namespace {

constexpr int kDigitBits = 32;
constexpr std::uint64_t kDigitMask = 0xffffffffu;
// Additions between carries: each adds less than 2^33 to a cell.
constexpr std::size_t kAdditionsPerCarry = std::size_t{1} << 29;

}  // namespace

FixedPointSum::FixedPointSum(Terms terms)
    : terms_(terms), lowestExponent_(terms == Terms::kValues ? kLowestExponent : 2 * kLowestExponent) {
  // The largest term is below 2^1024 (its square below 2^2048); 64 bits more
  // hold the sum of as many terms as memory can.
  const long highestExponent = terms == Terms::kValues ? 1024 + 64 : 2048 + 64;
  digits_.assign(static_cast<std::size_t>((highestExponent - lowestExponent_) / kDigitBits + 2), 0);
}

void FixedPointSum::Add(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<long>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  if (mantissa == 0) return;
  const long exponent = std::max(biased, 1L) - 1075;  // of the lowest mantissa bit
  if (terms_ == Terms::kValues)
    AddMagnitude(mantissa, exponent, negative);
  else
    AddMagnitude(static_cast<unsigned __int128>(mantissa) * mantissa, 2 * exponent, false);
}

void FixedPointSum::AddMagnitude(unsigned __int128 magnitude, long exponent, bool negative) {
  const auto position = static_cast<std::size_t>(exponent - lowestExponent_);
  std::size_t cell = position / kDigitBits;
  const auto offset = static_cast<unsigned>(position % kDigitBits);
  for (; magnitude != 0; magnitude >>= kDigitBits, ++cell) {
    const std::uint64_t piece = (static_cast<std::uint64_t>(magnitude) & kDigitMask) << offset;
    const auto low = static_cast<std::int64_t>(piece & kDigitMask);
    const auto high = static_cast<std::int64_t>(piece >> kDigitBits);
    digits_[cell] += negative ? -low : low;
    digits_[cell + 1] += negative ? -high : high;
  }
  if (++additionsSinceCarry_ == kAdditionsPerCarry) Carry();
}

// Leaves every cell but the last in [0, 2^32); the last holds the sign.
void FixedPointSum::Carry() {
  std::int64_t carry = 0;
  for (std::size_t i = 0; i + 1 < digits_.size(); ++i) {
    const std::int64_t cell = digits_[i] + carry;
    digits_[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(cell) & kDigitMask);
    carry = cell >> kDigitBits;  // arithmetic: rounds toward −∞
  }
  digits_.back() += carry;
  additionsSinceCarry_ = 0;
}

mpz_class FixedPointSum::Integer() const {
  FixedPointSum normal = *this;
  normal.Carry();
  std::vector<std::uint32_t> words(normal.digits_.size() - 1);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint32_t>(normal.digits_[i]);
  mpz_class result;
  mpz_import(result.get_mpz_t(), words.size(), -1, sizeof(std::uint32_t), 0, 0, words.data());
  mpz_class top = static_cast<long>(normal.digits_.back());
  top <<= static_cast<mp_bitcnt_t>(kDigitBits * words.size());
  return result + top;
}
