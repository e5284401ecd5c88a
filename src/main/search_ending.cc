#include "main/search_ending.h"

#include <string_view>

#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

// The dialogue's advice after a hint line; A is an answer only there.
constexpr std::string_view kEnterA = " Enter A for the thorough search.";

// Builds the lines and the one-line reason from the same sentences.
class Wording {
 public:
  explicit Wording(SearchEnding& ending) : ending_(ending) {}

  void Notice(std::string_view indent, std::string_view sentence) {
    ending_.notice.push_back(std::string(indent) + std::string(sentence));
    AddToReason(sentence);
  }
  void EmptyNoticeLine() { ending_.notice.emplace_back(); }
  void UnderList(std::string_view indent, std::string_view sentence) {
    ending_.under_list.push_back(std::string(indent) + std::string(sentence));
    AddToReason(sentence);
  }
  // A line under the default search's list when it may lack solutions.
  void Hint(std::string_view sentence) {
    ending_.under_list.push_back("  " + std::string(sentence) + std::string(kEnterA));
    ending_.offers_thorough_search = true;
    AddToReason(sentence);
  }

 private:
  void AddToReason(std::string_view sentence) {
    if (!ending_.reason.empty()) ending_.reason += ' ';
    ending_.reason += sentence;
  }

  SearchEnding& ending_;
};

std::string HoldsWhere(const SearchRange& holds) {
  return "Equation holds everywhere from " + ScientificText(holds.low) + " to " +
         ScientificText(holds.high) + ";";
}

void SayEnd(const SearchResult& result, Wording& wording) {
  switch (result.end) {
    case SearchEnd::kTooManyCandidates:
      wording.EmptyNoticeLine();
      wording.Notice("      ", "Equation has too many possible solutions.");
      wording.Notice("       ", "Please decrease the width of the range.");
      wording.EmptyNoticeLine();
      return;
    case SearchEnd::kRecordsDropped:
      wording.Notice("      ", "Not every possible solution could be examined.");
      return;
    case SearchEnd::kHolds:
      wording.EmptyNoticeLine();
      wording.Notice("      ", HoldsWhere(result.holds));
      wording.Notice("      ", "its solutions are not separate points.");
      wording.EmptyNoticeLine();
      return;
    case SearchEnd::kMoreRoots:
      wording.UnderList("     ", "More solutions lie in the range: the lowest 20 are listed.");
      return;
    case SearchEnd::kListFull:
      wording.Hint("The list is full: more may lie in the range.");
      return;
    case SearchEnd::kComplete:
      return;
  }
}

}  // namespace

// A full list says it, whatever else the search saw.
SearchEnding EndingOf(const SearchResult& result) {
  SearchEnding ending;
  Wording wording(ending);
  SayEnd(result, wording);
  if (result.may_be_incomplete && result.end != SearchEnd::kListFull) {
    wording.Hint("A solution may have been missed.");
  }
  if (result.end == SearchEnd::kHolds) {
    ending.verdict = SearchEnding::Verdict::kHolds;
  } else if (!ending.reason.empty()) {
    ending.verdict = SearchEnding::Verdict::kIncomplete;
  }
  return ending;
}

}  // namespace tarnwhistle
