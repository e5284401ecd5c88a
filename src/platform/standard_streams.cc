#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace tarnwhistle {
namespace {

// No console watches for signals here: an interrupted write goes on.
bool WriteWhole(int fd, std::string_view text) {
  int error;
  do {
    error = WriteAll(fd, text);
  } while (error == EINTR);
  return error == 0;
}

}  // namespace

bool WriteStandardOutput(std::string_view text) { return WriteWhole(STDOUT_FILENO, text); }

bool WriteStandardError(std::string_view text) { return WriteWhole(STDERR_FILENO, text); }

}  // namespace tarnwhistle
