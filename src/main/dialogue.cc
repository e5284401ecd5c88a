/*
 * Sets fixed values without using the console: variable 1 becomes the unknown, and the range is
 * replaced by a default-constructed one, whatever it held.
 */
#include "main/dialogue.h"

// Stand-in until the dialogue is built.
namespace tarnwhistle {

void GetVariables(Console& console, VariableTable& variables, int16_t& unknown_index) {
  (void)console;
  unknown_index = 1;
  variables.Entry(1).IsUnknown = true;
}

void GetRange(Console& console, const VariableTable& variables, int16_t unknown_index,
              SearchRange& range) {
  (void)console, (void)variables, (void)unknown_index;
  range = SearchRange();
}

}  // namespace tarnwhistle
