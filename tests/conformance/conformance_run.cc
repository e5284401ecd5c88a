/*
 * Makes each seed's case once and has both searches judged on it, so a family's two rows rest on
 * the same equations. The counts gathered this way are then laid out as a Markdown table.
 */
#include "conformance/conformance_run.h"

#include <cstdio>

namespace tarnwhistle::conformance {

const char* SearchName(SearchKind kind) {
  return kind == SearchKind::kThorough ? "thorough" : "default";
}

std::vector<Tally> RunFamily(const Family& family, uint32_t first_seed, int count,
                             const FailureSink& failed,
                             const std::function<void(uint32_t)>& undecided) {
  std::vector<Tally> rows;
  for (const SearchKind kind : kSearches) rows.push_back({family.name, kind});
  // The end is excluded: first seed 1 and count 2000 run seeds 1 to 2000. The sum must fit in 32
  // bits, or it wraps.
  for (uint32_t seed = first_seed; seed < first_seed + static_cast<uint32_t>(count); ++seed) {
    const std::optional<ConformanceCase> c = family.make(seed);
    // Reported once per seed, though both rows count it below.
    if (!c && undecided) undecided(seed);
    for (Tally& row : rows) {
      if (!c) {
        ++row.undecided;
        continue;
      }
      const Judgement judgement = Judge(*c, row.search);
      if (judgement.left_out) {
        // Not in cases either, so cases, undecided and outside add up to count.
        ++row.outside;
        continue;
      }
      ++row.cases;
      row.found += judgement.Ok();
      row.missed += judgement.missed;
      row.false_entries += judgement.false_entry;
      row.wrong_status += judgement.wrong_status;
      row.near_misses += judgement.near_miss;
      // An empty sink must not be called: std::function would throw.
      if (judgement.Fault(row.search) && failed) failed(*c, row.search, judgement);
    }
  }
  return rows;
}

std::string TableText(const std::vector<Tally>& rows) {
  std::string text =
      "| family | search | cases | found | missed | false | wrong status | near miss | "
      "undecided truth | outside limits |\n"
      "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|\n";
  for (const Tally& row : rows) {
    // Text beyond 255 characters would be cut, the line's end first.
    char line[256];
    std::snprintf(line, sizeof line, "| %s | %s | %d | %d | %d | %d | %d | %d | %d | %d |\n",
                  row.family.c_str(), SearchName(row.search), row.cases, row.found, row.missed,
                  row.false_entries, row.wrong_status, row.near_misses, row.undecided,
                  row.outside);
    text += line;
  }
  return text;
}

}  // namespace tarnwhistle::conformance
