#ifndef TARNWHISTLE_TESTS_SUPPORT_NUMBER_NAME_H_
#define TARNWHISTLE_TESTS_SUPPORT_NUMBER_NAME_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tarnwhistle {

// A case's name made of the number it is about, for a table of examples
// that has no other name: letters, digits and '_' only, as a test name
// must be (-0.000001 is minus1eminus06, 1.5 is 1_5).
inline std::string NumberName(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  std::string name;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '-') {
      name += "minus";
    } else if (*c == '.') {
      name += '_';
    } else if (*c != '+') {
      name += *c;
    }
  }
  return name;
}

// The name generator for a table whose cases hold their number in `value`.
struct ValueName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& param_info) const {
    return NumberName(param_info.param.value);
  }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_SUPPORT_NUMBER_NAME_H_
