/*
 * Tests how the program finds its data directory, its settings directory and its help documents
 * from the directory it runs in. The fixture builds a scratch tree holding a bin directory, and
 * Install adds the share data directory, which turns a portable layout into an installed one.
 * SettingsDirectory gets the user directories passed in, while PrepareSettingsDirectory takes them
 * from XDG_CONFIG_HOME, so that test sets the variable and restores it itself. FindHelpDocument
 * prefers a help folder beside the program over the installed data directory.
 */
#include "install_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "case_name.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// A scratch tree that looks like either way the program runs: <root>/bin for
// the program, <root>/share/qingwu-calculator for the installed documents.
class InstallLayoutTest : public testing::Test {
 protected:
  // Every test starts with the program directory in place, so the portable case needs nothing
  // more.
  InstallLayoutTest() { fs::create_directories(ProgramDirectory()); }

  fs::path ProgramDirectory() const { return scratch_.Path() / "bin"; }
  fs::path DataDirectory() const { return scratch_.Path() / "share" / "qingwu-calculator"; }
  fs::path Scratch() const { return scratch_.Path(); }
  void Install() const { fs::create_directories(DataDirectory()); }
  static void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  ScratchDirectory scratch_;
};

TEST_F(InstallLayoutTest, TheDataDirectoryIsFoundFromTheProgramsDirectory) {
  // The result is derived from the program directory's parent: <root>/bin gives <root>/share plus
  // the program's data name. Install is not called, so the data directory need not exist for the
  // path to be returned.
  EXPECT_EQ(InstalledDataDirectory(ProgramDirectory()), DataDirectory());
}

TEST_F(InstallLayoutTest, APortableProgramKeepsItsSettingsBesideItself) {
  // Without a data directory the program counts as portable, and its own directory wins over both
  // user locations given.
  EXPECT_EQ(SettingsDirectory(ProgramDirectory(), {"/xdg", "/home/user"}), ProgramDirectory());
}

// One row of the table. The user field holds the configuration home first and the home directory
// second, as the rows below show.
struct ConfigurationHome {
  const char* name;
  UserDirectories user;
  const char* expected;  // where 配置.ini goes
  // Gives failure output the row's name instead of the struct's raw bytes.
  friend void PrintTo(const ConfigurationHome& home, std::ostream* out) { *out << home.name; }
};

class InstalledSettingsDirectory : public InstallLayoutTest,
                                   public testing::WithParamInterface<ConfigurationHome> {};

TEST_P(InstalledSettingsDirectory, FollowsTheUsersConfigurationDirectory) {
  Install();
  // The scratch program directory is writable, yet once installed the result comes only from the
  // user directories.
  EXPECT_EQ(SettingsDirectory(ProgramDirectory(), GetParam().user), fs::path(GetParam().expected));
}

// An installed program never writes beside itself, even where it could.
INSTANTIATE_TEST_SUITE_P(
    Environments, InstalledSettingsDirectory,
    testing::Values(ConfigurationHome{"xdg_config_home", {"/xdg", "/home/user"}, "/xdg/qingwu-calculator"},
                    ConfigurationHome{"home_alone", {"", "/home/user"}, "/home/user/.config/qingwu-calculator"},
                    ConfigurationHome{"relative_xdg_config_home_is_ignored",
                                      {"relative/dir", "/home/user"},
                                      "/home/user/.config/qingwu-calculator"}),
    kCaseName);

TEST_F(InstallLayoutTest, AProgramDirectoryThatCannotBeWrittenUsesTheConfigurationDirectory) {
  // "gone" is never created, so it cannot be written in, even though no data directory exists
  // either.
  const fs::path missing = Scratch() / "gone";
  // With no home directory given, only the configuration home is used.
  EXPECT_EQ(SettingsDirectory(missing, {"/xdg", ""}), fs::path("/xdg/qingwu-calculator"));
  // With both user directories empty, the unwritable program directory is still returned, since
  // nothing else is left.
  EXPECT_EQ(SettingsDirectory(missing, {"", ""}), missing) << "nowhere else to go";
}

TEST_F(InstallLayoutTest, PreparingCreatesThePrivateConfigurationDirectoryOnce) {
  Install();
  const fs::path xdg = Scratch() / "home" / "config";
  // The value is copied into a string because the pointer getenv returned may not survive the
  // setenv call.
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);

  // Neither home nor config exists yet under the scratch root, so preparing must create the whole
  // chain.
  EXPECT_EQ(PrepareSettingsDirectory(ProgramDirectory()), xdg / "qingwu-calculator");
  EXPECT_TRUE(fs::is_directory(xdg / "qingwu-calculator"));
  struct stat status {};
  stat((xdg / "qingwu-calculator").c_str(), &status);
  // Only the owner may read, write or enter the settings directory.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // A second call on the now existing directory returns the same path instead of failing.
  EXPECT_EQ(PrepareSettingsDirectory(ProgramDirectory()), xdg / "qingwu-calculator");

  // Restores the caller's environment so that later tests see the original XDG_CONFIG_HOME.
  if (saved) setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(InstallLayoutTest, HelpDocumentsBesideTheProgramComeFirst) {
  // Nothing is found before either copy exists.
  EXPECT_FALSE(FindHelpDocument(ProgramDirectory(), "矩阵运算.txt"));
  WriteFile(DataDirectory() / "帮助" / "矩阵运算.txt", "installed");
  EXPECT_EQ(FindHelpDocument(ProgramDirectory(), "矩阵运算.txt"), DataDirectory() / "帮助" / "矩阵运算.txt");
  WriteFile(ProgramDirectory() / "帮助" / "矩阵运算.txt", "portable");
  // The copy beside the program takes precedence even though the installed copy is still there.
  EXPECT_EQ(FindHelpDocument(ProgramDirectory(), "矩阵运算.txt"), ProgramDirectory() / "帮助" / "矩阵运算.txt");
  // Only the requested name is matched, so a different file name finds nothing.
  EXPECT_FALSE(FindHelpDocument(ProgramDirectory(), "其他.txt"));
}

TEST_F(InstallLayoutTest, ADirectoryIsNoHelpDocument) {
  // A directory carrying the document's name must not be returned as the document.
  fs::create_directories(ProgramDirectory() / "帮助" / "矩阵运算.txt");
  EXPECT_FALSE(FindHelpDocument(ProgramDirectory(), "矩阵运算.txt"));
}

TEST(BuiltProgram, FindsTheMatrixDocumentBesideItself) {
  // QINGWU_PROGRAM_DIRECTORY is the built program's directory. The found document must sit in a
  // folder directly under it.
  const auto document = FindHelpDocument(QINGWU_PROGRAM_DIRECTORY, "矩阵运算.txt");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->parent_path().parent_path(), fs::path(QINGWU_PROGRAM_DIRECTORY));
  // More than 500 bytes rules out an empty or placeholder file.
  EXPECT_GT(fs::file_size(*document), 500u);
}

}  // namespace
