/*
 * Builds the help text as a list of screen rows, one string to a row. The function names come from
 * the compiler's own table, so a renamed function shows up here by itself, while the other rows
 * are fixed text to be kept in step by hand.
 */
#include "main/dialogue/help_screen.h"

#include <string_view>

#include "compiler/compiler.h"

namespace tarnwhistle {
namespace {

// Half of the sixteen functions (the first or the second), as the compiler
// knows them without their "(".
std::string FunctionNames(size_t half) {
  // With sixteen functions this is 8: half 0 covers indexes 0 to 7 and half 1 covers 8 to 15. An
  // odd table size would round down and leave the last name out, and a half above 1 would read
  // past the table.
  constexpr size_t kHalf = kFunctionTexts.size() / 2;
  std::string names;
  for (size_t k = half * kHalf; k < (half + 1) * kHalf; ++k) {
    const std::string_view text = kFunctionTexts[k];
    if (!names.empty()) names += ' ';
    // Drops the closing "(" of the table's text, so five characters add four.
    names += text.substr(0, text.size() - 1);
  }
  return names;
}

}  // namespace

std::vector<std::string> HelpScreen() {
  // These are exactly 25 strings, the full height of the screen, so a row added here needs another
  // one removed.
  return {
      "Tarnwhistle - Help",
      "",
      "Keys  Left Right Home End (or Ctrl-B Ctrl-F Ctrl-A Ctrl-E) move in the line",
      "      Alt-B Alt-F move by words; Alt-D Alt-Backspace kill the word on, back",
      "      Backspace, Delete (or Ctrl-D) delete; Escape clears the line",
      "      Ctrl-K Ctrl-U Ctrl-W kill to the end, to the start, the word before;",
      "      Ctrl-Y yanks back what was killed; Ctrl-L draws the screen again",
      "      Up Down walk the earlier answers to the same prompt; Ctrl-R searches",
      "      them as you type; Tab completes a function's or a variable's name",
      "      An empty line (or Ctrl-D) at Enter Equation ends the program",
      "",
      "Equation  left=right, or one expression whose zeros are wanted",
      "      names: a letter, then up to 4 more (X, X1, ALPHA); PI is pi",
      "      constants: 2, 0.5, 2.5E3 (no sign after E); at a prompt also -.5, 1e-3",
      "      operators, weakest first: + -, * /, the sign - (or !), ^",
      "      a sign after an operator needs parentheses: 2*(-X), X^(-2)",
      "      functions, angles in radians: " + FunctionNames(0),
      "                                    " + FunctionNames(1),
      "      SAME recalls the previous equation; ? or U marks the unknown",
      "",
      "Switches  /t trace   /n trace and stop at every step   /a thorough search",
      "      /g graph at the menu   -e EQUATION solves one for a script (--help)",
      "Manual  man tarnwhistle (in the source tree: man -l man/tarnwhistle.1)",
      "",
      "  press <ENTER> to return",
  };
}

}  // namespace tarnwhistle
