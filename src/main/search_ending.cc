#include "main/search_ending.h"

#include <string>
#include <string_view>
#include <utility>

#include "numbers/real_text.h"
#include "solver/search.h"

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
  // A line under the list that -e says otherwise (by its status, or
  // another sentence for its reason).
  void UnderListOnly(std::string line) { ending_.under_list.push_back(std::move(line)); }
  void Reason(std::string_view sentence) { AddToReason(sentence); }
  void Hint(std::string_view sentence) {
    HintOnly(sentence);
    AddToReason(sentence);
  }
  // The hint where -e's reason already says that the search was cut short.
  void HintOnly(std::string_view sentence) {
    ending_.under_list.push_back("  " + std::string(sentence) + std::string(kEnterA));
    ending_.offers_thorough_search = true;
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
      // Only a proof that left nothing undecided below them makes the 20
      // the lowest.
      wording.UnderList("     ", result.proof.undecided == 0
                                     ? "More solutions lie in the range: the lowest 20 are listed."
                                     : "More solutions lie in the range: 20 of them are listed.");
      return;
    case SearchEnd::kListFull:
      wording.Hint("The list is full: more may lie in the range.");
      return;
    case SearchEnd::kComplete:
      return;
  }
}

// The thorough search's proof of a complete list: one line when the rest
// of the range holds no root; else the lowest undecided stretches in the
// list's ten digits and how many more, and for -e the lowest in its own
// form and the count.
void SayProof(const RangeProof& proof, Wording& wording) {
  if (!proof.checked) return;
  if (proof.undecided == 0) {
    wording.UnderListOnly("  " + std::string(kNoOtherRoot));
    return;
  }
  for (int i = 0; i < proof.Shown(); ++i) {
    const SearchRange& stretch = proof.stretches[static_cast<size_t>(i)];
    wording.UnderListOnly("     " +
                          NoDecision(SignificantText(stretch.low), SignificantText(stretch.high)));
  }
  if (proof.undecided > proof.Shown()) {
    wording.UnderListOnly("     and " + std::to_string(proof.undecided - proof.Shown()) +
                          " more stretches with no decision");
  }
  const SearchRange& lowest = proof.stretches[0];
  std::string reason = NoDecision(PlainScientificText(lowest.low), PlainScientificText(lowest.high));
  if (proof.undecided > 1) {
    const int more = proof.undecided - 1;
    reason += " and in " + std::to_string(more) + (more == 1 ? " more stretch" : " more stretches");
  }
  wording.Reason(reason + ": the range may hold more solutions.");
}

}  // namespace

std::string MenuLine(const SearchEnding& ending, bool graph) {
  // Each fits in 80 columns with the answer typed after it.
  if (ending.offers_thorough_search) {
    return graph ? " Enter P to print, G to graph, A to search thoroughly, Q to quit or <Enter> : "
                 : " Enter P to print, A to search thoroughly, Q to quit or <Enter> to continue : ";
  }
  return graph ? " Enter P to print, G to graph, Q to quit or <Enter> to continue : "
               : " Enter P to print, Q to quit or <Enter> to continue : ";
}

// A full list says it, whatever else the search saw. A search that ended
// short of examining every candidate, or saw a sign of a root it could not
// settle, may have missed one.
SearchEnding EndingOf(const SearchResult& result) {
  SearchEnding ending;
  Wording wording(ending);
  SayEnd(result, wording);
  constexpr std::string_view kMissed = "A solution may have been missed.";
  const bool cut_short = result.end == SearchEnd::kTooManyCandidates ||
                         result.end == SearchEnd::kRecordsDropped;
  if (cut_short) {
    wording.HintOnly(kMissed);
  } else if (result.may_be_incomplete && result.end != SearchEnd::kListFull) {
    wording.Hint(kMissed);
  }
  const bool proven_list =
      result.end == SearchEnd::kComplete ||
      (result.end == SearchEnd::kMoreRoots && result.proof.undecided > 0);
  if (proven_list) SayProof(result.proof, wording);
  if (result.end == SearchEnd::kHolds) {
    ending.verdict = SearchEnding::Verdict::kHolds;
  } else if (proven_list && result.proof.undecided > 0) {
    ending.verdict = SearchEnding::Verdict::kUndecided;
  } else if (!ending.reason.empty()) {
    ending.verdict = SearchEnding::Verdict::kIncomplete;
  }
  return ending;
}

}  // namespace tarnwhistle
