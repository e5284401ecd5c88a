// make conformance: thousands of generated cases per family, both searches
// judged against the reference, and one table of the results.
//
//   conformance [CASES] [--family NAME] [--failures] [--cases]
//
// CASES per family (default 2000); --failures prints each failing case's
// command line and what went wrong (in known_failures.txt's form), and the
// seeds whose truth the reference could not decide; --cases prints every
// generated case's command line instead of judging.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "conformance/conformance_run.h"

using namespace tarnwhistle;
using namespace tarnwhistle::conformance;

int main(int argc, char** argv) {
  int cases = 2000;
  bool failures = false;
  bool list_cases = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--failures") {
      failures = true;
    } else if (arg == "--cases") {
      list_cases = true;
    } else if (arg == "--family" && i + 1 < argc) {
      only = argv[++i];
    } else {
      cases = std::atoi(arg.c_str());
    }
  }
  const FailureSink print = [&](const ConformanceCase& c, SearchKind kind, const Judgement& j) {
    if (!failures) return;
    std::printf("%s|%s|%u|%s\n    %s\n", SearchName(kind), c.family.c_str(), c.seed,
                j.detail.c_str(), CommandLine(c, kind).c_str());
  };
  if (list_cases) {
    for (const Family& family : Families()) {
      if (!only.empty() && only != family.name) continue;
      for (uint32_t seed = 1; seed <= static_cast<uint32_t>(cases); ++seed) {
        const std::optional<ConformanceCase> c = family.make(seed);
        std::printf("%s|%u|%s\n", family.name, seed,
                    c ? CommandLine(*c, SearchKind::kThorough).c_str() : "undecided");
      }
    }
    return 0;
  }
  std::vector<Tally> rows;
  const auto start = std::chrono::steady_clock::now();
  for (const Family& family : Families()) {
    if (!only.empty() && only != family.name) continue;
    const auto left_out = [&](uint32_t seed) {
      if (failures) std::printf("undecided|%s|%u\n", family.name, seed);
    };
    for (const Tally& row : RunFamily(family, 1, cases, print, left_out)) rows.push_back(row);
    std::fflush(stdout);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("\n%d cases per family, seeds 1 to %d, %.0f s\n\n%s", cases, cases, seconds,
              TableText(rows).c_str());
  return 0;
}
