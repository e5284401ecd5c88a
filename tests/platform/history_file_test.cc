#include "platform/history_file.h"

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace tarnwhistle {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

ino_t InodeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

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
  const Result<void> again = AddToHistoryFile(path, "A*X+B=0");  // the newest already
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "not kept: empty, the newest already, or not a line a prompt takes");
  EXPECT_EQ(Contents(path), "x^2-2=0\nA*X+B=0\n");
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->lines(), (std::deque<std::string>{"x^2-2=0", "A*X+B=0"}));
  EXPECT_EQ(fs::status(Path("state")).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(HistoryFileTest, NoFileIsAnEmptyHistory) {
  const Result<History> history = ReadHistoryFile(Path("none"));
  ASSERT_TRUE(history);
  EXPECT_TRUE(history->empty());
}

// What others added meanwhile (another run) is kept, the oldest dropped at
// the cap.
TEST_F(HistoryFileTest, AddsToTheFileAsItIsNowUpToTheCap) {
  const std::string path = Path("history");
  std::string text;
  for (size_t k = 0; k < History::kLines; ++k) text += "X=" + std::to_string(k) + "\n";
  WriteFile(path, text);
  EXPECT_TRUE(AddToHistoryFile(path, "new"));
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  ASSERT_EQ(history->size(), History::kLines);
  EXPECT_EQ((*history)[0], "X=1");
  EXPECT_EQ((*history)[History::kLines - 1], "new");
}

TEST_F(HistoryFileTest, PassesOverLinesNoKeyboardTyped) {
  const std::string path = Path("history");
  WriteFile(path, "ok=1\n" + std::string(5000, 'a') + "\nx\t=2\n\n\xc3\nlast=3");
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->lines(), (std::deque<std::string>{"ok=1", "last=3"}));
}

// Below the cap and its slack a line is appended to the file itself;
// beyond them the newest lines go to a new file renamed over the old one, at a link's
// target, with the old one's owner and mode: a reader that has the old one
// open still reads it all, and nothing is left beside it.
TEST_F(HistoryFileTest, AppendsBelowTheCapAndReplacesAtIt) {
  const std::string target = Path("kept/history");
  fs::create_directory(Path("kept"));
  WriteFile(target, "old=1\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  // As root the file is another user's, as a run under sudo finds it.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
  }
  const std::string path = Path("history");
  fs::create_symlink("kept/history", path);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  EXPECT_TRUE(AddToHistoryFile(path, "new=2"));
  EXPECT_EQ(Contents(target), "old=1\nnew=2\n");
  EXPECT_EQ(InodeOf(path), before.st_ino);

  std::string text;
  const size_t full = History::kLines + kHistoryFileSlack;
  for (size_t k = 0; k < full; ++k) text += "X=" + std::to_string(k) + "\n";
  WriteFile(target, text);
  std::ifstream reader(target);
  EXPECT_TRUE(AddToHistoryFile(path, "newest=3"));
  EXPECT_NE(InodeOf(path), before.st_ino);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::read_symlink(path), "kept/history");
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  std::string line;
  std::getline(reader, line);
  EXPECT_EQ(line, "X=0");
  std::string newest;
  for (size_t k = full - History::kLines + 1; k < full; ++k) {
    newest += "X=" + std::to_string(k) + "\n";
  }
  EXPECT_EQ(Contents(target), newest + "newest=3\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("kept")), fs::directory_iterator()), 1);
}

// A run as root that makes the file under a user's directory (sudo keeping
// HOME) makes it, and the directories it needs, the user's.
TEST_F(HistoryFileTest, ARunAsRootMakesTheFileItsDirectoryOwnersOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes files for others";
  const std::string home = Path("home");
  fs::create_directory(home);
  ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
  const std::string path = home + "/.local/state/tarnwhistle/history";
  EXPECT_TRUE(AddToHistoryFile(path, "x=1"));
  for (const std::string& made : {home + "/.local", home + "/.local/state", path}) {
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << made;
    EXPECT_EQ(status.st_uid, kNobody) << made;
    EXPECT_EQ(status.st_gid, kNobody) << made;
  }
  EXPECT_EQ(Contents(path), "x=1\n");
}

// A file another user keeps to themselves is neither read nor written by a
// run that may not read it; it is left as it was.
TEST_F(HistoryFileTest, LeavesAFileItMayNotReadAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user to run as";
  const std::string path = Path("history");
  WriteFile(path, "mine=1\n");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);  // the folder open to all, the file not
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const bool read = ReadHistoryFile(path).ok();
    const bool added = AddToHistoryFile(path, "theirs=2").ok();
    _exit(read || added ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "read or written";
  EXPECT_EQ(Contents(path), "mine=1\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A file far longer than any history (a log named by mistake) is read
// from its last whole lines only, and the next line trims it.
TEST_F(HistoryFileTest, ReadsOnlyTheEndOfAHugeFile) {
  const std::string path = Path("history");
  std::string text(1 << 20, 'a');
  text += "\nlast=1\n";
  WriteFile(path, text);
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->lines(), (std::deque<std::string>{"last=1"}));
  EXPECT_TRUE(AddToHistoryFile(path, "next=2"));
  EXPECT_EQ(Contents(path), "last=1\nnext=2\n");
}

// A break during the read ends it: no history, at once.
TEST_F(HistoryFileTest, ABreakEndsTheRead) {
  const std::string path = Path("history");
  WriteFile(path, "a=1\n");
  const Result<History> broken = ReadHistoryFile(path, [] { return true; });
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error(), "a break came");
  EXPECT_TRUE(ReadHistoryFile(path, [] { return false; }));
}

// A last line without its end is ended before the next is added.
TEST_F(HistoryFileTest, EndsAnOpenLastLine) {
  const std::string path = Path("history");
  WriteFile(path, "a=1");
  EXPECT_TRUE(AddToHistoryFile(path, "b=2"));
  EXPECT_EQ(Contents(path), "a=1\nb=2\n");
}

// A file that cannot be read is neither history nor overwritten; one that
// cannot be written is left as it was. (A directory stands for an
// unreadable file: the tests may run as root, whom no mode stops.)
TEST_F(HistoryFileTest, SkipsAFileItCannotReadOrWrite) {
  const std::string unreadable = Path("history");
  fs::create_directory(unreadable);
  const std::string blocked = Path("file");
  WriteFile(blocked, "");
  // Each failure says why, in the system's words where it has them.
  const Result<History> read = ReadHistoryFile(unreadable);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "cannot open: Invalid argument");
  const struct {
    std::string path;
    std::string why;
  } refused[] = {
      {unreadable, "cannot open: Invalid argument"},
      {blocked + "/history", "cannot open: Not a directory"},  // under a file
      {"", "no history file"},
  };
  for (const auto& c : refused) {
    const Result<void> added = AddToHistoryFile(c.path, "x=1");
    ASSERT_FALSE(added) << c.path;
    EXPECT_EQ(added.error(), c.why) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(unreadable));
}

// What lies at a path, in a word and its contents: "file 0640 a=1\n",
// "link -> target", "fifo", "char 1,3", "directory", "socket", "none".
std::string WhatIsAt(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return "none";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
  switch (status.st_mode & S_IFMT) {
    case S_IFREG: {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      return "file " + std::string(mode) + " " + text.str();
    }
    case S_IFLNK: return "link -> " + fs::read_symlink(path).string();
    case S_IFIFO: return "fifo";
    case S_IFDIR: return "directory";
    case S_IFSOCK: return "socket";
    case S_IFCHR:
      return "char " + std::to_string(major(status.st_rdev)) + "," +
             std::to_string(minor(status.st_rdev));
  }
  return "other";
}

// A kind of thing at the history path: how it is made in `dir` (false:
// this system cannot, and the case is skipped), what reading and adding
// give, and what is left at the path and at "target" beside it.
struct KindCase {
  const char* name;
  bool (*make)(const std::string& path, const std::string& dir);
  std::optional<std::deque<std::string>> read;  // none: no history
  bool added;
  std::string left;
  std::string target_left = "none";
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

bool MakeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return chmod(path.c_str(), 0644) == 0;
}

const KindCase kKinds[] = {
    {"NullDevice",
     [](const std::string& path, const std::string&) {
       return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     std::nullopt, false, "char 1,3"},
    {"EndlessDevice",  // /dev/zero's node: a read would never end
     [](const std::string& path, const std::string&) {
       return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
     },
     std::nullopt, false, "char 1,5"},
    {"Fifo",  // no writer: an open to read would wait for ever
     [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0600) == 0; },
     std::nullopt, false, "fifo"},
    {"Socket",
     [](const std::string& path, const std::string&) {
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       if (path.size() >= sizeof address.sun_path) return false;
       std::strcpy(address.sun_path, path.c_str());
       const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
       const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address),
                                          sizeof address) == 0;
       if (fd >= 0) close(fd);
       return bound;
     },
     std::nullopt, false, "socket"},
    {"Directory",
     [](const std::string& path, const std::string&) { return mkdir(path.c_str(), 0700) == 0; },
     std::nullopt, false, "directory"},
    {"DanglingLink",
     [](const std::string& path, const std::string&) {
       return symlink("target", path.c_str()) == 0;
     },
     std::deque<std::string>{}, true, "link -> target", "file 0600 X=1\n"},
    {"LiveLink",
     [](const std::string& path, const std::string& dir) {
       return MakeFile(dir + "/target", "A=1\n") && symlink("target", path.c_str()) == 0;
     },
     std::deque<std::string>{"A=1"}, true, "link -> target", "file 0644 A=1\nX=1\n"},
    {"LinkToTheNullDevice",
     [](const std::string& path, const std::string& dir) {
       return mknod((dir + "/target").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
              symlink("target", path.c_str()) == 0;
     },
     std::nullopt, false, "link -> target", "char 1,3"},
    {"AnotherUsersFile",  // as root, as under sudo: read, added to, still theirs
     [](const std::string& path, const std::string&) {
       return geteuid() == 0 && MakeFile(path, "A=1\n") && chmod(path.c_str(), 0600) == 0 &&
              chown(path.c_str(), kNobody, kNobody) == 0;
     },
     std::deque<std::string>{"A=1"}, true, "file 0600 A=1\nX=1\n"},
};

class HistoryKindTest : public testing::TestWithParam<KindCase> {
 protected:
  HistoryKindTest() {
    char pattern[] = "/tmp/tarnwhistle-kind-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~HistoryKindTest() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_P(HistoryKindTest, ReadsAddsAndLeavesWhatIsThere) {
  const KindCase& c = GetParam();
  const std::string path = dir_ + "/history";
  if (!c.make(path, dir_)) GTEST_SKIP() << "cannot make " << c.name << " here";
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_EQ(history.ok(), c.read.has_value());
  if (history) {
    EXPECT_EQ(history->lines(), *c.read);
  }
  EXPECT_EQ(AddToHistoryFile(path, "X=1").ok(), c.added);
  EXPECT_EQ(WhatIsAt(path), c.left);
  EXPECT_EQ(WhatIsAt(dir_ + "/target"), c.target_left);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
            c.target_left == "none" ? 1 : 2)
      << "nothing is left beside";
  if (WhatIsAt(path).starts_with("file") && geteuid() == 0 && c.added) {
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HistoryKindTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& kind) {
                           return std::string(kind.param.name);
                         });

// On a file system mounted read-only (where this may mount one), the
// history is read and nothing is written.
TEST_F(HistoryFileTest, ReadsButLeavesAReadOnlyFileSystem) {
  const std::string mount_point = Path("ro");
  fs::create_directory(mount_point);
  if (mount("tarnwhistle", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount here";
  }
  const std::string path = mount_point + "/history";
  WriteFile(path, "A=1\n");
  const bool read_only =
      mount("tarnwhistle", mount_point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  if (read_only) {
    const Result<History> history = ReadHistoryFile(path);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->lines(), (std::deque<std::string>{"A=1"}));
    EXPECT_FALSE(AddToHistoryFile(path, "X=1"));
    EXPECT_EQ(Contents(path), "A=1\n");
  }
  ASSERT_EQ(umount(mount_point.c_str()), 0);
  if (!read_only) GTEST_SKIP() << "cannot mount read-only here";
}

// Two runs side by side, each adding its lines as fast as it can, lose
// none of them, below the cap and across it (where each trim replaces the
// file that the other is waiting to lock).
class SideBySideTest : public testing::TestWithParam<size_t> {};

TEST_P(SideBySideTest, TwoRunsLoseNoLine) {
  char pattern[] = "/tmp/tarnwhistle-side-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string path = dir + "/history";
  std::string text;
  for (size_t k = 0; k < GetParam(); ++k) text += "old=" + std::to_string(k) + "\n";
  MakeFile(path, text);
  constexpr int kEach = 200;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[2];
  for (int run = 0; run < 2; ++run) {
    children[run] = fork();
    ASSERT_GE(children[run], 0);
    if (children[run] == 0) {
      char go;
      close(start[1]);
      if (read(start[0], &go, 1) != 0) _exit(2);  // both start when the pipe closes
      int kept = 0;
      for (int k = 0; k < kEach; ++k) {
        kept += AddToHistoryFile(path, "run" + std::to_string(run) + "=" + std::to_string(k)).ok();
      }
      _exit(kept == kEach ? 0 : 1);
    }
  }
  close(start[0]);
  close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every add was written";
  }
  const Result<History> history = ReadHistoryFile(path);
  ASSERT_TRUE(history);
  const size_t expected = std::min(History::kLines, GetParam() + 2 * kEach);
  EXPECT_EQ(history->size(), expected);
  std::set<std::string> lines(history->lines().begin(), history->lines().end());
  for (int run = 0; run < 2; ++run) {
    for (int k = 0; k < kEach; ++k) {
      const std::string line = "run" + std::to_string(run) + "=" + std::to_string(k);
      EXPECT_TRUE(lines.contains(line)) << line;
    }
  }
  std::ifstream in(path);
  size_t file_lines = 0;
  for (std::string line; std::getline(in, line);) ++file_lines;
  EXPECT_LE(file_lines, History::kLines + kHistoryFileSlack) << "trimmed";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Starts, SideBySideTest, testing::Values(0, 950),
                         [](const testing::TestParamInfo<size_t>& start) {
                           return "From" + std::to_string(start.param) + "Lines";
                         });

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
