#ifndef TARNWHISTLE_MAIN_ONE_SHOT_BATCH_MODE_H_
#define TARNWHISTLE_MAIN_ONE_SHOT_BATCH_MODE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "main/command_line.h"

namespace tarnwhistle {

// --batch: one problem per line of input, each a JSON object
//   {"equation": "A*X=B", "values": {"A": 2, "B": "2*PI"}, "unknown": "X",
//    "range": [-10, 10], "search": "thorough"}
// of which only the equation must be there (a value or a range end is a
// number or a text as -v takes it), and one line of output per problem, in
// order: the object --json writes, with the problem's "line". The values
// given with -v go to every problem whose equation has the name and that
// does not give it (or take it for its unknown) itself; -u, -r and -d serve
// a problem that gives no unknown, range or search of its own. A blank line
// is passed over. A line that is no such object gets an error object, and
// the batch goes on. Run-time errors end their problem alone.
class BatchRun {
 public:
  explicit BatchRun(const CommandLineOptions& shared) : shared_(shared) {}

  // More of the input as it was read; the answers to the lines it ends.
  std::string Add(std::string_view bytes);
  // The input has ended: the answer to a last line without its line end.
  std::string End();

  // kSolutionsFound when every line was read as a problem (whatever its
  // answer), kUsageError when one was not.
  int status() const { return status_; }

 private:
  std::string AnswerLine(std::string_view line);

  const CommandLineOptions shared_;  // a copy: a run may outlive what it was given
  std::string pending_;  // the start of a line whose end has not come yet
  int64_t line_ = 0;     // the number of the last line answered
  int status_ = kSolutionsFound;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ONE_SHOT_BATCH_MODE_H_
