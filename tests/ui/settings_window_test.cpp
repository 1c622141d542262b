/*
 * Tests the settings dialog for 计算精度 and 小数保留位数. The fixture makes sure the settings file exists
 * with its defaults and loads it into app.settings. On 确定 the window either shows the first failed
 * check and leaves file, memory and window as they were, or writes the file in GBK, replaces
 * app.settings and closes as accepted. Cancel and close write nothing.
 */
#include "settings_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>


#include "case_name.h"
#include "file_bytes.h"
#include "gbk.h"
#include "ui_settings_window.h"
#include "window_test.h"

namespace {

class SettingsWindowTest : public WindowTest {
 protected:
  // Creating the file before loading it puts the defaults, 3 and 5, both on disk and in memory;
  // most tests compare against them.
  SettingsWindowTest() {
    app.settingsFile.CreateWithDefaultsIfMissing();
    app.settings = app.settingsFile.Load();
  }

  // Opens the window, fills both boxes and clicks 确定.
  void Confirm(SettingsWindow& window, const QString& precision, const QString& places) {
    window.Form().计算精度编辑框->setText(precision);
    window.Form().小数保留位数编辑框->setText(places);
    QTest::mouseClick(window.Form().确定按钮, Qt::LeftButton);
  }

  void Show(SettingsWindow& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Raw bytes, so a refused confirm can be checked to leave the file unchanged byte for byte, and
  // an accepted one to write GBK.
  std::string FileBytes() const { return ::FileBytes(SettingsPath()); }
};

// The boxes are filled from the file, so the 7 and 8 placed in memory must not appear.
TEST_F(SettingsWindowTest, OpensWithTheFileValuesNotTheSettingsInMemory) {
  app.settings = Settings{"7", "8"};
  SettingsWindow window(app);
  EXPECT_EQ(window.Form().计算精度编辑框->text(), "3");
  EXPECT_EQ(window.Form().小数保留位数编辑框->text(), "5");
}

struct Refusal {
  const char* name;
  const char* precision;
  const char* places;
  const char* message;
};

class SettingsWindowRefusal : public SettingsWindowTest, public testing::WithParamInterface<Refusal> {};

TEST_P(SettingsWindowRefusal, ShowsFirstFailedCheckAndKeepsEverything) {
  SettingsWindow window(app);
  Show(window);
  const std::string before = FileBytes();
  Confirm(window, GetParam().precision, GetParam().places);
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{{GetParam().message, MessageIcon::None}}));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Form().计算精度编辑框->text(), GetParam().precision);
  EXPECT_EQ(window.Form().小数保留位数编辑框->text(), GetParam().places);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(app.settings.计算精度, "3");
  EXPECT_EQ(app.settings.小数保留位数, "5");
}

// The cases follow the order of the checks: empty, then negative, then fraction, then above 50.
// "-1" with "2.5" shows the first box's sign check runs before the second box's fraction check,
// and 100000 is still caught by the bound.
INSTANTIATE_TEST_SUITE_P(
    Checks, SettingsWindowRefusal,
    testing::Values(
        Refusal{"both_empty", "", "", "数据不能为空"},
        Refusal{"second_empty", "3", "", "数据不能为空"},
        Refusal{"negative_precision_before_fraction_places", "-1", "2.5", "计算精度不能为负数"},
        Refusal{"fraction_precision", "1.5", "5", "计算精度不能为小数"},
        Refusal{"negative_places", "3", "-2", "小数保留位数不能为负数"},
        Refusal{"fraction_places", "3", "2.5", "小数保留位数不能为小数"},
        Refusal{"precision_above_50", "51", "5", "计算精度不能大于50"},
        Refusal{"places_above_50", "50", "51", "小数保留位数不能大于50"},
        Refusal{"huge_precision", "100000", "5", "计算精度不能大于50"}),
    kCaseName);

TEST_F(SettingsWindowTest, EmptyBoxGetsTheFocus) {
  SettingsWindow window(app);
  Show(window);
  Confirm(window, "", "");
  EXPECT_TRUE(window.Form().计算精度编辑框->hasFocus());
  Confirm(window, "3", "");
  EXPECT_TRUE(window.Form().小数保留位数编辑框->hasFocus());
}

// 50 is the largest value both boxes accept.
TEST_F(SettingsWindowTest, AcceptsFiftyWritesGbkFileAndReplacesSettings) {
  SettingsWindow window(app);
  Show(window);
  Confirm(window, "50", "50");
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{{"更新数据成功", MessageIcon::None}}));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // A section line and two key lines, each ending in CR LF, converted to GBK.
  EXPECT_EQ(FileBytes(), Utf8ToGbk("[配置]\r\n计算精度=50\r\n小数保留位数=50\r\n"));
  EXPECT_EQ(app.settings.计算精度, "50");
  EXPECT_EQ(app.settings.小数保留位数, "50");

  // A new window reads the file just written.
  SettingsWindow reopened(app);
  EXPECT_EQ(reopened.Form().计算精度编辑框->text(), "50");
}

TEST_F(SettingsWindowTest, DeletedFileIsReportedAndNotRecreated) {
  SettingsWindow window(app);
  Show(window);
  // The file is removed after the window has opened, so confirming must report it missing and must
  // not create a new one.
  std::filesystem::remove(SettingsPath());
  Confirm(window, "4", "6");
  EXPECT_EQ(messages.shown.back().text, "没有找到配置文件，请确认文件存在");
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(SettingsWindowTest, FailedWriteIsReportedAndSettingsStay) {
  SettingsWindow window(app);
  Show(window);
  // A settings "file" that exists but cannot hold the settings.
  std::filesystem::remove(SettingsPath());
  // On Linux, writes to /dev/full fail for lack of space, so the path exists yet writing the
  // settings fails.
  std::filesystem::create_symlink("/dev/full", SettingsPath());
  Confirm(window, "4", "6");
  EXPECT_EQ(messages.shown.back().text, "更新数据失败");
  EXPECT_EQ(app.settings.计算精度, "3");
  EXPECT_TRUE(window.isVisible());
}

TEST_F(SettingsWindowTest, CancelAndCloseButtonWriteNothing) {
  const std::string before = FileBytes();
  {
    SettingsWindow window(app);
    Show(window);
    window.Form().计算精度编辑框->setText("9");
    QTest::mouseClick(window.Form().取消按钮, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  }
  {
    SettingsWindow window(app);
    Show(window);
    window.Form().计算精度编辑框->setText("9");
    // Only a press is sent to 关闭, and the window must already be hidden.
    QTest::mousePress(window.Form().关闭按钮, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(app.settings.计算精度, "3");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsWindowTest, BoxesTakeDigitsPointAndMinusOnly) {
  SettingsWindow window(app);
  Show(window);
  QLineEdit* box = window.Form().计算精度编辑框;
  box->clear();
  box->setFocus();
  // Letters are dropped as typed; digits, point and minus are kept in typed order, wherever they
  // fall.
  QTest::keyClicks(box, "1a.2-x");
  EXPECT_EQ(box->text(), "1.2-");
}

struct TypedRefusal {
  const char* name;
  const char* precision;
  const char* places;
  const char* message;
};

class SettingsWindowTypedRefusal : public SettingsWindowTest, public testing::WithParamInterface<TypedRefusal> {};

// Typed as a user types them, the point and the minus reach the checks.
TEST_P(SettingsWindowTypedRefusal, ShowsTheCheckOfWhatWasTyped) {
  SettingsWindow window(app);
  Show(window);
  // Typing key by key goes through the boxes' input filter, unlike setText, so these cases show
  // that what the filter lets through still reaches the same checks.
  for (auto [box, text] : {std::pair{window.Form().计算精度编辑框, GetParam().precision},
                           std::pair{window.Form().小数保留位数编辑框, GetParam().places}}) {
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, text);
  }
  QTest::mouseClick(window.Form().确定按钮, Qt::LeftButton);
  EXPECT_EQ(messages.shown, (std::vector<RecordingMessages::Message>{{GetParam().message, MessageIcon::None}}));
  EXPECT_EQ(app.settings.小数保留位数, "5");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsWindowTypedRefusal,
    testing::Values(TypedRefusal{"fraction_places", "3", "2.5", "小数保留位数不能为小数"},
                    TypedRefusal{"fraction_precision", "2.5", "5", "计算精度不能为小数"},
                    TypedRefusal{"negative_places", "3", "-1", "小数保留位数不能为负数"},
                    TypedRefusal{"negative_precision", "-1", "5", "计算精度不能为负数"}),
    kCaseName);

}  // namespace
