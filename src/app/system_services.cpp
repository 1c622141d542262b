/*
 * Builds the help service for the running platform. On Windows it uses the temporary-file route
 * with Notepad and the default document opener; elsewhere it uses the program's own help window.
 */
#include "system_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <chrono>

#include "help_window.h"

HelpFiles SystemHelpFiles() {
#ifdef Q_OS_WIN
  const auto tickCount = [] {
    // Milliseconds of the steady clock, which seed the hexadecimal names of the temporary help
    // files.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  };
  const auto openInNotepad = [](const std::filesystem::path& path) {
    // The process is started detached, so showing help never waits for Notepad.
    QProcess::startDetached("notepad.exe", {QString::fromStdWString(path.wstring())});
  };
  const auto openDocument = [](const std::filesystem::path& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdWString(path.wstring())));
  };
  return HelpFiles(QDir::tempPath().toStdWString(), tickCount, openInNotepad, openDocument);
#else
  // ShowInHelpWindow serves as the viewer, so no file is written.
  return HelpFiles(ShowInHelpWindow);
#endif
}
