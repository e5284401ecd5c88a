#ifndef TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
#define TARNWHISTLE_TERMINAL_LINE_EDITOR_H_

#include <string>
#include <vector>

#include "interface/console.h"
#include "terminal/history.h"
#include "terminal/key.h"

namespace tarnwhistle {

// The line being typed at a prompt, with the keys a console user expects:
// the cursor keys and their Ctrl forms, kills and a yank, readline's word
// keys, Up and Down through the history of that prompt, Ctrl-R to search
// it, and Tab to complete a name. It holds at most kCapacity bytes (a
// character outside ASCII counts the bytes of its UTF-8 form), so a line
// never needs cutting later; a key that would go past it is refused
// whole.
// The last text killed outlives the line, to be yanked at a later prompt.
class LineEditor {
 public:
  static constexpr size_t kCapacity = Console::kLineCapacity;

  enum class Outcome {
    kEditing,  // the line goes on
    kEntered,  // ENTER ended the line, and it went into the history
    kEnded,    // Ctrl-D on an empty line: the end of the input
    kRefused,  // nothing to do, or past kCapacity: the bell, and the line unchanged
  };

  // Starts an empty line, recalling from `history` (which must outlive the
  // line). Tab completes the names in `completions` (a function's written
  // with its "(") and those the line itself holds; with none, Tab does
  // nothing.
  void Begin(History& history, std::vector<std::string> completions = {});
  // Applies one key. Redraw and Help are the console's, and change nothing.
  Outcome Apply(const Key& key);

  std::string Text() const;
  // The line's characters, one UTF-8 character each.
  const std::vector<std::string>& characters() const { return characters_; }
  // Where the next character goes, counted in characters from 0.
  size_t cursor() const { return cursor_; }

  // Ctrl-R's search, while it lasts: the line shown is the latest earlier
  // one that holds the query (in either case), the cursor on the query.
  bool searching() const { return searching_; }
  std::string SearchQuery() const;
  // The query matches no earlier line: the line is the last match.
  bool search_failed() const { return search_failed_; }

 private:
  using Characters = std::vector<std::string>;

  // Applies a key while searching; false when the key ends the search and
  // is then applied as usual.
  bool ApplyInSearch(const Key& key, Outcome& outcome);
  void StartSearch();
  // The latest line from `from` back that holds the query and differs
  // from `skip`; kRefused when there is none.
  Outcome Find(size_t from, const std::string& skip);
  void EndSearch();
  Outcome Complete();
  size_t WordBack() const;
  size_t WordForward() const;
  Outcome Insert(const Characters& text);
  void Kill(size_t from, size_t to);
  void Cut(size_t from, size_t to);
  void Recall(size_t index);
  size_t WordStart() const;

  Characters characters_;
  size_t cursor_ = 0;
  History* history_ = nullptr;
  size_t recalled_ = 0;  // history_->size() while the new line is shown
  Characters draft_;     // the new line, kept while earlier ones are shown
  Characters killed_;    // what Ctrl-Y puts back
  std::vector<std::string> completions_;

  bool searching_ = false;
  bool search_failed_ = false;
  Characters query_;
  Characters last_query_;        // of the last search, for Ctrl-R Ctrl-R
  size_t search_from_ = 0;       // the history line shown when it began
  bool matched_ = false;         // a line of the history matches the query
  size_t match_ = 0;             // that line
  Characters before_search_;     // the line and cursor Ctrl-G gives back
  size_t cursor_before_search_ = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
