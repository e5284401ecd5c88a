#include "platform/standard_streams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace tarnwhistle {
namespace {

// No console watches for signals here: an interrupted write goes on.
int WriteWhole(int fd, std::string_view text) {
  int error;
  do {
    error = WriteAll(fd, text);
  } while (error == EINTR);
  return error;
}

}  // namespace

int WriteStandardOutput(std::string_view text) { return WriteWhole(STDOUT_FILENO, text); }

bool WriteStandardError(std::string_view text) { return WriteWhole(STDERR_FILENO, text) == 0; }

bool StandardErrorIsStandardOutput() {
  struct stat output {};
  struct stat error {};
  // One that cannot be looked at is taken to be apart: a line too many on
  // a failing descriptor costs nothing.
  return fstat(STDOUT_FILENO, &output) == 0 && fstat(STDERR_FILENO, &error) == 0 &&
         output.st_dev == error.st_dev && output.st_ino == error.st_ino;
}

}  // namespace tarnwhistle
