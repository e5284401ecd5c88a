#include "main/dialogue/title.h"

#include <string>

#include "main/version.h"

namespace tarnwhistle {

void ShowTitle(Console& console) {
  console.ClearScreen();
  console.MoveCursor(1, 8);
  console.WriteLine("                   Tarnwhistle - General Purpose Equation Solver");
  console.EndLine();
  console.WriteLine("                                  Version " + std::string(kVersion));
  console.MoveCursor(1, 19);
  console.WriteLine("     Finds the real solutions of an equation within a range of its unknown");
  console.MoveCursor(1, 23);
  console.Write("                               Press <ENTER> to begin   ");
  // Whatever is typed only continues. An input that has ended already is an
  // empty script: the equation prompt finds its end and ends the program.
  console.ReadLineOrEnd();
}

}  // namespace tarnwhistle
