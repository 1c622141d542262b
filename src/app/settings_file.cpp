/*
 * Maps the two calculation settings onto keys of 配置.ini through IniFile. A value that is missing
 * or not readable falls back to its Settings default.
 */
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
  // An empty file is written first and the defaults are added afterwards. Both results are
  // ignored.
  ReplaceFileContents(ini_.Path(), "");
  ini_.Write(kSection, {{kPrecisionKey, Settings::kDefaultPrecision}, {kPlacesKey, Settings::kDefaultPlaces}});
}

Settings SettingsFile::Load() const {
  const auto read = [this](const char* key, const char* fallback) {
    std::string text = ini_.Read(kSection, key);
    // Text that Settings::IsReadable rejects is replaced by the fallback. So is the empty text
    // that Read returns for a missing file, section or key.
    return Settings::IsReadable(text) ? text : std::string(fallback);
  };
  return {read(kPrecisionKey, Settings::kDefaultPrecision), read(kPlacesKey, Settings::kDefaultPlaces)};
}

bool SettingsFile::Save(const Settings& settings) const {
  // Both keys go through one Write, so the file is replaced only once.
  return ini_.Write(kSection, {{kPrecisionKey, settings.计算精度}, {kPlacesKey, settings.小数保留位数}});
}
