#include "terminal/key_line_reader.h"

#include <cassert>
#include <utility>

namespace tarnwhistle {
namespace {

// One character of the edited line as one screen cell: a character the
// screen cannot show in one column shows as one "?".
ScreenModel::Cell CellShowing(const std::string& character) {
  if (character.empty()) return ScreenModel::Cell('?');
  size_t at = 0;
  const ScreenModel::Cell cell = NextCell(character, at);
  return at == character.size() ? cell : ScreenModel::Cell('?');
}

}  // namespace

std::optional<std::string> KeyLineReader::ReadLine(std::string_view history,
                                                   std::vector<std::string> completions,
                                                   bool end_allowed) {
  editor_.Begin(HistoryNamed(history), std::move(completions));
  shown_.clear();
  line_column_ = writer_.screen().column();
  line_row_ = writer_.screen().row();
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  while (outcome != LineEditor::Outcome::kEntered &&
         (outcome != LineEditor::Outcome::kEnded || !end_allowed)) {
    const Key key = NextKey();
    if (key.kind == KeyKind::kRedraw) keyboard_.Redraw();
    if (key.kind == KeyKind::kHelp) ShowHelp();
    outcome = editor_.Apply(key);
    if (outcome == LineEditor::Outcome::kRefused) writer_.Bell();
    ShowEditedLine();
    keyboard_.Collect();
  }
  MoveToCharacter(shown_.size());
  writer_.EndLine();
  if (outcome == LineEditor::Outcome::kEnded) return std::nullopt;
  return editor_.Text();
}

void KeyLineReader::SetHelpScreen(std::vector<std::string> rows) {
  assert(rows.size() <= static_cast<size_t>(ScreenModel::kRows));
  help_rows_ = std::move(rows);
}

History& KeyLineReader::HistoryNamed(std::string_view name) {
  auto found = histories_.find(name);
  if (found == histories_.end()) found = histories_.emplace(std::string(name), History()).first;
  return found->second;
}

Key KeyLineReader::NextKey() {
  std::vector<Key> decoded;
  while (keys_.empty()) {
    bytes_.clear();
    const int timeout_ms = decoder_.Waiting() ? KeyDecoder::kEscapeWaitMs : -1;
    const bool in_time = keyboard_.ReadKeys(timeout_ms, bytes_);
    if (!in_time) decoder_.TimeOut(decoded);
    for (const char byte : bytes_) decoder_.Feed(static_cast<unsigned char>(byte), decoded);
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    decoded.clear();
  }
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// The help is drawn over the screen and the model alike; the model kept
// aside then draws the prompt again, its line and cursor as they were.
void KeyLineReader::ShowHelp() {
  if (help_rows_.empty()) return;
  const ScreenModel kept = writer_.screen();
  writer_.Clear();
  for (size_t k = 0; k < help_rows_.size(); ++k) {
    if (k > 0) writer_.EndLine();
    for (const ScreenModel::Cell& cell : SplitIntoCells(help_rows_[k])) writer_.Put(cell);
  }
  keyboard_.Collect();
  for (Key key = NextKey(); key.kind != KeyKind::kEnter; key = NextKey()) {
    if (key.kind == KeyKind::kRedraw) keyboard_.Redraw();
  }
  writer_.Restore(kept);
  keyboard_.Redraw();
}

// While Ctrl-R searches, the line is shown after what it searches for, as
// readline shows it.
void KeyLineReader::ShowEditedLine() {
  std::vector<ScreenModel::Cell> cells;
  if (editor_.searching()) {
    cells = SplitIntoCells(
        (editor_.search_failed() ? "(failed reverse-i-search)`" : "(reverse-i-search)`") +
        editor_.SearchQuery() + "': ");
  }
  const size_t line_start = cells.size();
  for (const std::string& character : editor_.characters()) cells.push_back(CellShowing(character));
  size_t same = 0;
  while (same < cells.size() && same < shown_.size() && cells[same] == shown_[same]) ++same;
  MoveToCharacter(same);
  // Rows that scroll away while the line grows take its start with them.
  for (size_t k = same; k < cells.size(); ++k) {
    if (writer_.Put(cells[k])) --line_row_;
  }
  for (size_t k = cells.size(); k < shown_.size(); ++k) {
    if (writer_.Put(ScreenModel::Cell())) --line_row_;
  }
  shown_ = std::move(cells);
  MoveToCharacter(line_start + editor_.cursor());
}

void KeyLineReader::MoveToCharacter(size_t index) {
  const int place = line_column_ - 1 + static_cast<int>(index);
  const int column = place % ScreenModel::kColumns + 1;
  const int row = line_row_ + place / ScreenModel::kColumns;
  if (column == writer_.screen().column() && row == writer_.screen().row()) return;
  writer_.MoveCursor(column, row);
}

}  // namespace tarnwhistle
