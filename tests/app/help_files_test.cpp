/*
 * Tests HelpFiles in two setups. In the first, help text is written as GBK bytes to a .tmp file in
 * a given directory, and a stub starter records the paths it would open. In the second, a viewer
 * callback receives the window name and the text, and no file is written. The clock stub returns
 * `tick`, so the expected file names are known in advance. DocumentText is also checked: it
 * decodes a document's bytes as UTF-8 when they are valid UTF-8, and as GBK otherwise.
 */
#include "help_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "case_name.h"
#include "file_bytes.h"
#include "gbk.h"
#include "scratch_directory.h"

namespace {

class HelpFilesTest : public testing::Test {
 protected:
  const std::filesystem::path& Directory() const { return directory_.Path(); }
  // The clock returns the current `tick`, and the starter only records the paths it is given, so
  // no viewer program runs.
  HelpFiles Files(std::filesystem::path directory) {
    return HelpFiles(directory, [this] { return tick; },
                     [this](const std::filesystem::path& path) { started.push_back(path); });
  }

  // With this value the first file is expected to be named ABC1.tmp.
  std::uint64_t tick = 0xABC0;
  std::vector<std::filesystem::path> started;

 private:
  ScratchDirectory directory_;
};

// The text keeps its CR LF line ends through the conversion to GBK.
TEST_F(HelpFilesTest, WritesGbkBytesToHexNamedFileAndStartsViewer) {
  HelpFiles files = Files(Directory());
  const auto path = files.ShowHelpText("帮助\r\n第二行\r\n");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, Directory() / "ABC1.tmp");
  EXPECT_EQ(FileBytes(*path), Utf8ToGbk("帮助\r\n第二行\r\n"));
  EXPECT_EQ(started, std::vector{*path});
}

// Files made beforehand take ABC2 and ABC3, so the second request must skip past them to ABC4 and
// leave their contents untouched.
TEST_F(HelpFilesTest, EveryRequestGetsANewFileAndTakenNamesAreSkipped) {
  std::ofstream(Directory() / "ABC2.tmp") << "someone else's";
  std::ofstream(Directory() / "ABC3.tmp") << "someone else's";
  HelpFiles files = Files(Directory());
  EXPECT_EQ(files.ShowHelpText("a"), Directory() / "ABC1.tmp");
  EXPECT_EQ(files.ShowHelpText("b"), Directory() / "ABC4.tmp");
  EXPECT_EQ(FileBytes(Directory() / "ABC2.tmp"), "someone else's");
  EXPECT_EQ(started.size(), 2u);
}

// A directory that does not exist, and a path that is a plain file, both give no path and start
// nothing. The plain file keeps its bytes.
TEST_F(HelpFilesTest, UnusableDirectoryShowsNothing) {
  std::ofstream(Directory() / "a file") << "kept";
  for (const std::filesystem::path& directory : {Directory() / "missing", Directory() / "a file"}) {
    HelpFiles files = Files(directory);
    EXPECT_FALSE(files.ShowHelpText("a"));
  }
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(FileBytes(Directory() / "a file"), "kept");
}

TEST_F(HelpFilesTest, FileRouteOpensAnExistingDocumentWithItsApplication) {
  std::vector<std::filesystem::path> opened;
  // The fourth argument opens documents. A path that does not exist never reaches it.
  HelpFiles files(Directory(), [this] { return tick; }, [](const auto&) {},
                  [&](const std::filesystem::path& path) { opened.push_back(path); });
  std::ofstream(Directory() / "矩阵运算.txt") << "doc";
  files.ShowHelpDocument(Directory() / "矩阵运算.txt", "矩阵运算");
  files.ShowHelpDocument(Directory() / "missing.txt", "矩阵运算");
  EXPECT_EQ(opened, std::vector{Directory() / "矩阵运算.txt"});
}

struct Shown {
  std::string windowName;
  std::string text;
  bool operator==(const Shown&) const = default;
};

class HelpViewerTest : public HelpFilesTest {
 protected:
  // Built from the viewer callback alone, with no directory.
  HelpFiles files{[this](std::string_view windowName, std::string_view text) {
    shown.push_back({std::string(windowName), std::string(text)});
  }};
  std::vector<Shown> shown;
};

TEST_F(HelpViewerTest, TextGoesToTheViewerWithTheWindowNameAndNoFileIsWritten) {
  // When a viewer is set, ShowHelpText returns no path. A call without a window name passes an
  // empty one.
  EXPECT_FALSE(files.ShowHelpText("帮助\r\n第二行\r\n", "复数运算"));
  EXPECT_FALSE(files.ShowHelpText("无名"));
  EXPECT_EQ(shown, (std::vector<Shown>{{"复数运算", "帮助\r\n第二行\r\n"}, {"", "无名"}}));
  EXPECT_TRUE(std::filesystem::is_empty(Directory()));
}

struct DocumentCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class HelpDocument : public HelpViewerTest, public testing::WithParamInterface<DocumentCase> {};

TEST_P(HelpDocument, IsShownAsText) {
  const std::filesystem::path path = Directory() / "矩阵运算.txt";
  std::ofstream(path, std::ios::binary) << GetParam().bytes;
  files.ShowHelpDocument(path, "矩阵运算");
  EXPECT_EQ(shown, (std::vector<Shown>{{"矩阵运算", GetParam().text}}));
}

// A UTF-8 byte order mark is dropped from the text. An empty file is still shown, as empty text.
INSTANTIATE_TEST_SUITE_P(
    Encodings, HelpDocument,
    testing::Values(DocumentCase{"utf8", "矩阵的转置\r\n", "矩阵的转置\r\n"},
                    DocumentCase{"utf8_with_byte_order_mark", "\xEF\xBB\xBF矩阵", "矩阵"},
                    DocumentCase{"gbk", Utf8ToGbk("矩阵的转置\r\n"), "矩阵的转置\r\n"},
                    DocumentCase{"ascii", "A + B\r\n", "A + B\r\n"},
                    DocumentCase{"empty", "", ""}),
    kCaseName);

TEST_F(HelpViewerTest, MissingDocumentOrDirectoryShowsNothing) {
  files.ShowHelpDocument(Directory() / "missing.txt", "矩阵运算");
  // A directory given as the document shows nothing.
  files.ShowHelpDocument(Directory(), "矩阵运算");
  EXPECT_TRUE(shown.empty());
}

TEST(DocumentText, TellsUtf8FromGbk) {
  EXPECT_EQ(DocumentText(Utf8ToGbk("帮助")), "帮助");  // GBK bytes are not valid UTF-8
  EXPECT_EQ(DocumentText("帮助"), "帮助");
  // Byte sequences that a loose UTF-8 check would accept, such as surrogates and overlong forms,
  // are decoded as GBK instead.
  EXPECT_EQ(DocumentText("\xED\xA0\x80"), GbkToUtf8("\xED\xA0\x80"));  // a surrogate is not UTF-8
  EXPECT_EQ(DocumentText("\xC0\xAF"), GbkToUtf8("\xC0\xAF"));            // nor an overlong form
}

}  // namespace
