#include "terminal/line_editor.h"

#include <cassert>
#include <string_view>
#include <utility>

#include "interface/utf8.h"
#include "numbers/characters.h"
#include "terminal/name_completion.h"

namespace tarnwhistle {
namespace {

using Characters = std::vector<std::string>;

// A line of whole UTF-8 characters, as a History keeps it, split into them.
Characters SplitCharacters(const std::string& line) {
  Characters characters;
  for (size_t k = 0; k < line.size();) {
    // A length of 0 would keep `k` in place and loop forever; lines that passed IsTypedLine have
    // none.
    const size_t length = Utf8Length(static_cast<unsigned char>(line[k]));
    assert(length > 0);
    characters.push_back(line.substr(k, length));
    k += length;
  }
  return characters;
}

size_t ByteCount(const Characters& characters) {
  size_t bytes = 0;
  for (const std::string& character : characters) bytes += character.size();
  return bytes;
}

bool IsBlank(const std::string& character) { return character == " "; }

// A character of a word for Alt-b and its kin: a letter or a digit, and
// any character outside ASCII, as readline has it.
bool IsWordCharacter(const std::string& character) {
  const char c = character[0];
  return character.size() > 1 || IsUpperLetter(UpperCase(c)) || IsDigit(c);
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

}  // namespace

void LineEditor::Begin(History& history, std::vector<std::string> completions) {
  characters_.clear();
  cursor_ = 0;
  history_ = &history;
  recalled_ = history.size();
  draft_.clear();
  completions_ = std::move(completions);
  searching_ = false;
  search_failed_ = false;
}

LineEditor::Outcome LineEditor::Apply(const Key& key) {
  assert(history_ != nullptr);
  if (Outcome outcome; searching_ && ApplyInSearch(key, outcome)) return outcome;
  switch (key.kind) {
    case KeyKind::kCharacter:
      return Insert({key.text});
    case KeyKind::kEnter:
      history_->Add(Text());
      return Outcome::kEntered;
    case KeyKind::kBackspace:
      if (cursor_ > 0) Kill(cursor_ - 1, cursor_);
      break;
    case KeyKind::kDeleteOrEnd:
      if (characters_.empty()) return Outcome::kEnded;
      [[fallthrough]];
    case KeyKind::kDelete:
      if (cursor_ < characters_.size()) Kill(cursor_, cursor_ + 1);
      break;
    case KeyKind::kEscape:
      characters_.clear();
      cursor_ = 0;
      break;
    case KeyKind::kLeft:
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::kRight:
      if (cursor_ < characters_.size()) ++cursor_;
      break;
    case KeyKind::kHome:
      cursor_ = 0;
      break;
    case KeyKind::kEnd:
      cursor_ = characters_.size();
      break;
    case KeyKind::kUp:
      if (recalled_ > 0) Recall(recalled_ - 1);
      break;
    case KeyKind::kDown:
      if (recalled_ < history_->size()) Recall(recalled_ + 1);
      break;
    case KeyKind::kKillToEnd:
      Cut(cursor_, characters_.size());
      break;
    case KeyKind::kKillToStart:
      Cut(0, cursor_);
      break;
    case KeyKind::kKillWord:
      Cut(WordStart(), cursor_);
      break;
    case KeyKind::kYank:
      return Insert(killed_);
    case KeyKind::kWordBack:
      cursor_ = WordBack();
      break;
    case KeyKind::kWordForward:
      cursor_ = WordForward();
      break;
    case KeyKind::kKillWordForward:
      Cut(cursor_, WordForward());
      break;
    case KeyKind::kKillWordBack:
      Cut(WordBack(), cursor_);
      break;
    case KeyKind::kSearchBack:
      StartSearch();
      break;
    case KeyKind::kComplete:
      return Complete();
    case KeyKind::kCancel:
    case KeyKind::kRedraw:
    case KeyKind::kHelp:
      break;
  }
  return Outcome::kEditing;
}

std::string LineEditor::SearchQuery() const {
  std::string query;
  for (const std::string& character : query_) query += character;
  return query;
}

std::string LineEditor::Text() const {
  std::string text;
  for (const std::string& character : characters_) text += character;
  return text;
}

LineEditor::Outcome LineEditor::Insert(const Characters& text) {
  // Text that does not fit is refused whole, leaving line and cursor unchanged.
  if (ByteCount(characters_) + ByteCount(text) > kCapacity) return Outcome::kRefused;
  characters_.insert(characters_.begin() + static_cast<long>(cursor_), text.begin(), text.end());
  cursor_ += text.size();
  return Outcome::kEditing;
}

// Removes characters [from, to); the cursor was at one end of them.
void LineEditor::Kill(size_t from, size_t to) {
  assert(from <= to && to <= characters_.size() && (cursor_ == from || cursor_ == to));
  characters_.erase(characters_.begin() + static_cast<long>(from),
                    characters_.begin() + static_cast<long>(to));
  // Backspace at cursor 3 kills [2, 3) and moves to 2; Delete there kills [3, 4) and stays at 3.
  cursor_ = from;
}

// As Kill, keeping what goes for Ctrl-Y; killing nothing keeps the last.
void LineEditor::Cut(size_t from, size_t to) {
  if (from == to) return;
  killed_.assign(characters_.begin() + static_cast<long>(from),
                 characters_.begin() + static_cast<long>(to));
  Kill(from, to);
}

void LineEditor::Recall(size_t index) {
  // The draft is saved only on leaving it, so edits to a recalled line are lost on moving away.
  // With 3 lines stored, Up goes from 3 to 2 and saves the draft; Down returns to 3 and restores
  // it.
  if (recalled_ == history_->size()) draft_ = characters_;
  recalled_ = index;
  characters_ = index == history_->size() ? draft_ : SplitCharacters((*history_)[index]);
  cursor_ = characters_.size();
}

// Readline's keys in a search: the query grows and shrinks, Ctrl-R goes on
// to an older match, Ctrl-G gives the line back as it was, Escape keeps
// the match to edit; any other key keeps it and does what it does.
bool LineEditor::ApplyInSearch(const Key& key, Outcome& outcome) {
  outcome = Outcome::kEditing;
  switch (key.kind) {
    case KeyKind::kCharacter:
      if (ByteCount(query_) + key.text.size() > kCapacity) {
        outcome = Outcome::kRefused;
      } else {
        query_.push_back(key.text);
        outcome = Find(matched_ ? match_ + 1 : search_from_, "");
      }
      return true;
    case KeyKind::kBackspace:
      if (query_.empty()) {
        outcome = Outcome::kRefused;
        return true;
      }
      query_.pop_back();
      if (!query_.empty()) {
        outcome = Find(search_from_, "");
        return true;
      }
      matched_ = false;
      search_failed_ = false;
      characters_ = before_search_;
      cursor_ = cursor_before_search_;
      return true;
    case KeyKind::kSearchBack:
      if (query_.empty()) {
        // Ctrl-R Ctrl-R searches for what the last search looked for.
        query_ = last_query_;
        if (!query_.empty()) outcome = Find(search_from_, "");
      } else {
        outcome = Find(matched_ ? match_ : search_from_, Text());
      }
      return true;
    case KeyKind::kCancel:
      characters_ = before_search_;
      cursor_ = cursor_before_search_;
      matched_ = false;
      EndSearch();
      return true;
    case KeyKind::kEscape:
      EndSearch();
      return true;
    case KeyKind::kRedraw:
    case KeyKind::kHelp:
      return true;
    default:
      EndSearch();
      return false;
  }
}

void LineEditor::StartSearch() {
  if (recalled_ == history_->size()) draft_ = characters_;
  searching_ = true;
  search_failed_ = false;
  matched_ = false;
  query_.clear();
  search_from_ = recalled_;
  before_search_ = characters_;
  cursor_before_search_ = cursor_;
}

LineEditor::Outcome LineEditor::Find(size_t end, const std::string& skip) {
  const std::string query = UpperAscii(SearchQuery());
  for (size_t index = end; index-- > 0;) {
    const std::string& line = (*history_)[index];
    const size_t at = line == skip ? std::string::npos : UpperAscii(line).rfind(query);
    if (at == std::string::npos) continue;
    matched_ = true;
    match_ = index;
    search_failed_ = false;
    characters_ = SplitCharacters(line);
    cursor_ = SplitCharacters(line.substr(0, at)).size();
    return Outcome::kEditing;
  }
  search_failed_ = true;
  return Outcome::kRefused;
}

// Up and Down go on from the line found.
void LineEditor::EndSearch() {
  searching_ = false;
  search_failed_ = false;
  if (!query_.empty()) last_query_ = query_;
  if (matched_) recalled_ = match_;
}

LineEditor::Outcome LineEditor::Complete() {
  if (completions_.empty()) return Outcome::kEditing;
  const std::optional<std::string> added = CompletionAt(characters_, cursor_, completions_);
  if (!added) return Outcome::kRefused;
  return Insert(SplitCharacters(*added));
}

// Readline's backward-word: back over what is no word, then over the word.
size_t LineEditor::WordBack() const {
  size_t at = cursor_;
  while (at > 0 && !IsWordCharacter(characters_[at - 1])) --at;
  while (at > 0 && IsWordCharacter(characters_[at - 1])) --at;
  return at;
}

// Readline's forward-word: on over what is no word, then over the word.
size_t LineEditor::WordForward() const {
  size_t at = cursor_;
  while (at < characters_.size() && !IsWordCharacter(characters_[at])) ++at;
  while (at < characters_.size() && IsWordCharacter(characters_[at])) ++at;
  return at;
}

// Where Ctrl-W's word begins: back over blanks, then back to the next blank
// or the start, as a shell's Ctrl-W does.
size_t LineEditor::WordStart() const {
  // With the cursor at 7, after `ab cd` and two blanks, the first loop stops at 5 and the second
  // at 3, so Cut takes [3, 7).
  size_t start = cursor_;
  while (start > 0 && IsBlank(characters_[start - 1])) --start;
  while (start > 0 && !IsBlank(characters_[start - 1])) --start;
  return start;
}

}  // namespace tarnwhistle
