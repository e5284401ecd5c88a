#ifndef TARNWHISTLE_MAIN_DIALOGUE_HELP_SCREEN_H_
#define TARNWHISTLE_MAIN_DIALOGUE_HELP_SCREEN_H_

#include <string>
#include <vector>

namespace tarnwhistle {

// The screen F1 shows at any prompt: the keys, the equation language in
// brief, the switches and where the manual is, in 80x25, its last row
// asking for ENTER.
std::vector<std::string> HelpScreen();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_HELP_SCREEN_H_
