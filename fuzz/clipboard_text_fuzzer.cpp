// The clipboard readers take any text: a pasted number, when accepted, pastes
// again as itself in its radix; list pieces and block cells never hold a
// separator.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "clipboard_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const int radix : {2, 8, 10, 16}) {
    const std::optional<std::string> number = PastedNumber(text, radix);
    if (number && PastedNumber(*number, radix) != number) std::abort();
  }
  for (const std::string& piece : SplitPastedList(text))
    if (piece.empty() || piece.find_first_of("\r\n\t, ") != std::string::npos) std::abort();
  const PastedBlock block = SplitPastedBlock(text);
  for (const auto& row : block.rows)
    for (const std::string& cell : row)
      if (cell.find_first_of("\r\n\t,") != std::string::npos) std::abort();
  const std::string commas = TabsToCommas(text);
  if (commas.find_first_of("\t\r") != std::string::npos) std::abort();
  IsNumberText(text);
  return 0;
}
