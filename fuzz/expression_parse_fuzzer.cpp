// The expression parser on any bytes: validation, conversion, evaluation and
// a short integration never crash, whatever the length or nesting; a refusal
// names a position inside the text; and the compiled evaluation agrees with
// the token-by-token one, code for code and bit for bit.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "expression_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ExpressionParse parser;
  if (parser.SetExpression(text)) {
    for (double x : {0.0, 0.5, -1.0, 1e300}) {
      double value = 0;
      const std::int32_t code = parser.EvaluateAt(x, value);
      double reference = 0;
      const std::int32_t referenceCode = ExpressionParse::EvaluatePostfix(
          ExpressionParse::ToPostfix(parser.WorkingCopy(), x), reference);
      if (code != referenceCode) std::abort();
      if (code == 0 && std::memcmp(&value, &reference, sizeof value) != 0 &&
          !(std::isnan(value) && std::isnan(reference)))
        std::abort();
    }
  } else {
    const ExpressionParse::Refusal& refusal = parser.LastRefusal();
    if (refusal.position < 1 || refusal.position > size) std::abort();
    if (ExpressionParse::RefusalText(refusal).empty()) std::abort();
  }
  // A tolerance no pass can miss keeps the integration to its fewest passes.
  double result = 0;
  ExpressionParse().Integrate(text, 1, 0, 1e308, result);
  return 0;
}
