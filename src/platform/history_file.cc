#include "platform/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/write_all.h"

namespace tarnwhistle {
namespace {

// Makes every missing directory above `path`, private to the user as a
// state directory should be.
void MakeParentDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string directory = path.substr(0, slash);
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

// Feeds the lines read from `fd` to `history`; false on a failed read. A
// line too long for any prompt is skipped to its end, so a broken file
// cannot fill the memory.
bool ReadLines(int fd, History& history) {
  std::string line;
  bool too_long = false;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    for (ssize_t k = 0; k < count; ++k) {
      if (buffer[k] == '\n') {
        if (!too_long) history.Add(line);
        line.clear();
        too_long = false;
      } else if (line.size() > Console::kLineCapacity) {
        too_long = true;
      } else {
        line += buffer[k];
      }
    }
  }
  if (!too_long) history.Add(line);  // a last line without its end
  return true;
}

bool WriteLines(int fd, const History& history) {
  std::string text;
  for (const std::string& line : history.lines()) text += line + '\n';
  std::string_view rest = text;
  for (;;) {
    const int error = WriteAll(fd, rest);
    if (error == 0) return fsync(fd) == 0;
    if (error != EINTR) return false;
  }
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

std::optional<History> ReadHistoryFile(const std::string& path) {
  History history;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return history;
    return std::nullopt;
  }
  const bool read_all = ReadLines(fd, history);
  close(fd);
  if (!read_all) return std::nullopt;
  return history;
}

bool AddToHistoryFile(const std::string& path, std::string_view line) {
  if (path.empty()) return false;
  std::optional<History> history = ReadHistoryFile(path);
  if (!history || !history->Add(line)) return false;
  MakeParentDirectories(path);
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteLines(fd, *history);
  if (close(fd) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace tarnwhistle
