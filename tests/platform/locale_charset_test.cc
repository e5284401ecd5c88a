/*
 * Checks LocaleIsUtf8 against a table of LC_ALL, LC_CTYPE and LANG settings, with all three
 * cleared before each row and the process's own values restored after it.
 */
#include "platform/locale_charset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

namespace tarnwhistle {
namespace {

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (size_t k = 0; k < kNames.size(); ++k) {
      const char* value = getenv(kNames[k]);
      // Copied before unsetenv, which may invalidate the pointer from getenv. An unset variable
      // stays nullopt, so the destructor can tell it from one set to "".
      if (value != nullptr) saved_[k] = value;
      unsetenv(kNames[k]);
    }
  }
  ~LocaleEnvironment() {
    for (size_t k = 0; k < kNames.size(); ++k) {
      if (saved_[k]) {
        setenv(kNames[k], saved_[k]->c_str(), 1);
      } else {
        unsetenv(kNames[k]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::array<std::optional<std::string>, 3> saved_;
};

TEST(LocaleIsUtf8Test, TheLocaleTheEnvironmentNames) {
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"C", nullptr, nullptr, false},
      {"POSIX", nullptr, "C.UTF-8", false},  // LC_ALL comes first
      {"C.UTF-8", nullptr, nullptr, true},
      {"", "C.UTF-8", "C", true},  // an empty variable does not count
      {nullptr, nullptr, "C.utf8", true},
      // Not installed: the name still tells.
      {nullptr, nullptr, "xx_XX.UTF-8", true},
      {nullptr, nullptr, "xx_XX.ISO-8859-1", false},
  };
  for (const auto& c : cases) {
    // Lives for one row only: otherwise LC_CTYPE=C.UTF-8 from the fifth row would still outrank
    // LANG in the last row, which expects false.
    const LocaleEnvironment environment;
    // Null leaves the variable unset, while "" sets it to an empty value.
    if (c.lc_all) setenv("LC_ALL", c.lc_all, 1);
    if (c.lc_ctype) setenv("LC_CTYPE", c.lc_ctype, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    EXPECT_EQ(LocaleIsUtf8(), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace tarnwhistle
