#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// Shows the help texts of the windows and the documents they open, by one of
// two routes chosen when the service is built:
// - temporary files (Windows): a text is written as GBK bytes to a fresh file
//   in the temporary directory and the system's text viewer is started on
//   it, without waiting; the files are never removed. A document is opened
//   with its default application.
// - the program's own viewer (elsewhere): the text, or a document's text, is
//   handed to the viewer with the window's name; no file is written.
// Failures (no file written, a missing document) are not reported.
class HelpFiles {
 public:
  using Launcher = std::function<void(const std::filesystem::path&)>;
  using TickCount = std::function<std::uint64_t()>;
  using DocumentOpener = std::function<void(const std::filesystem::path&)>;
  // Shows a UTF-8 text as the help of the named window.
  using Viewer = std::function<void(std::string_view windowName, std::string_view text)>;

  // The temporary-file route.
  HelpFiles(std::filesystem::path temporaryDirectory, TickCount tickCount, Launcher launcher,
            DocumentOpener documentOpener = {});
  // The viewer route.
  explicit HelpFiles(Viewer viewer);

  // Shows the help text (UTF-8 with CR LF line ends) of the named window; the
  // name is the window's caption text ("矩阵运算"). On the file route the
  // text goes as GBK bytes to a new file named by a hexadecimal number and
  // ".tmp"; the number starts at the tick count plus a counter that grows with
  // every request and goes up until the name is free. Returns the file
  // written, or nothing on the viewer route and when no file could be
  // written (then no viewer is started).
  std::optional<std::filesystem::path> ShowHelpText(std::string_view text, std::string_view windowName = {});

  // Shows a text file, such as the program's "帮助/矩阵运算.txt": on the
  // file route it is opened with its default application; on the viewer
  // route its text (UTF-8, or else GBK) is shown as the named window's help.
  // A missing or unreadable file shows nothing.
  void ShowHelpDocument(const std::filesystem::path& document, std::string_view windowName = {});

 private:
  std::optional<std::filesystem::path> WriteHelpFile(std::string_view text);

  std::filesystem::path directory_;
  TickCount tickCount_;
  Launcher launcher_;
  DocumentOpener documentOpener_;
  Viewer viewer_;
  std::uint64_t counter_ = 0;
};

// The text of a document's bytes: UTF-8 as it is (without a byte-order mark),
// anything that is not valid UTF-8 read as GBK.
std::string DocumentText(std::string_view bytes);
