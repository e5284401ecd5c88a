#ifndef TARNWHISTLE_MAIN_ROOT_KIND_TEXT_H_
#define TARNWHISTLE_MAIN_ROOT_KIND_TEXT_H_

#include <string_view>

#include "solver/search.h"

namespace tarnwhistle {

// After a thorough search's near root, in the list, the report and -e's
// lines: one the arithmetic cannot tell from a near miss.
inline std::string_view RootKindSuffix(RootKind kind) {
  return kind == RootKind::kNearRoot ? "  (near root)" : "";
}

// A root's kind as --json names it.
inline std::string_view RootKindName(RootKind kind) {
  switch (kind) {
    case RootKind::kSignChange: return "sign change";
    case RootKind::kExactZero: return "exact zero";
    case RootKind::kNearRoot: return "near root";
  }
  return "";
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ROOT_KIND_TEXT_H_
