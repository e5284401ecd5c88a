#ifndef TARNWHISTLE_TESTS_CONFORMANCE_FAMILIES_H_
#define TARNWHISTLE_TESTS_CONFORMANCE_FAMILIES_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "conformance/conformance_case.h"

namespace tarnwhistle::conformance {

// A kind of equation, generated from a seed with randomised parameters and
// scales. A generator gives nothing where the reference could not decide
// the truth of the case it drew; such cases are left out and counted.
struct Family {
  const char* name;
  std::optional<ConformanceCase> (*make)(uint32_t seed);
};

std::span<const Family> Families();

// The family named `name`, or nothing.
const Family* FamilyNamed(const std::string& name);

}  // namespace tarnwhistle::conformance

#endif  // TARNWHISTLE_TESTS_CONFORMANCE_FAMILIES_H_
