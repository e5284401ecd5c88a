#ifndef TARNWHISTLE_MAIN_GRAPH_GRAPH_SCREEN_H_
#define TARNWHISTLE_MAIN_GRAPH_GRAPH_SCREEN_H_

#include "interface/console.h"
#include "main/program_state.h"

namespace tarnwhistle {

// Draws the equation of this pass (left side minus right side) over its
// range on the whole screen, in Braille cells when the console shows UTF-8,
// and waits for ENTER. Whatever is typed is not looked at.
void ShowGraph(Console& console, const ProgramState& state);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_GRAPH_GRAPH_SCREEN_H_
