#include "platform/history_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/write_all.h"

namespace tarnwhistle {
namespace {

// The start-up read takes at most the file's last kReadLimit bytes, room
// for as many lines as the file keeps of the longest a prompt takes, and
// gives up after kReadTimeMs; a lock is waited for kLockWaitMs, and an add
// that finds the file replaced meanwhile tries again for as long.
constexpr off_t kReadLimit = 512 * 1024;
static_assert(kReadLimit >
              (History::kLines + kHistoryFileSlack + 1) * (Console::kLineCapacity + 1));
constexpr int64_t kReadTimeMs = 1000;
constexpr int64_t kLockWaitMs = 1000;

int64_t NowMs() {
  timespec now{};
  (void)clock_gettime(CLOCK_MONOTONIC, &now);  // fails only for a clock Linux has
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Who owns what a run makes: as root, the owner of the directory it is
// made in, so that a run under sudo that keeps HOME leaves a user's state
// the user's; otherwise the run's own user, as always.
struct Owner {
  uid_t uid = 0;
  gid_t gid = 0;
};

// `what` that failed, with the system's words for `error` (an errno).
Failure<std::string> SystemFailure(std::string_view what, int error) {
  return Failure(std::string(what) + ": " + std::strerror(error));
}

void GiveTo(int fd, const std::optional<Owner>& owner) {
  // One that cannot be given away stays root's, as it would have been.
  if (owner && geteuid() == 0) (void)fchown(fd, owner->uid, owner->gid);
}

// Makes every missing directory above `path`, private to the user as a
// state directory should be; the owner for what is made in the last, if
// one is known.
Result<std::optional<Owner>> MakeParentDirectories(const std::string& path) {
  std::optional<Owner> owner;
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string directory = path.substr(0, slash);
    struct stat status {};
    if (stat(directory.c_str(), &status) == 0) {
      owner = Owner{status.st_uid, status.st_gid};
      continue;
    }
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
      return SystemFailure("cannot make " + directory, errno);
    }
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      GiveTo(fd, owner);
      (void)close(fd);  // read only: nothing to lose
    }
  }
  return owner;
}

void CloseQuietly(int fd) {
  // Nothing was written through a descriptor closed this way, or what was
  // is settled already: a failed close loses nothing.
  (void)close(fd);
}

// Opens the regular file at `path` (through any links) with `flags`; -1
// with errno for anything else: ENOENT when there is none, EINVAL for a
// device, a FIFO, a socket or a directory, which is never opened at all
// where stat can tell (a device's open may act on it) and never waited on
// where it cannot (the path changed meanwhile). With `create`, a missing
// file is made, with its directories unless a link names it.
int OpenRegularFile(const std::string& path, int flags, bool create) {
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (!exists && (errno != ENOENT || !create)) return -1;
  if (exists && !S_ISREG(status.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  std::optional<Owner> owner;
  bool made = false;  // by this open, with O_EXCL: not through a link
  if (!exists) {
    struct stat link {};
    made = lstat(path.c_str(), &link) != 0;
    // Directories that cannot be made leave the open below to fail.
    if (made) {
      if (const Result<std::optional<Owner>> parent = MakeParentDirectories(path)) owner = *parent;
    }
    flags |= made ? O_CREAT | O_EXCL : O_CREAT;
  }
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  // Another run made it meanwhile: it is there to be opened now.
  if (fd < 0 && made && errno == EEXIST) {
    return OpenRegularFile(path, flags & ~(O_CREAT | O_EXCL), false);
  }
  if (fd < 0) return -1;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    CloseQuietly(fd);
    errno = EINVAL;
    return -1;
  }
  if (made) GiveTo(fd, owner);
  return fd;
}

// Takes the lock `operation` (LOCK_SH or LOCK_EX) on `fd`, waiting at most
// kLockWaitMs for another run to let go of it.
Result<void> Lock(int fd, int operation) {
  const int64_t give_up = NowMs() + kLockWaitMs;
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return Ok();
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return SystemFailure("cannot lock", errno);
    if (NowMs() >= give_up) return Failure("locked by another run");
    const timespec pause{0, 2'000'000};
    (void)nanosleep(&pause, nullptr);  // interrupted: it only looks again sooner
  }
}

// What a read found besides the lines it gave the history.
struct Contents {
  size_t lines = 0;        // in the part read, a last one without its end too
  bool clipped = false;    // the file is longer than the part read
  bool open_end = false;   // its last line lacks its end
};

// Feeds the lines of the file open on `fd` to `history`, from the first
// whole line of its last kReadLimit bytes; a failure when a read fails, the
// time runs out or `broken` says a break came. A line too long for any
// prompt is skipped to its end.
Result<Contents> ReadLines(int fd, History& history, bool (*broken)()) {
  Contents contents;
  struct stat status {};
  if (fstat(fd, &status) != 0) return SystemFailure("cannot read", errno);
  bool skipping = false;  // the first, partial line of a clipped file
  if (status.st_size > kReadLimit) {
    if (lseek(fd, status.st_size - kReadLimit, SEEK_SET) < 0) {
      return SystemFailure("cannot read", errno);
    }
    contents.clipped = skipping = true;
  }
  const int64_t give_up = NowMs() + kReadTimeMs;
  std::string line;
  bool too_long = false;
  off_t left = kReadLimit;  // the file may grow while it is read
  char buffer[4096];
  while (left > 0) {
    if (broken != nullptr && broken()) return Failure("a break came");
    if (NowMs() >= give_up) return Failure("the read took too long");
    const auto wanted = static_cast<size_t>(std::min<off_t>(left, sizeof buffer));
    const ssize_t count = read(fd, buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return SystemFailure("cannot read", errno);
    if (count == 0) break;
    left -= count;
    for (ssize_t k = 0; k < count; ++k) {
      if (buffer[k] == '\n') {
        if (!too_long && !skipping) history.Add(line);
        contents.lines += skipping ? 0 : 1;
        line.clear();
        too_long = skipping = false;
      } else if (line.size() > Console::kLineCapacity) {
        too_long = true;
      } else {
        line += buffer[k];
      }
    }
  }
  contents.clipped = contents.clipped || left == 0;
  contents.open_end = !line.empty() || too_long;
  if (contents.open_end && !skipping) {
    if (!too_long) history.Add(line);  // a last line without its end
    ++contents.lines;
  }
  return contents;
}

Result<void> WriteText(int fd, std::string_view text) {
  for (;;) {
    const int error = WriteAll(fd, text);
    if (error == 0) return Ok();
    if (error != EINTR) return SystemFailure("cannot write", error);
  }
}

// Replaces the file open (and locked) on `fd`, found at `path`, by one that
// holds `history`: written beside its target and renamed over it, with the
// target's owner and mode, so that a link stays a link, no reader finds half
// a file, and a run as root leaves a user's file the user's. A failure,
// with nothing changed, when any of that cannot be done.
Result<void> ReplaceFile(int fd, const std::string& path, const History& history) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return SystemFailure("cannot replace", errno);
  char target[PATH_MAX];
  if (realpath(path.c_str(), target) == nullptr) return SystemFailure("cannot replace", errno);
  std::string temporary = std::string(target) + ".XXXXXX";
  const int out = mkostemp(temporary.data(), O_CLOEXEC);
  if (out < 0) return SystemFailure("cannot replace", errno);
  std::string text;
  for (const std::string& line : history.lines()) text += line + '\n';
  const bool written = fchown(out, status.st_uid, status.st_gid) == 0 &&
                       fchmod(out, status.st_mode & 07777) == 0 && WriteText(out, text) &&
                       fsync(out) == 0;
  if (close(out) == 0 && written && rename(temporary.c_str(), target) == 0) return Ok();
  const int error = errno;
  (void)unlink(temporary.c_str());  // fails only where nothing was left
  return SystemFailure("cannot replace", error);
}

// Adds `line` to the file open on `fd`, locked: at its end, or, when that
// would leave more than History::kLines + kHistoryFileSlack lines, by a
// file of the newest History::kLines.
Result<void> AddLocked(int fd, const std::string& path, std::string_view line) {
  History history;
  const Result<Contents> contents = ReadLines(fd, history, nullptr);
  if (!contents) return Failure(contents.error());
  if (!history.Add(line)) {
    return Failure("not kept: empty, the newest already, or not a line a prompt takes");
  }
  if ((contents->clipped || contents->lines + 1 > History::kLines + kHistoryFileSlack) &&
      ReplaceFile(fd, path, history)) {
    return Ok();
  }
  // A file that cannot be replaced only grows; its reader keeps the newest.
  std::string text = contents->open_end ? "\n" : "";
  text += line;
  text += '\n';
  return WriteText(fd, text);
}

bool SameFile(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat named {};
  return fstat(fd, &open_file) == 0 && stat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

std::string HistoryFilePath() {
  if (const char* named = std::getenv(kHistoryFileVariable)) return named;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/tarnwhistle/history";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.local/state/tarnwhistle/history";
}

Result<History> ReadHistoryFile(const std::string& path, bool (*broken)()) {
  History history;
  const int fd = OpenRegularFile(path, O_RDONLY, false);
  if (fd < 0) {
    if (errno == ENOENT) return history;
    return SystemFailure("cannot open", errno);
  }
  // A writer holds the lock only for one line; one that will not let go is
  // not waited for, and a file system without locks is read all the same.
  (void)Lock(fd, LOCK_SH);
  const Result<Contents> contents = ReadLines(fd, history, broken);
  CloseQuietly(fd);
  if (!contents) return Failure(contents.error());
  return history;
}

Result<void> AddToHistoryFile(const std::string& path, std::string_view line) {
  if (path.empty()) return Failure("no history file");
  const int64_t give_up = NowMs() + kLockWaitMs;
  for (;;) {
    const int fd = OpenRegularFile(path, O_RDWR | O_APPEND, true);
    if (fd < 0) return SystemFailure("cannot open", errno);
    if (Result<void> locked = Lock(fd, LOCK_EX); !locked) {
      CloseQuietly(fd);
      return locked;
    }
    // Another run may have replaced the file while this one waited: its
    // lines went to the new file, and so must this one's.
    if (SameFile(fd, path)) {
      const Result<void> added = AddLocked(fd, path, line);
      if (close(fd) != 0) return SystemFailure("cannot write", errno);
      return added;
    }
    CloseQuietly(fd);
    if (NowMs() >= give_up) return Failure("replaced by other runs all the while");
  }
}

}  // namespace tarnwhistle
