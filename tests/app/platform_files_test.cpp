// Settings writes never leave a half-written file: every way a write can fail
// (a full disk is one, a file-size limit shows the same as the disk filling
// up at that size) keeps the old bytes, and a process killed in the middle
// leaves either the old file or the new one.
#include "platform_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "case_name.h"
#include "child_process.h"
#include "file_bytes.h"
#include "gbk.h"
#include "ini_file.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Old settings in GBK with CRLF endings and a comment line, so a kept file is checked byte for
// byte, comment included.
const std::string kOldBytes = Utf8ToGbk("[配置]\r\n计算精度=3\r\n小数保留位数=5\r\n; kept\r\n");

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Collects the names directly inside a directory as a sorted set. Comparing the sets from before
// and after a write shows any leftover temporary file.
std::set<std::string> Entries(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
  return names;
}

// Masks with 07777 so the setuid, setgid and sticky bits count too. An exact check such as 0640
// then also fails on stray special bits.
unsigned Mode(const fs::path& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// One way a settings write fails. `prepare` gets the scratch directory and
// returns the path the write goes to; `write` runs in a child process and
// returns what the write reported; `oldFile` is where the old bytes must stay.
struct FailedWrite {
  const char* name;
  std::function<fs::path(const fs::path&)> prepare;
  std::function<bool(const fs::path&)> write;
  bool childKilled;  // the child never returns: it dies at the rename
  friend void PrintTo(const FailedWrite& failure, std::ostream* out) { *out << failure.name; }
};

// Writes 64 KiB of digits, far beyond the 1024-byte file-size limit used below, so this write
// cannot fit within it.
bool WriteLongValue(const fs::path& path) {
  return IniFile(path).Write("配置", "计算精度", std::string(64 * 1024, '9'));
}

// Used as a prepare step: the write then targets an existing settings file that holds kOldBytes.
fs::path OldSettingsFile(const fs::path& directory) {
  WriteBytes(directory / "配置.ini", kOldBytes);
  return directory / "配置.ini";
}

class FailedSettingsWrite : public testing::TestWithParam<FailedWrite> {
 protected:
  ScratchDirectory scratch;
};

TEST_P(FailedSettingsWrite, KeepsTheOldBytesAndLeavesNoHalfFile) {
  const FailedWrite& failure = GetParam();
  const fs::path path = failure.prepare(scratch.Path());
  // If the target's parent is a directory, the old bytes stay in the target itself. Otherwise the
  // parent is the file that held them, as in directory_has_become_a_file.
  const fs::path oldFile = fs::is_directory(path.parent_path()) ? path : path.parent_path();
  // Taken before the child runs, so any entry that appears afterwards is a leftover.
  const std::set<std::string> before = Entries(scratch.Path());

  // Running the write in a child keeps the file-size limit, the ignored signal and the kill out of
  // the test process. The tests read exit status 1 as a false result.
  const int status = RunInChildProcess([&] { return failure.write(path); });

  if (failure.childKilled) {
    // A killed child never reports back, so only the kill signal is checked, and leftover entries
    // are not compared in that case.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  } else {
    EXPECT_TRUE(ExitedWith(status, 1)) << "the write must report failure; status " << status;
    EXPECT_EQ(Entries(scratch.Path()), before) << "a temporary file was left behind";
  }
  // Whether the child failed or was killed, the old bytes are still there.
  EXPECT_EQ(FileBytes(oldFile), kOldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedSettingsWrite,
    testing::Values(
        FailedWrite{"file_size_limit", OldSettingsFile,
                    [](const fs::path& path) {
                      // With SIGXFSZ ignored, writing past the limit fails with an error instead
                      // of ending the process, so the write can return false.
                      signal(SIGXFSZ, SIG_IGN);
                      // Soft and hard limits of 1024 bytes: kOldBytes fits, the 64 KiB value does
                      // not.
                      const rlimit limit{1024, 1024};
                      setrlimit(RLIMIT_FSIZE, &limit);
                      return WriteLongValue(path);
                    },
                    false},
        FailedWrite{"directory_has_become_a_file",
                    [](const fs::path& directory) {
                      // A regular file now stands where the settings directory would be, so
                      // nothing below it can be created.
                      WriteBytes(directory / "program", kOldBytes);
                      return directory / "program" / "配置.ini";
                    },
                    WriteLongValue, false},
        FailedWrite{"killed_at_the_rename", OldSettingsFile,
                    [](const fs::path& path) {
                      // The hook runs just before the replacement, so the process dies after the
                      // new contents are prepared but before the old file is replaced.
                      SetBeforeReplaceHook([] { raise(SIGKILL); });
                      return WriteLongValue(path);
                    },
                    true}),
    kCaseName);

TEST(FailedSettingsWriteKilled, LeavesNoFileOfTheSettingsNameWhenThereWasNone) {
  ScratchDirectory scratch;
  const fs::path path = scratch.Path() / "配置.ini";
  const int status = RunInChildProcess([&] {
    SetBeforeReplaceHook([] { raise(SIGKILL); });
    return WriteLongValue(path);
  });
  EXPECT_TRUE(WIFSIGNALED(status));
  // With no earlier file, a kill before the replacement must leave nothing at the settings name,
  // not even an empty or partial file.
  EXPECT_FALSE(fs::exists(path));
}

class ReplaceFileContentsTest : public testing::Test {
 protected:
  ScratchDirectory scratch;
};

TEST_F(ReplaceFileContentsTest, WritesThroughALinkChainAndKeepsTheLinks) {
  fs::create_directory(scratch.Path() / "elsewhere");
  const fs::path target = scratch.Path() / "elsewhere" / "real.ini";
  WriteBytes(target, kOldBytes);
  fs::create_symlink("elsewhere/real.ini", scratch.Path() / "middle");
  // 配置.ini links to middle, which links by a relative path to elsewhere/real.ini, giving a chain
  // of two links.
  fs::create_symlink(scratch.Path() / "middle", scratch.Path() / "配置.ini");

  ASSERT_TRUE(ReplaceFileContents(scratch.Path() / "配置.ini", "new"));
  EXPECT_TRUE(fs::is_symlink(scratch.Path() / "配置.ini"));
  EXPECT_TRUE(fs::is_symlink(scratch.Path() / "middle"));
  EXPECT_EQ(FileBytes(target), "new");
  // The new bytes reach the final target, both links stay links, and the target's directory holds
  // nothing but the target.
  EXPECT_EQ(Entries(scratch.Path() / "elsewhere"), std::set<std::string>{"real.ini"});
}

TEST_F(ReplaceFileContentsTest, ALinkToNothingCreatesItsTarget) {
  // A dangling link is followed, not replaced. Its missing target is created relative to the
  // link's directory.
  fs::create_symlink("target.ini", scratch.Path() / "配置.ini");
  ASSERT_TRUE(ReplaceFileContents(scratch.Path() / "配置.ini", "new"));
  EXPECT_EQ(FileBytes(scratch.Path() / "target.ini"), "new");
  EXPECT_TRUE(fs::is_symlink(scratch.Path() / "配置.ini"));
}

TEST_F(ReplaceFileContentsTest, KeepsThePermissionsAndLeavesNoTemporaryFile) {
  const fs::path path = scratch.Path() / "配置.ini";
  WriteBytes(path, kOldBytes);
  // A mode other than the usual default, so a kept mode shows that the permissions carry over to
  // the new contents.
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(ReplaceFileContents(path, "new"));
  EXPECT_EQ(FileBytes(path), "new");
  EXPECT_EQ(Mode(path), 0640u);
  // Only the settings file remains in the directory.
  EXPECT_EQ(Entries(scratch.Path()), std::set<std::string>{"配置.ini"});
}

TEST_F(ReplaceFileContentsTest, RefusesWhatIsNotARegularFile) {
  fs::create_directory(scratch.Path() / "directory");
  // A link that points at itself can never be resolved.
  fs::create_symlink(scratch.Path() / "loop", scratch.Path() / "loop");
  // The link leads to a character device, not a regular file, so writing through it must be
  // refused.
  fs::create_symlink("/dev/full", scratch.Path() / "device");
  for (const char* name : {"directory", "loop", "device"}) {
    EXPECT_FALSE(ReplaceFileContents(scratch.Path() / name, "new")) << name;
  }
  // Each refusal leaves its entry as it was, with nothing added or removed.
  EXPECT_EQ(Entries(scratch.Path()), (std::set<std::string>{"device", "directory", "loop"}));
  // The device is still a device, so the link was not followed to replace it.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(DirectoryIsWritable, OnlyForADirectoryThisProcessMayWriteIn) {
  ScratchDirectory scratch;
  WriteBytes(scratch.Path() / "file", "");
  EXPECT_TRUE(DirectoryIsWritable(scratch.Path()));
  // A regular file is no writable directory, even though the process may write the file itself.
  EXPECT_FALSE(DirectoryIsWritable(scratch.Path() / "file"));
  EXPECT_FALSE(DirectoryIsWritable(scratch.Path() / "missing"));

  // A directory only its owner may write, seen by another user: an ordinary
  // user drops the permission, root (who may write anywhere) becomes nobody.
  fs::create_directory(scratch.Path() / "read-only");
  // Others may enter the scratch directory, so the other user can reach the subdirectory.
  chmod(scratch.Path().c_str(), 0755);
  // Root keeps 0755 because it then runs as another user without the write bit. An ordinary user
  // gets 0555 and loses its own write bit.
  chmod((scratch.Path() / "read-only").c_str(), geteuid() == 0 ? 0755 : 0555);
  const int status = RunInChildProcess([&] {
    // The group is changed before the user because, once the user is dropped, the group can no
    // longer be changed. If either change fails the child returns true, and the check below fails
    // rather than testing with root's rights.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return true;
    return DirectoryIsWritable(scratch.Path() / "read-only");
  });
  // Exit status 1 stands for a false result from the child.
  EXPECT_TRUE(ExitedWith(status, 1)) << "status " << status;
  chmod((scratch.Path() / "read-only").c_str(), 0755);
}

TEST(CreatePrivateDirectories, CreatesEveryMissingLevelForTheUserAlone) {
  ScratchDirectory scratch;
  const fs::path nested = scratch.Path() / "config" / "qingwu-calculator";
  // Neither config nor the nested directory exists yet, so both levels are made.
  ASSERT_TRUE(CreatePrivateDirectories(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(Mode(nested), 0700u);
  // The intermediate level also gets 0700, not the default mode.
  EXPECT_EQ(Mode(scratch.Path() / "config"), 0700u);
  EXPECT_TRUE(CreatePrivateDirectories(nested)) << "an existing directory is fine";

  WriteBytes(scratch.Path() / "file", "kept");
  // A regular file in the path makes creation fail, and the file keeps its contents.
  EXPECT_FALSE(CreatePrivateDirectories(scratch.Path() / "file" / "below"));
  EXPECT_EQ(FileBytes(scratch.Path() / "file"), "kept");
}

}  // namespace
