#ifndef TARNWHISTLE_COMPILER_COMPILER_H_
#define TARNWHISTLE_COMPILER_COMPILER_H_

// The compiler's face: what the program above the solver takes from
// compiler/. The rest of compiler/ (the steps, their shared context, the
// conversion to postfix) is the compiler's own.

// The entry point and its result: the compiled equation and its variables,
// or the one error that stopped it, with the hint shown under that error.
#include "compiler/compile_hint.h"
#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
// The rules on the variables that the dialogue and the one-shot mode ask
// for (PI, how many, which is the unknown), and the function names that
// help lists and completion offers.
#include "compiler/function_table.h"
#include "compiler/variable_rules.h"
// The language's words and characters that the reader of constant
// expressions at the prompts shares with it: its messages, the form of a
// constant and the characters that end an operand.
#include "compiler/compiler_messages.h"
#include "compiler/constant_text.h"
#include "compiler/working_text.h"

#endif  // TARNWHISTLE_COMPILER_COMPILER_H_
