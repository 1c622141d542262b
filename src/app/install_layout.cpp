/*
 * Decides where the settings file and the help documents live. A portable folder is told apart
 * from an installed layout by whether the installed data directory exists beside the program.
 * SettingsDirectory depends only on its arguments; PrepareSettingsDirectory supplies the real
 * environment and creates the chosen directory.
 */
#include "install_layout.h"

#include <cstdlib>
#include <system_error>

#include "ini_file.h"
#include "platform_files.h"

namespace {

constexpr const char* kApplicationName = "qingwu-calculator";
constexpr const char* kHelpFolder = "帮助";

// An unset variable gives the empty text, which SettingsDirectory treats as "not set".
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The error_code form turns a missing or unreadable path into false instead of an exception.
bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path InstalledDataDirectory(const std::filesystem::path& programDirectory) {
  // The join is normalized lexically, without touching the file system.
  return (programDirectory / QINGWU_DATA_FROM_PROGRAM).lexically_normal();
}

UserDirectories UserDirectoriesFromEnvironment() {
  return {Environment("XDG_CONFIG_HOME"), Environment("HOME")};
}

std::filesystem::path SettingsDirectory(const std::filesystem::path& programDirectory, const UserDirectories& user) {
  const bool installed = IsDirectory(InstalledDataDirectory(programDirectory));
  // When the installed data directory exists, a writable program directory is still passed over.
  if (!installed && DirectoryIsWritable(programDirectory)) return programDirectory;
  // A relative $XDG_CONFIG_HOME is invalid and ignored, as the desktop's rules say.
  const std::filesystem::path xdgConfigHome(user.xdgConfigHome);
  // For example, XDG_CONFIG_HOME=/home/u/.cfg gives /home/u/.cfg/qingwu-calculator. A relative
  // value falls through to HOME.
  if (xdgConfigHome.is_absolute()) return xdgConfigHome / kApplicationName;
  if (!user.home.empty()) return std::filesystem::path(user.home) / ".config" / kApplicationName;
  return programDirectory;
}

std::filesystem::path PrepareSettingsDirectory(const std::filesystem::path& programDirectory) {
  const std::filesystem::path directory = SettingsDirectory(programDirectory, UserDirectoriesFromEnvironment());
  // The program's own directory is never created here, and a failed creation is ignored.
  if (directory != programDirectory) CreatePrivateDirectories(directory);
  return directory;
}

std::optional<std::filesystem::path> FindHelpDocument(const std::filesystem::path& programDirectory,
                                                      std::string_view name) {
  // Portable 帮助/ is checked before the installed one, so a copy beside the program wins.
  for (const std::filesystem::path& directory : {programDirectory, InstalledDataDirectory(programDirectory)}) {
    const std::filesystem::path path = directory / kHelpFolder / name;
    if (FileExistsAndIsNotDirectory(path)) return path;
  }
  return std::nullopt;
}
