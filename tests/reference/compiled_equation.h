#ifndef TARNWHISTLE_TESTS_REFERENCE_COMPILED_EQUATION_H_
#define TARNWHISTLE_TESTS_REFERENCE_COMPILED_EQUATION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/rpn_expression.h"
#include "numbers/real.h"
#include "numbers/result.h"

namespace tarnwhistle::reference {

// A variable's value as -v gives it: NAME and the text after '='.
using GivenText = std::pair<std::string, std::string>;

// An equation compiled as -e compiles it: the program's compiler, the
// values read as -v reads them (PI its own), the unknown named.
struct CompiledEquation {
  RpnExpression rpn;
  VariableTable variables;
  int16_t unknown = 0;
};

// The compiled equation, or why the text does not compile or a value or
// the unknown is not right.
Result<CompiledEquation> CompileEquation(const std::string& text,
                                         const std::vector<GivenText>& values,
                                         const std::string& unknown);

// A range end or value as -r and -v read it (a number or a constant
// expression such as PI/2 or SQR(2)); nothing when it has no value.
std::optional<Real> ValueOfText(const std::string& text);

}  // namespace tarnwhistle::reference

#endif  // TARNWHISTLE_TESTS_REFERENCE_COMPILED_EQUATION_H_
