/*
 * Checks how equations are kept in a file between runs: adding a line, reading the lines back, and
 * choosing the file's path from the environment. The file tests work in a temporary directory of
 * their own and compare the bytes on disk with the History read from them. The path tests set
 * three environment variables for each case and put the earlier values back afterwards, since the
 * environment is shared by the whole process.
 */
#include "platform/history_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace tarnwhistle {
namespace {

namespace fs = std::filesystem;

// A fresh directory for each test, removed after it.
class HistoryFileTest : public testing::Test {
 protected:
  HistoryFileTest() {
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarnwhistle-history-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~HistoryFileTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string dir_;
};

TEST_F(HistoryFileTest, AddsLinesAndReadsThemBack) {
  const std::string path = Path("state/tarnwhistle/history");  // directories made
  EXPECT_TRUE(AddToHistoryFile(path, "x^2-2=0"));
  EXPECT_TRUE(AddToHistoryFile(path, "A*X+B=0"));
  EXPECT_FALSE(AddToHistoryFile(path, "A*X+B=0"));  // the newest already
  EXPECT_EQ(Contents(path), "x^2-2=0\nA*X+B=0\n");
  const std::optional<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->lines(), (std::deque<std::string>{"x^2-2=0", "A*X+B=0"}));
  // The directory made on the way is open to its owner alone, mode 0700.
  EXPECT_EQ(fs::status(Path("state")).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A missing file gives an empty History, while one that cannot be read gives no value at all;
// callers can tell the two apart.
TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory) {
  const std::optional<History> history = ReadHistoryFile(Path("none"));
  ASSERT_TRUE(history);
  EXPECT_TRUE(history->empty());
}

// What others added meanwhile (another run) is kept, the oldest dropped at
// the cap.
TEST_F(HistoryFileTest, AddsToTheFileAsItIsNowUpToTheCap) {
  const std::string path = Path("history");
  std::string text;
  // The file starts full, from X=0 to X=kLines-1. Adding one line pushes out X=0, so X=1 becomes
  // the first and the size stays at kLines.
  for (size_t k = 0; k < History::kLines; ++k) text += "X=" + std::to_string(k) + "\n";
  WriteFile(path, text);
  EXPECT_TRUE(AddToHistoryFile(path, "new"));
  const std::optional<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), History::kLines);
  EXPECT_EQ((*history)[0], "X=1");
  EXPECT_EQ((*history)[History::kLines - 1], "new");
}

TEST_F(HistoryFileTest, PassesOverLinesNoKeyboardTyped) {
  const std::string path = Path("history");
  // Passed over are a line of 5000 characters, one with a tab, an empty one and one with half a
  // UTF-8 character. The last line counts although it has no line end.
  WriteFile(path, "ok=1\n" + std::string(5000, 'a') + "\nx\t=2\n\n\xc3\nlast=3");
  const std::optional<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->lines(), (std::deque<std::string>{"ok=1", "last=3"}));
}

// The new file replaces the old one whole: a reader that has the old one
// open still reads it all, and nothing is left beside it.
TEST_F(HistoryFileTest, WritesANewFileAndRenamesIt) {
  const std::string path = Path("history");
  WriteFile(path, "old=1\n");
  // Opened before the change, this stream holds on to the old file. That also keeps its inode
  // number from being reused, so the comparison of st_ino below is reliable.
  std::ifstream reader(path);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  EXPECT_TRUE(AddToHistoryFile(path, "new=2"));
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
  std::string line;
  std::getline(reader, line);
  EXPECT_EQ(line, "old=1");
  EXPECT_FALSE(std::getline(reader, line));
  EXPECT_EQ(Contents(path), "old=1\nnew=2\n");
  // One entry in the directory means that no temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A file that cannot be read is neither history nor overwritten; one that
// cannot be written is left as it was. (A directory stands for an
// unreadable file: the tests may run as root, whom no mode stops.)
TEST_F(HistoryFileTest, SkipsAFileItCannotReadOrWrite) {
  const std::string unreadable = Path("history");
  fs::create_directory(unreadable);
  EXPECT_FALSE(ReadHistoryFile(unreadable));
  EXPECT_FALSE(AddToHistoryFile(unreadable, "x=1"));
  EXPECT_TRUE(fs::is_directory(unreadable));
  const std::string blocked = Path("file");
  WriteFile(blocked, "");
  // The parent in this path is a regular file, so the directory for the history cannot be made.
  EXPECT_FALSE(AddToHistoryFile(blocked + "/history", "x=1"));  // under a file
  EXPECT_FALSE(AddToHistoryFile("", "x=1"));
}

struct PathCase {
  const char* name;
  const char* named;  // the history variable; nullptr: unset
  const char* state;  // XDG_STATE_HOME
  const char* home;
  std::string path;
};

// GoogleTest finds this overload by its name and prints a failing case by its label rather than as
// raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class HistoryFilePathTest : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    for (const char* name : {kHistoryFileVariable, "XDG_STATE_HOME", "HOME"}) {
      const char* value = getenv(name);
      // The value is copied, because the pointer from getenv may not survive the setenv calls of
      // the test. nullopt records a variable that was unset, which TearDown must unset again
      // rather than set to empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(HistoryFilePathTest, FollowsTheEnvironment) {
  Set(kHistoryFileVariable, GetParam().named);
  Set("XDG_STATE_HOME", GetParam().state);
  Set("HOME", GetParam().home);
  EXPECT_EQ(HistoryFilePath(), GetParam().path);
}

// The history variable wins whenever it is set, even when empty, which means no file. Next comes
// XDG_STATE_HOME if it is an absolute path, then .local/state under HOME, and with none of them
// the path is empty.
INSTANTIATE_TEST_SUITE_P(
    Environment, HistoryFilePathTest,
    testing::Values(
        PathCase{"state_home", nullptr, "/s", "/h", "/s/tarnwhistle/history"},
        PathCase{"home", nullptr, nullptr, "/h", "/h/.local/state/tarnwhistle/history"},
        PathCase{"relative_state_home_ignored", nullptr, "s", "/h",
                 "/h/.local/state/tarnwhistle/history"},
        PathCase{"named_file", "/tmp/eqs", "/s", "/h", "/tmp/eqs"},
        PathCase{"empty_name_is_no_file", "", "/s", "/h", ""},
        PathCase{"no_home", nullptr, nullptr, nullptr, ""}),
    [](const testing::TestParamInfo<PathCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
