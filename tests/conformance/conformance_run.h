#ifndef TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_RUN_H_
#define TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_RUN_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "conformance/conformance_case.h"
#include "conformance/families.h"
#include "conformance/judge.h"

namespace tarnwhistle::conformance {

// The searches in the order the table shows them.
inline constexpr SearchKind kSearches[] = {SearchKind::kThorough, SearchKind::kDefault};
const char* SearchName(SearchKind kind);  // "thorough" or "default"

// One row of the table: one family, one search.
struct Tally {
  std::string family;
  SearchKind search = SearchKind::kThorough;
  int cases = 0;       // judged
  int undecided = 0;   // left out: the reference could not decide the truth
  int outside = 0;     // left out: outside the search's design limits
  int found = 0;       // everything right
  int missed = 0;
  int false_entries = 0;
  int wrong_status = 0;
  int near_misses = 0;
};

using FailureSink =
    std::function<void(const ConformanceCase&, SearchKind, const Judgement&)>;

// Seeds first_seed to first_seed + count - 1 of `family`, judged by both
// searches; each case that is not right goes to `failed` as well, and the
// seed of each case whose truth the reference cannot decide to `undecided`.
std::vector<Tally> RunFamily(const Family& family, uint32_t first_seed, int count,
                             const FailureSink& failed,
                             const std::function<void(uint32_t)>& undecided = {});

// The table as Markdown: family x search x found / missed / false / wrong status.
std::string TableText(const std::vector<Tally>& rows);

}  // namespace tarnwhistle::conformance

#endif  // TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_RUN_H_
