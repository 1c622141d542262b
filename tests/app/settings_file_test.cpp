#include "settings_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "child_process.h"

#include "file_bytes.h"
#include "gbk.h"
#include "scratch_directory.h"

namespace {

class SettingsFileTest : public testing::Test {
 protected:
  const std::filesystem::path& Directory() const { return directory_.Path(); }
  std::filesystem::path Path() const { return Directory() / "配置.ini"; }
  std::string Bytes() const { return FileBytes(Path()); }

 private:
  ScratchDirectory directory_;
};

TEST_F(SettingsFileTest, MissingFileIsCreatedWithDefaultsInGbk) {
  const SettingsFile file(Directory());
  EXPECT_FALSE(file.SettingsFileExists());
  file.CreateWithDefaultsIfMissing();
  EXPECT_TRUE(file.SettingsFileExists());
  EXPECT_EQ(Bytes(), Utf8ToGbk("[配置]\r\n计算精度=3\r\n小数保留位数=5\r\n"));
  const Settings settings = file.Load();
  EXPECT_EQ(settings.计算精度, "3");
  EXPECT_EQ(settings.小数保留位数, "5");
}

TEST_F(SettingsFileTest, ExistingFileIsLeftAlone) {
  std::ofstream(Path(), std::ios::binary) << Utf8ToGbk("[配置]\r\n");
  const SettingsFile file(Directory());
  file.CreateWithDefaultsIfMissing();
  EXPECT_EQ(Bytes(), Utf8ToGbk("[配置]\r\n"));
  const Settings settings = file.Load();  // missing keys read as their defaults
  EXPECT_EQ(settings.计算精度, "3");
  EXPECT_EQ(settings.小数保留位数, "5");
  EXPECT_EQ(Bytes(), Utf8ToGbk("[配置]\r\n"));
}

// Each value stands alone: one that cannot be read gives its default, the
// other is read; a save then writes both readably.
TEST_F(SettingsFileTest, UnreadableValuesFallBackOneByOneAndASaveRepairsThem) {
  std::ofstream(Path(), std::ios::binary) << Utf8ToGbk("[配置]\r\n计算精度=12\r\n小数保留位数=-1\r\n");
  const SettingsFile file(Directory());
  Settings settings = file.Load();
  EXPECT_EQ(settings.计算精度, "12");
  EXPECT_EQ(settings.小数保留位数, "5");

  std::ofstream(Path(), std::ios::binary) << "[配置]\r\n计算精度=12\r\n小数保留位数=2\r\n";  // UTF-8
  settings = file.Load();
  EXPECT_EQ(settings.计算精度, "3");
  EXPECT_EQ(settings.小数保留位数, "5");
  ASSERT_TRUE(file.Save(settings));
  EXPECT_EQ(IniFile(Path()).Read("配置", "计算精度"), "3");
  EXPECT_EQ(IniFile(Path()).Read("配置", "小数保留位数"), "5");
}

TEST_F(SettingsFileTest, SaveWritesBothKeys) {
  const SettingsFile file(Directory());
  file.CreateWithDefaultsIfMissing();
  ASSERT_TRUE(file.Save(Settings{"50", "0"}));
  EXPECT_EQ(Bytes(), Utf8ToGbk("[配置]\r\n计算精度=50\r\n小数保留位数=0\r\n"));
}

TEST_F(SettingsFileTest, AFailedSaveKeepsBothOldValues) {
  const SettingsFile file(Directory());
  file.CreateWithDefaultsIfMissing();
  const std::string before = Bytes();
  // The first key fits under the limit, the second does not: the file must
  // not end up with the new precision and the old places.
  const int status = RunInChildProcess([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    return file.Save(Settings{"50", std::string(4096, '1')});
  });
  EXPECT_TRUE(ExitedWith(status, 1)) << "the save must report failure; status " << status;
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
