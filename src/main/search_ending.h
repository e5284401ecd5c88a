#ifndef TARNWHISTLE_MAIN_SEARCH_ENDING_H_
#define TARNWHISTLE_MAIN_SEARCH_ENDING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "solver/search.h"

namespace tarnwhistle {

// What a search's end says, in the one set of words that the screen, the
// printed report and the one-shot mode share. The screen lays the words
// out as lines; -e joins them into one.
struct SearchEnding {
  // How -e sums the end up, for its exit status and --json status.
  enum class Verdict : uint8_t { kComplete, kIncomplete, kHolds, kUndecided };

  Verdict verdict = Verdict::kComplete;
  // The screen's lines between the progress line and the list, each
  // indented as shown, "" for an empty line.
  std::vector<std::string> notice;
  // The lines under the list, on the screen and in the report.
  std::vector<std::string> under_list;
  // A line under the list names the thorough search, which A at the menu
  // then runs.
  bool offers_thorough_search = false;
  // The same sentences on one line, without the dialogue's advice to enter
  // A: -e's standard error and --json reason. Empty when complete.
  std::string reason;
};

// The words for `result`, whichever search gave it.
SearchEnding EndingOf(const SearchResult& result);

// The menu under the list, naming A where a line under the list offers
// the thorough search, and G with the graph (/g).
std::string MenuLine(const SearchEnding& ending, bool graph);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_SEARCH_ENDING_H_
