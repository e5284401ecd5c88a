#ifndef TARNWHISTLE_NUMBERS_RUN_ERROR_H_
#define TARNWHISTLE_NUMBERS_RUN_ERROR_H_

namespace tarnwhistle {

// The run-time errors the program raises. Arithmetic errors come from
// Real; the input/output numbers (1 to 199) are the console's. (100, the
// end of the input, is no error: see InputEnded.)
enum RunErrorNumber : int {
  kConsoleWriteFailed = 101,  // the screen could not be written
  kInputLineTooLong = 102,    // a piped line longer than the line editor holds
  kConsoleReadFailed = 103,   // the terminal could not be read
  kDivisionByZero = 200,
  kArithmeticOverflow = 205,
  kBadArithmeticOperation = 207,
};

// Where in the source a run-time error was raised.
struct CodePlace {
  const char* file;
  int line;

  static constexpr CodePlace Here(const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE()) {
    return {file, line};
  }
};

// A run-time error travels as this exception from the place it was raised to
// the top-level handler, which runs the exit procedure: the program ends
// with `number` as its exit code. Only the evaluator stops one on the way,
// and only where the equation's arithmetic raised it: at a point of a
// search an arithmetic error fails that point and the search goes on, and
// a constant part that raises one while it is compiled stays a step that
// raises it where the item loop would. Any other catch passes it on.
struct RunError {
  int number;
  CodePlace where;
};

[[noreturn]] void RaiseRunError(int number, CodePlace where = CodePlace::Here());

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_RUN_ERROR_H_
