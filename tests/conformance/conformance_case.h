#ifndef TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_CASE_H_
#define TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_CASE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/search.h"
#include "reference/compiled_equation.h"
#include "reference/reference_roots.h"

namespace tarnwhistle::conformance {

// A true root of a case's equation, from the reference or in closed form.
struct TrueRoot {
  reference::RootBracket where;
  int multiplicity = 1;  // where the family knows it; 1 otherwise
};

// One generated equation with its answer key: what -e is given (the
// equation, -v values, -u and -r's two texts) and what is true of it.
struct ConformanceCase {
  std::string family;
  uint32_t seed = 0;
  std::string equation;
  std::vector<reference::GivenText> values;
  std::string unknown = "X";
  std::string low;   // the range's ends as typed, read as -r reads them
  std::string high;
  // Every true root in and near the range, in increasing order.
  std::vector<TrueRoot> roots;
  // Where the equation holds on a whole interval (it has no separate roots there).
  std::optional<std::pair<double, double>> holds;
  // Inside the default search's design limits: its roots and its values'
  // scale above 1E-6.
  bool default_in_limits = true;
};

// The command line that reproduces `c` with the search `kind`.
std::string CommandLine(const ConformanceCase& c, SearchKind kind);

}  // namespace tarnwhistle::conformance

#endif  // TARNWHISTLE_TESTS_CONFORMANCE_CONFORMANCE_CASE_H_
