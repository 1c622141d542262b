#include "settings_file.h"

#include "platform_files.h"

namespace {

constexpr const char* kFileName = "配置.ini";
constexpr const char* kSection = "配置";
constexpr const char* kPrecisionKey = "计算精度";
constexpr const char* kPlacesKey = "小数保留位数";

}  // namespace

SettingsFile::SettingsFile(const std::filesystem::path& directory)
    : ini_(directory / kFileName) {}

bool SettingsFile::SettingsFileExists() const { return FileExistsAndIsNotDirectory(ini_.Path()); }

void SettingsFile::CreateWithDefaultsIfMissing() const {
  if (SettingsFileExists()) return;
  ReplaceFileContents(ini_.Path(), "");
  ini_.Write(kSection, {{kPrecisionKey, "3"}, {kPlacesKey, "5"}});
}

Settings SettingsFile::Load() const {
  Settings settings;
  settings.计算精度 = ini_.Read(kSection, kPrecisionKey);
  settings.小数保留位数 = ini_.Read(kSection, kPlacesKey);
  return settings;
}

bool SettingsFile::Save(const Settings& settings) const {
  return ini_.Write(kSection, {{kPrecisionKey, settings.计算精度}, {kPlacesKey, settings.小数保留位数}});
}
