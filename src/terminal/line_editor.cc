/*
 * Applies keys to one line held as whole characters, so the cursor and edits count characters
 * while only the capacity check counts bytes. Begin must run before Apply: it sets the history
 * that Enter adds to and that Up and Down read. Ctrl-K, Ctrl-U and Ctrl-W remove through Cut,
 * whose saved text Ctrl-Y inserts, and that text outlives Begin.
 */
#include "terminal/line_editor.h"

#include <cassert>

#include "interface/utf8.h"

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

}  // namespace

void LineEditor::Begin(History& history) {
  characters_.clear();
  cursor_ = 0;
  history_ = &history;
  // An index equal to the history's size stands for the draft, one past the newest line.
  recalled_ = history.size();
  draft_.clear();
}

LineEditor::Outcome LineEditor::Apply(const Key& key) {
  assert(history_ != nullptr);
  switch (key.kind) {
    case KeyKind::kCharacter:
      return Insert({key.text});
    case KeyKind::kEnter:
      // Add may decline an empty or repeated line; the line counts as entered all the same.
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
    case KeyKind::kRedraw:
    case KeyKind::kHelp:
      break;
  }
  return Outcome::kEditing;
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
