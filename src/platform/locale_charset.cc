#include "platform/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarnwhistle {
namespace {

// "UTF-8", "utf8", "en_US.UTF-8" and the like.
bool NamesUtf8(std::string_view name) {
  std::string plain;
  for (char c : name) {
    if (c != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain.find("utf8") != std::string::npos;
}

// The locale's name as the C library would pick it: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

bool LocaleIsUtf8() {
  // A locale of its own, so the program's global locale (and with it the
  // decimal point of every number it writes) is not changed.
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    // The named locale is not installed; its name still tells what the
    // terminal was set up for.
    return NamesUtf8(LocaleName());
  }
  const bool utf8 = NamesUtf8(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return utf8;
}

}  // namespace tarnwhistle
