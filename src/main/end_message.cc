/*
 * Turns exit codes into words. EndMessageFor gives the message and the class that steers the end
 * report on the screen, and EndReason gives a one-line reason, wording a few codes itself and
 * borrowing the message from EndMessageFor for the rest.
 */
#include "main/end_message.h"

#include <string>

#include "interface/console.h"
#include "interface/input_ended.h"
#include "numbers/real_text.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

EndMessage MakeEndMessage(std::string_view message, EndClass end_class) {
  EndMessage end;
  end.message = message;
  end.end_class = end_class;
  return end;
}

}  // namespace

EndMessage EndMessageFor(int exit_code) {
  // Must come before the range test: the code for ended input, 100, lies within 1 to 199 and would
  // otherwise be reported as a fatal error.
  if (exit_code == kInputEndedExitCode) {
    return MakeEndMessage("The input ended", EndClass::InputEnded);
  }
  if (exit_code >= 1 && exit_code <= 199) {
    return MakeEndMessage("Unknown Program Error # " + IntegerText(exit_code, 4), EndClass::Fatal);
  }
  switch (exit_code) {
    case 200: return MakeEndMessage("Division by Zero", EndClass::Arithmetic);
    case 201: return MakeEndMessage("Number out of Range", EndClass::Arithmetic);
    case 202: return MakeEndMessage("Stack Overflow Error", EndClass::Fatal);
    case 203: return MakeEndMessage("Heap Overflow Error", EndClass::Fatal);
    case 204: return MakeEndMessage("Bad Pointer Operation", EndClass::Fatal);
    case 205: return MakeEndMessage("Arithmetic Overflow", EndClass::Arithmetic);
    case 206: return MakeEndMessage("Arithmetic Underflow", EndClass::Arithmetic);
    case 207: return MakeEndMessage("Bad Arithmetic Operation", EndClass::Arithmetic);
    // Zero, negative codes and those above 207 end here, with an empty message and EndClass::None.
    default: return {};
  }
}

std::string EndReason(int exit_code, std::string_view input_ended_at) {
  switch (exit_code) {
    case kInputEndedExitCode:
      if (input_ended_at.empty()) return "the input ended";
      return "the input ended at \"" + std::string(input_ended_at) + "\"";
    // Named separately here, though EndMessageFor has no case of its own for this code or the
    // next.
    case kInputLineTooLong:
      return "a line of the input is longer than " + std::to_string(Console::kLineCapacity) +
             " characters, the most a line holds";
    case kConsoleReadFailed: return "the input could not be read";
    default:
      // Code 200 gives "Runtime error 200: Division by Zero". Code 0 would leave nothing after the
      // colon, so callers must keep it out.
      return "Runtime error " + std::to_string(exit_code) + ": " +
             EndMessageFor(exit_code).message.str();
  }
}

}  // namespace tarnwhistle
