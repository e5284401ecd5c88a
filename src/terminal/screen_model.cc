#include "terminal/screen_model.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>

#include "interface/utf8.h"

namespace tarnwhistle {
namespace {

// The code point of the whole sequence at `text[at]`, or -1 when it is
// broken, overlong or a surrogate.
long DecodeAt(std::string_view text, size_t at, size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (at + length > text.size()) return -1;
  // Indexed by the sequence length, 1 to 4; entry 0 only fills the place. For E2 82 AC the lead
  // gives 2, and the next bytes make it 0x82 and then 0x20AC.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  long code = lead & kLeadBits[length];
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    if (!IsUtf8Continuation(c)) return -1;
    code = (code << 6) | (c & 0x3F);
  }
  // A code below the least for its length is overlong: E0 80 80 gives 0, which is less than 0x800.
  static constexpr long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF) return -1;
  if (code >= 0xD800 && code <= 0xDFFF) return -1;
  return code;
}

// Characters that every terminal shows in one column: printable ASCII and
// the Latin, Greek and Cyrillic letters, common punctuation and currency
// signs, and the Braille cells the graph is drawn with. Everything else may
// be wide, combining or invisible.
bool IsNarrow(long code) {
  struct Range {
    long first, last;
  };
  static constexpr Range kNarrow[] = {
      {0x20, 0x7E},     {0xA1, 0xAC},     {0xAE, 0x2FF},   {0x370, 0x377},
      {0x37A, 0x37F},   {0x384, 0x38A},   {0x38C, 0x38C},  {0x38E, 0x3A1},
      {0x3A3, 0x482},   {0x48A, 0x52F},   {0x2010, 0x2027}, {0x2030, 0x205E},
      {0x20A0, 0x20BF}, {0x2800, 0x28FF},
  };
  return std::any_of(std::begin(kNarrow), std::end(kNarrow),
                     [code](const Range& r) { return code >= r.first && code <= r.last; });
}

}  // namespace

ScreenCell::ScreenCell(std::string_view character) {
  assert(!character.empty() && character.size() <= kMaxBytes);
  // bytes_ stays zero, so a written space and a cleared cell compare equal.
  if (character == " ") return;
  assert(Utf8Length(static_cast<unsigned char>(character[0])) == character.size());
  character.copy(reinterpret_cast<char*>(&bytes_), character.size());
}

ScreenCell NextNonAsciiCell(std::string_view text, size_t& at) {
  static constexpr ScreenCell kUnshown('?');
  const size_t length = Utf8Length(static_cast<unsigned char>(text[at]));
  const long code = length == 0 ? -1 : DecodeAt(text, at, length);
  if (code < 0) {
    ++at;
    return kUnshown;
  }
  const std::string_view character = text.substr(at, length);
  at += length;
  return IsNarrow(code) ? ScreenCell(character) : kUnshown;
}

std::vector<ScreenCell> SplitIntoCells(std::string_view text) {
  std::vector<ScreenCell> cells;
  for (size_t at = 0; at < text.size();) cells.push_back(NextCell(text, at));
  return cells;
}

void ScreenModel::Clear() {
  cells_ = {};  // one fill of the whole screen: blanks are zero words
  top_ = 0;
  row_ = 1;
  column_ = 1;
}

void ScreenModel::Write(std::string_view text) {
  for (size_t at = 0; at < text.size();) Put(NextCell(text, at));
}

bool ScreenModel::EndLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return false;
  }
  top_ = (top_ + 1) % kRows;
  RowAt(kRows).fill(Cell());
  return true;
}

void ScreenModel::MoveCursor(int column, int row) {
  column_ = std::clamp(column, 1, kColumns);
  row_ = std::clamp(row, 1, kRows);
}

void ScreenModel::ClearToEndOfRow() {
  Row& row = RowAt(row_);
  std::fill(row.begin() + (column_ - 1), row.end(), Cell());
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (const Cell& cell : RowAt(row)) text += cell.shown();
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenModel::Question() const {
  const auto is_blank = [](Cell cell) { return cell.blank(); };
  const bool above = column_ == 1 && row_ > 1 &&
                     std::all_of(RowAt(row_).begin(), RowAt(row_).end(), is_blank);
  const Row& row = RowAt(above ? row_ - 1 : row_);
  // Asked before every line read, so only the cells between the blanks at
  // both ends are copied.
  const auto end = row.begin() + (above ? kColumns : column_ - 1);
  const auto first = std::find_if_not(row.begin(), end, is_blank);
  const auto last = std::find_if_not(std::make_reverse_iterator(end),
                                     std::make_reverse_iterator(first), is_blank).base();
  std::array<char, kColumns * Cell::kMaxBytes> text;
  size_t size = 0;
  for (auto cell = first; cell != last; ++cell) size += cell->CopyShown(text.data() + size);
  return std::string(text.data(), size);
}

}  // namespace tarnwhistle
