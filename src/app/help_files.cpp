/*
 * Shows help text or a help document either in a viewer callback or through files. The constructor
 * used chooses the mode. With a viewer, text goes straight to it, and documents are read and
 * decoded first: a leading byte order mark is dropped, valid UTF-8 is kept, and anything else is
 * converted from GBK. Without a viewer, help text is converted to GBK and written to a newly
 * created file named by a hexadecimal number in the temporary directory, which is then passed to
 * the launcher. A document is passed to the opener only if an opener is set and the path is a
 * regular file.
 */
#include "help_files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "gbk.h"

namespace {

// How many taken names are skipped before giving up.
constexpr int kNameAttempts = 10000;

std::string HexName(std::uint64_t number) {
  char name[32];
  // For example, 255 gives "FF.tmp".
  std::snprintf(name, sizeof name, "%llX.tmp", static_cast<unsigned long long>(number));
  return name;
}

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates).
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Leads 0xC0 and 0xC1 could only encode overlong two-byte forms; they fall to the rejecting
    // branch along with 0xF5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the bytes makes the whole text fail.
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // For example, E2 82 AC decodes to 0x20AC and passes. ED A0 80 decodes to the surrogate 0xD800
    // and fails.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code error;
  // A missing path or a directory yields no content rather than an error.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

std::string DocumentText(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return IsUtf8(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
}

HelpFiles::HelpFiles(std::filesystem::path temporaryDirectory, TickCount tickCount, Launcher launcher,
                     DocumentOpener documentOpener)
    : directory_(std::move(temporaryDirectory)), tickCount_(std::move(tickCount)), launcher_(std::move(launcher)),
      documentOpener_(std::move(documentOpener)) {}

HelpFiles::HelpFiles(Viewer viewer) : viewer_(std::move(viewer)) {}

std::optional<std::filesystem::path> HelpFiles::ShowHelpText(std::string_view text, std::string_view windowName) {
  if (viewer_) {
    viewer_(windowName, text);
    return std::nullopt;
  }
  return WriteHelpFile(text);
}

std::optional<std::filesystem::path> HelpFiles::WriteHelpFile(std::string_view text) {
  const std::string bytes = Utf8ToGbk(text);
  // Adding the incremented counter gives two calls within the same tick different starting names.
  // A taken name moves on to the next number.
  std::uint64_t number = tickCount_() + ++counter_;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++number) {
    const std::filesystem::path path = directory_ / HexName(number);
    // "x": the file is created new, never opened when it already exists.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) {
      // Only an existing name is skipped; any other open failure ends the attempt.
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) return std::nullopt;
    // The launcher is called only after the whole text was written and the file closed without
    // error.
    launcher_(path);
    return path;
  }
  return std::nullopt;
}

void HelpFiles::ShowHelpDocument(const std::filesystem::path& document, std::string_view windowName) {
  if (viewer_) {
    // A document that cannot be read shows nothing, and no error is reported.
    if (const std::optional<std::string> bytes = ReadFile(document)) viewer_(windowName, DocumentText(*bytes));
    return;
  }
  std::error_code error;
  if (documentOpener_ && std::filesystem::is_regular_file(document, error)) documentOpener_(document);
}
