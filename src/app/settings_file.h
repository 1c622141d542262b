#pragma once

#include <filesystem>
#include <string>

#include "ini_file.h"
#include "settings.h"

// The settings file "配置.ini" in the settings directory (the program's own
// or the user's, see install_layout.h): section "配置" with the keys
// "计算精度" and "小数保留位数".
class SettingsFile {
 public:
  explicit SettingsFile(const std::filesystem::path& directory);

  bool SettingsFileExists() const;
  // At start-up: a missing file is created with 计算精度 = 3 and
  // 小数保留位数 = 5; failures are not reported.
  void CreateWithDefaultsIfMissing() const;
  // Both values; one that is missing or not readable (Settings::IsReadable),
  // as in a file that is not GBK, is its default. The file is not touched:
  // the next Save repairs it.
  Settings Load() const;
  // Writes both keys in one replacement of the file: true when both are
  // written; on failure the file keeps both old values.
  bool Save(const Settings& settings) const;

  const std::filesystem::path& Path() const { return ini_.Path(); }

 private:
  IniFile ini_;
};
