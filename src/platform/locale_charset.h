#ifndef TARNWHISTLE_PLATFORM_LOCALE_CHARSET_H_
#define TARNWHISTLE_PLATFORM_LOCALE_CHARSET_H_

namespace tarnwhistle {

// True when the character set of the locale that the environment names
// (LC_ALL, LC_CTYPE, LANG) is UTF-8, so that the terminal can be expected to
// show characters beyond ASCII. The program's own locale stays "C".
bool LocaleIsUtf8();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_LOCALE_CHARSET_H_
