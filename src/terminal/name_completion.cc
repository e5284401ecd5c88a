#include "terminal/name_completion.h"

#include <algorithm>
#include <string_view>

#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

using Characters = std::vector<std::string>;

bool IsLetter(char c) { return IsUpperLetter(UpperCase(c)); }

// A character of a name or a number of the equation language.
bool IsNameCharacter(const std::string& character) {
  return character.size() == 1 && (IsLetter(character[0]) || IsDigit(character[0]));
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

std::string Joined(const Characters& characters, size_t from, size_t to) {
  std::string text;
  for (size_t k = from; k < to; ++k) text += characters[k];
  return text;
}

// `upper` in lower case where `typed` has lower-case letters and no
// upper-case one, else as it is.
std::string InCaseOf(std::string_view typed, std::string upper) {
  const auto is_lower = [](char c) { return c >= 'a' && c <= 'z'; };
  if (std::none_of(typed.begin(), typed.end(), is_lower)) return upper;
  if (std::any_of(typed.begin(), typed.end(), IsUpperLetter)) return upper;
  for (char& c : upper) {
    if (IsUpperLetter(c)) c = static_cast<char>(c - 'A' + 'a');
  }
  return upper;
}

// A name as Tab compares it: upper case, without a function's "(".
std::string Key(std::string_view name) {
  if (name.ends_with('(')) name.remove_suffix(1);
  return Upper(name);
}

// The names that `line` holds (runs of letters and digits that begin with a
// letter, no function's name before its "("), in upper case, except the
// run that begins at `skip`.
std::vector<std::string> NamesInLine(const Characters& line, size_t skip) {
  std::vector<std::string> names;
  for (size_t start = 0; start < line.size();) {
    size_t end = start;
    while (end < line.size() && IsNameCharacter(line[end])) ++end;
    if (end == start) {
      ++start;
      continue;
    }
    const bool function = end < line.size() && line[end] == "(";
    if (start != skip && IsLetter(line[start][0]) && !function) {
      names.push_back(Upper(Joined(line, start, end)));
    }
    start = end;
  }
  return names;
}

// The names of `candidates` that begin with `prefix` (upper case), each
// once, in upper case.
std::vector<std::string> Matches(const std::vector<std::string>& candidates,
                                 const std::string& prefix) {
  std::vector<std::string> matches;
  for (const std::string& candidate : candidates) {
    const std::string key = Key(candidate);
    if (!key.starts_with(prefix)) continue;
    const auto same = [&key](const std::string& match) { return Key(match) == key; };
    if (std::none_of(matches.begin(), matches.end(), same)) matches.push_back(Upper(candidate));
  }
  return matches;
}

}  // namespace

std::optional<std::string> CompletionAt(const Characters& line, size_t cursor,
                                        const std::vector<std::string>& names) {
  size_t start = cursor;
  while (start > 0 && IsNameCharacter(line[start - 1])) --start;
  const std::string typed = Joined(line, start, cursor);
  if (!typed.empty() && IsDigit(typed[0])) return std::nullopt;  // a number
  std::vector<std::string> candidates = names;
  for (std::string& name : NamesInLine(line, start)) candidates.push_back(std::move(name));
  const std::string prefix = Upper(typed);
  const std::vector<std::string> matches = Matches(candidates, prefix);
  if (matches.empty()) return std::nullopt;
  std::string common = matches.front();
  for (const std::string& match : matches) {
    const auto differ = std::mismatch(common.begin(), common.end(), match.begin(), match.end());
    common.erase(differ.first, common.end());
  }
  std::string added = InCaseOf(typed, common.substr(prefix.size()));
  if (added.empty() && matches.size() > 1) return std::nullopt;
  return added;
}

}  // namespace tarnwhistle
