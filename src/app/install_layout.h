#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the program finds its files. It runs in one of two ways:
// - portable: a folder of its own holding the program, 配置.ini and 帮助/;
// - installed: the program in <prefix>/bin, its documents in
//   <prefix>/share/qingwu-calculator, the settings in the user's
//   configuration directory ($XDG_CONFIG_HOME, by default ~/.config).

// The installed data directory, seen from the program's directory.
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& programDirectory);

// The user's directories as the environment gives them; empty when unset.
struct UserDirectories {
  std::string xdgConfigHome;
  std::string home;
};
UserDirectories UserDirectoriesFromEnvironment();

// The directory of 配置.ini: the program's own when it can be written and the
// program is not installed, else qingwu-calculator/ in the user's
// configuration directory. With no configuration directory at all (neither
// variable set) the program's directory is kept.
std::filesystem::path SettingsDirectory(const std::filesystem::path& programDirectory, const UserDirectories& user);

// SettingsDirectory for this process, created (private to the user) when it
// does not exist yet; failures show later as a settings file that cannot be
// written.
std::filesystem::path PrepareSettingsDirectory(const std::filesystem::path& programDirectory);

// A help document by file name ("矩阵运算.txt"): 帮助/ beside the program
// first, then 帮助/ in the installed data directory. Nothing when neither
// holds a file of that name.
std::optional<std::filesystem::path> FindHelpDocument(const std::filesystem::path& programDirectory,
                                                      std::string_view name);
