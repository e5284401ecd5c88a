#ifndef TARNWHISTLE_FUZZ_EXPRESSION_READER_H_
#define TARNWHISTLE_FUZZ_EXPRESSION_READER_H_

#include <bit>
#include <cstdint>

#include "byte_reader.h"
#include "compiler/rpn_expression.h"
#include "numbers/real.h"

namespace tarnwhistle {

// Values where the guards and the run-time errors lie, ties and plain
// numbers; or a float from the bytes.
inline Real ValueFrom(ByteReader& bytes) {
  static constexpr double kValues[] = {
      0,      1,     -1,    2,     0.5,     3,    -2,       10,     1e-6,   5e-7,
      -5e-7,  88.02, 88.1,  -88.1, 1e38,    1e-38, 9.9e25,  1.5708, 0.7854, 3e9,
      -3e9,   100,   0.25,  1.5,   -8,      7,    0.1,      1e-4,   -1e-4,  1.0000001};
  const uint8_t pick = bytes.Next();
  if (pick < sizeof kValues / sizeof kValues[0]) return Real::Nearest(kValues[pick]);
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | bytes.Next();
  const double d = std::bit_cast<float>(bits);
  if (!(d == d) || d > 1e38 || d < -1e38 || (d != 0 && d < 1e-38 && d > -1e-38)) return Real();
  return Real::Nearest(d);
}

// An expression over the unknown, entry 1, and the table of its variables.
struct FuzzedExpression {
  RpnExpression rpn;
  VariableTable variables;
};

// Any item sequence (unknown kinds, codes and variable entries, short
// stacks and a missing end mark included), then the values of entries 2
// to 4.
inline FuzzedExpression ReadExpression(ByteReader& bytes) {
  FuzzedExpression expression;
  RpnExpression& rpn = expression.rpn;
  const int items = bytes.Next() % (RpnExpression::kPlaces + 1);
  for (int place = 1; place <= items; ++place) {
    RpnItem& item = rpn.Place(place);
    item.kind = static_cast<ItemKind>(bytes.Next() % 6);  // 5 is no kind
    item.code = static_cast<int16_t>(static_cast<int8_t>(bytes.Next()) % 24);
    if (item.kind == ItemKind::kConstant) item.value = ValueFrom(bytes);
  }
  if (bytes.Next() % 8 == 0) {  // now and then no end mark at all
    for (int place = items + 1; place <= RpnExpression::kPlaces; ++place) {
      rpn.Place(place) = {ItemKind::kConstant, 0, 0, Real::FromInt(place)};
    }
  }
  for (int entry = 2; entry <= 4; ++entry) {
    expression.variables.Entry(entry).value = ValueFrom(bytes);
  }
  return expression;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_FUZZ_EXPRESSION_READER_H_
