// Whatever the settings file holds, the calculator starts, stays usable and
// takes the default of every value it cannot read; the settings window shows
// those values, repairs the file when it saves, and reports a file it cannot
// write instead of pretending success.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <random>

#include "case_name.h"
#include "file_bytes.h"
#include "gbk.h"
#include "ini_file.h"
#include "main_window.h"
#include "settings_window.h"
#include "ui_main_window.h"
#include "ui_settings_window.h"
#include "window_test.h"

namespace {

using Setup = std::function<void(const std::filesystem::path&)>;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What the settings path is, and the bytes of a regular file behind it.
struct FileState {
  std::filesystem::file_type type;
  std::filesystem::file_type linkedType;
  std::string bytes;
  bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto linked = std::filesystem::status(path, error);
  return {std::filesystem::symlink_status(path, error).type(), linked.type(),
          std::filesystem::is_regular_file(linked) ? FileBytes(path) : ""};
}

Setup Contents(std::string utf8) {
  return [gbk = Utf8ToGbk(utf8)](const std::filesystem::path& path) { WriteFile(path, gbk); };
}

Setup RandomBytes(std::size_t size) {
  return [size](const std::filesystem::path& path) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    WriteFile(path, bytes);
  };
}

struct HostileFile {
  const char* name;
  Setup setup;
  std::string precisionText;  // the texts as read at start-up
  std::string placesText;
  int precision;              // the values the calculator uses
  int places;
  const char* confirmMessage; // 确定 with 50 and 50
};

class HostileSettingsFile : public WindowTest, public testing::WithParamInterface<HostileFile> {};

TEST_P(HostileSettingsFile, StartsUsableAndReadsTheRules) {
  const HostileFile& file = GetParam();
  file.setup(SettingsPath());

  MainWindow window(app);
  window.show();
  // Compared without printing: a text may be a million digits long.
  EXPECT_TRUE(app.settings.计算精度 == file.precisionText);
  EXPECT_TRUE(app.settings.小数保留位数 == file.placesText);
  EXPECT_EQ(app.settings.PrecisionDigits(), file.precision);
  EXPECT_EQ(app.settings.DecimalPlaces(), file.places);

  QTest::mouseClick(window.Form().数字7按钮, Qt::LeftButton);
  EXPECT_EQ(window.Form().显示编辑框->toPlainText(), "7");

  SettingsWindow settingsWindow(app);
  EXPECT_TRUE(settingsWindow.Form().计算精度编辑框->text().toStdString() == file.precisionText);
  EXPECT_TRUE(settingsWindow.Form().小数保留位数编辑框->text().toStdString() == file.placesText);
  const FileState before = StateOf(SettingsPath());
  settingsWindow.Form().计算精度编辑框->setText("50");
  settingsWindow.Form().小数保留位数编辑框->setText("50");
  QTest::mouseClick(settingsWindow.Form().确定按钮, Qt::LeftButton);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, file.confirmMessage);
  // The file is either complete in its new form or exactly as it was.
  if (messages.shown.back().text == "更新数据成功") {
    EXPECT_EQ(app.settingsFile.Load().计算精度, "50");
    EXPECT_EQ(app.settingsFile.Load().小数保留位数, "50");
  } else {
    EXPECT_TRUE(app.settings.计算精度 == file.precisionText);
    EXPECT_TRUE(StateOf(SettingsPath()) == before) << "a failed write changed the settings file";
  }
}

const std::string kMillionDigits(1'000'000, '7');

class SettingsFallback : public WindowTest {
 protected:
  QString Display(MainWindow& window) { return window.Form().显示编辑框->toPlainText(); }
  void Type(MainWindow& window, const QString& keys) { QTest::keyClicks(window.Form().显示编辑框, keys); }
};

// A UTF-8 file: neither value can be read, the calculator divides to the
// default 5 places, "数据配置" shows the defaults, and confirming them makes
// the file readable.
TEST_F(SettingsFallback, UnreadableFileGivesTheDefaultsAndIsRepairedOnSave) {
  WriteFile(SettingsPath(), "[配置]\r\n计算精度=7\r\n小数保留位数=0\r\n");
  MainWindow window(app);
  window.show();
  Type(window, "1/3=");
  EXPECT_EQ(Display(window), "0.33333");
  EXPECT_EQ(IniFile(SettingsPath()).Read("配置", "计算精度"), "");

  SettingsWindow settingsWindow(app);
  EXPECT_EQ(settingsWindow.Form().计算精度编辑框->text(), "3");
  EXPECT_EQ(settingsWindow.Form().小数保留位数编辑框->text(), "5");
  QTest::mouseClick(settingsWindow.Form().确定按钮, Qt::LeftButton);
  EXPECT_EQ(messages.shown.back().text, "更新数据成功");
  EXPECT_EQ(IniFile(SettingsPath()).Read("配置", "计算精度"), "3");
  EXPECT_EQ(IniFile(SettingsPath()).Read("配置", "小数保留位数"), "5");
}

// A readable file written by hand keeps every byte: start-up only reads it.
TEST_F(SettingsFallback, AFineFileKeepsItsExactBytes) {
  const std::string bytes = Utf8ToGbk("; 手写的配置\n[其他]\nx=1\n\n[配置]\n 计算精度 = 12 \n小数保留位数=2\n");
  WriteFile(SettingsPath(), bytes);
  MainWindow window(app);
  window.show();
  EXPECT_EQ(app.settings.计算精度, "12");
  EXPECT_EQ(app.settings.小数保留位数, "2");
  Type(window, "1/3=");
  EXPECT_EQ(Display(window), "0.33");
  window.close();
  EXPECT_EQ(FileBytes(SettingsPath()), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettingsFile,
    testing::Values(
        HostileFile{"missing", [](const auto&) {}, "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"empty", Contents(""), "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"section_without_keys", Contents("[配置]\r\n"), "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"directory", [](const auto& path) { std::filesystem::create_directory(path); }, "3", "5", 3, 5,
                    "没有找到配置文件，请确认文件存在"},
        HostileFile{"symlink_loop", [](const auto& path) { std::filesystem::create_symlink(path, path); }, "3", "5",
                    3, 5, "没有找到配置文件，请确认文件存在"},
        HostileFile{"device_that_cannot_be_written",
                    [](const auto& path) { std::filesystem::create_symlink("/dev/full", path); }, "3", "5", 3, 5,
                    "更新数据失败"},
        HostileFile{"utf8_instead_of_gbk",
                    [](const auto& path) { WriteFile(path, "[配置]\r\n计算精度=7\r\n小数保留位数=8\r\n"); }, "3",
                    "5", 3, 5, "更新数据成功"},
        HostileFile{"binary_garbage", RandomBytes(4096), "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"huge_file", RandomBytes(100 << 20), "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"keys_repeated", Contents("[配置]\r\n计算精度=7\r\n计算精度=9\r\n小数保留位数=2\r\n"), "7", "2", 7,
                    2, "更新数据成功"},
        HostileFile{"million_digit_values",
                    Contents("[配置]\r\n计算精度=" + kMillionDigits + "\r\n小数保留位数=-" + kMillionDigits + "\r\n"),
                    "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"out_of_range_and_odd_numbers", Contents("[配置]\r\n计算精度=1e400\r\n小数保留位数=-0\r\n"),
                    "3", "5", 3, 5, "更新数据成功"},
        HostileFile{"not_a_number", Contents("[配置]\r\n计算精度=nan\r\n小数保留位数=inf\r\n"), "3", "5", 3, 5,
                    "更新数据成功"},
        HostileFile{"above_fifty", Contents("[配置]\r\n计算精度=51\r\n小数保留位数=50\r\n"), "3", "50", 3, 50,
                    "更新数据成功"},
        HostileFile{"fraction_and_leading_zeros", Contents("[配置]\r\n计算精度=007\r\n小数保留位数=2.5\r\n"), "007",
                    "5", 7, 5, "更新数据成功"},
        HostileFile{"one_key_missing", Contents("[配置]\r\n小数保留位数=9\r\n"), "3", "9", 3, 9, "更新数据成功"}),
    kCaseName);

}  // namespace
