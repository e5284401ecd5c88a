#ifndef TARNWHISTLE_MAIN_DIALOGUE_TITLE_H_
#define TARNWHISTLE_MAIN_DIALOGUE_TITLE_H_

#include "interface/console.h"

namespace tarnwhistle {

// The title screen; returns when the user has pressed ENTER.
void ShowTitle(Console& console);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_TITLE_H_
