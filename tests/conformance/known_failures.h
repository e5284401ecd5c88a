/*
 * Loads the list of cases a search is known to get wrong and answers whether a given search,
 * family and seed is on it. The sample test asks this to pass over listed cases, while the
 * known-failures test runs the rows themselves, so both work from one list.
 */
#ifndef TARNWHISTLE_TESTS_CONFORMANCE_KNOWN_FAILURES_H_
#define TARNWHISTLE_TESTS_CONFORMANCE_KNOWN_FAILURES_H_

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "conformance/conformance_run.h"

namespace tarnwhistle::conformance {

// A row of known_failures.txt: a generated case that a search fails today.
struct KnownFailure {
  std::string search;  // "thorough" or "default"
  std::string family;
  uint32_t seed = 0;
  std::string reason;
  int line = 0;
};

// The rows of the file at `path` ("search|family|seed|reason", '#' comments).
inline std::vector<KnownFailure> ReadKnownFailures(const std::string& path) {
  std::vector<KnownFailure> rows;
  std::ifstream in(path);
  std::string text;
  // Comments and blank lines are counted too, so the number matches the file as an editor shows
  // it.
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    // Splitting stops after three bars, so a reason may contain '|' itself: "default|f|7|a|b"
    // gives the reason "a|b".
    for (size_t bar; fields.size() < 3 && (bar = text.find('|', start)) != std::string::npos;
         start = bar + 1) {
      fields.push_back(text.substr(start, bar - start));
    }
    fields.push_back(text.substr(start));
    if (fields.size() != 4) continue;
    rows.push_back({fields[0], fields[1], static_cast<uint32_t>(std::stoul(fields[2])), fields[3],
                    line});
  }
  return rows;
}

inline bool IsKnownFailure(const std::vector<KnownFailure>& rows, SearchKind kind,
                           const std::string& family, uint32_t seed) {
  for (const KnownFailure& row : rows) {
    if (row.search == SearchName(kind) && row.family == family && row.seed == seed) return true;
  }
  return false;
}

}  // namespace tarnwhistle::conformance

#endif  // TARNWHISTLE_TESTS_CONFORMANCE_KNOWN_FAILURES_H_
