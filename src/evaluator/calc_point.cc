#include "evaluator/calc_point.h"

// Stand-in until the evaluator is built.
namespace tarnwhistle {

Real CalcPoint(const RpnExpression& rpn, VariableTable& variables, int16_t unknown, bool& failed,
               const Tracer& tracer) {
  (void)rpn, (void)variables, (void)unknown, (void)tracer;
  failed = true;
  return Real();
}

}  // namespace tarnwhistle
