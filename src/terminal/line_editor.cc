#include "terminal/line_editor.h"

namespace tarnwhistle {

void LineEditor::Begin() {
  characters_.clear();
  cursor_ = 0;
  recalled_ = history_.size();
  draft_.clear();
}

bool LineEditor::Apply(const Key& key) {
  switch (key.kind) {
    case KeyKind::kCharacter:
      Insert(key.text);
      break;
    case KeyKind::kEnter:
      Remember();
      return true;
    case KeyKind::kBackspace:
      if (cursor_ > 0) characters_.erase(characters_.begin() + static_cast<long>(--cursor_));
      break;
    case KeyKind::kDelete:
      if (cursor_ < characters_.size()) characters_.erase(characters_.begin() + static_cast<long>(cursor_));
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
      if (recalled_ < history_.size()) Recall(recalled_ + 1);
      break;
  }
  return false;
}

std::string LineEditor::Text() const {
  std::string text;
  for (const std::string& character : characters_) text += character;
  return text;
}

void LineEditor::Insert(const std::string& character) {
  if (Bytes() + character.size() > kCapacity) return;
  characters_.insert(characters_.begin() + static_cast<long>(cursor_), character);
  ++cursor_;
}

void LineEditor::Recall(size_t index) {
  if (recalled_ == history_.size()) draft_ = characters_;
  recalled_ = index;
  characters_ = index == history_.size() ? draft_ : history_[index];
  cursor_ = characters_.size();
}

void LineEditor::Remember() {
  if (characters_.empty() || (!history_.empty() && history_.back() == characters_)) return;
  if (history_.size() == kHistoryLines) history_.erase(history_.begin());
  history_.push_back(characters_);
}

size_t LineEditor::Bytes() const {
  size_t bytes = 0;
  for (const std::string& character : characters_) bytes += character.size();
  return bytes;
}

}  // namespace tarnwhistle
