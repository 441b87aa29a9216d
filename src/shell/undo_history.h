// The history of one visit of an editor for Alt+U and Alt+E: its changes in order,
// the point reached, the line-25 messages, and the change of a typed field that the
// scenario, troop and names editors share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/screen_record.h"

namespace kord {

inline constexpr std::string_view kNothingToUndo = "NOTHING TO UNDO";
inline constexpr std::string_view kNothingToRedo = "NOTHING TO REDO";

// "UNDONE: F11", "REDONE: CELL 12,7 NAMES".
std::string undone_message(std::string_view label);
std::string redone_message(std::string_view label);

// A history of changes of one kind, each with the label line 25 names it by. Undo
// steps back over them, redo forward again; a new change drops what was undone.
// The oldest changes go once there are kMaxChanges.
template <typename Change>
class UndoHistory {
 public:
  static constexpr std::size_t kMaxChanges = 1000;

  struct Entry {
    std::string label;
    Change change;
  };

  void record(std::string label, Change change) {
    entries_.resize(done_);
    entries_.push_back({std::move(label), std::move(change)});
    if (entries_.size() > kMaxChanges) {
      entries_.pop_front();
    }
    done_ = entries_.size();
  }
  // The change to take back, or null when there is none left.
  const Entry* undo() { return done_ == 0 ? nullptr : &entries_[--done_]; }
  // The change to make again, or null when nothing was undone since the last change.
  const Entry* redo() { return done_ == entries_.size() ? nullptr : &entries_[done_++]; }
  // Forgets every change.
  void clear() {
    entries_.clear();
    done_ = 0;
  }
  // Forgets the changes that `gone` holds for: those of a page that is no longer shown.
  template <typename Gone>
  void forget(Gone gone) {
    std::deque<Entry> kept;
    std::size_t done = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (gone(entries_[i].change)) {
        continue;
      }
      kept.push_back(std::move(entries_[i]));
      done += i < done_ ? 1 : 0;
    }
    entries_ = std::move(kept);
    done_ = done;
  }
  // The latest change in force for which `pred` holds, or null.
  template <typename Pred>
  Change* last_done(Pred pred) {
    for (std::size_t i = done_; i > 0; --i) {
      if (pred(entries_[i - 1].change)) {
        return &entries_[i - 1].change;
      }
    }
    return nullptr;
  }
  std::size_t size() const { return entries_.size(); }

 private:
  std::deque<Entry> entries_;
  std::size_t done_ = 0;  // entries_[0, done_) are in force
};

// A word a save wrote for a field that was not typed, by a rule of the list the field
// lies in (a save of the objectives writes every pair from the end of the list on as
// (0, 0)): the word the editor kept before the save and the word written.
struct RewrittenWord {
  std::size_t item = 0;
  std::int64_t before = 0;
  std::int64_t after = 0;
};

// A typed field of a screen record: its text before and after an accept, whether it
// was edited before it, the saves made before the change, and the number the editor
// kept for the field then (what a save writes for it while it is not edited). With it
// go the words that later saves rewrote because of it: an undo of the change puts
// their words before back, a redo their words written.
struct FieldChange {
  std::size_t item = 0;
  std::string before;
  std::string after;
  bool was_edited = false;
  int saves = 0;
  std::optional<std::int64_t> stored;
  std::vector<RewrittenWord> rewritten;
};

// The number an editor keeps for a field, where it keeps one, and the way to put one
// back.
using StoredValue = std::function<std::optional<std::int64_t>(std::size_t item)>;
using PutBack = std::function<void(std::size_t item, std::int64_t value)>;

// What a screen record was before an accept, to find the fields it changed.
struct FieldsBefore {
  explicit FieldsBefore(const ScreenRecord& screen);
  std::vector<std::string> texts;
  std::vector<bool> edited;
};

// The history of typed fields, and the saves made during the visit. A field that was
// not edited before a change, undone after a save, must be written again by the next
// save: its kept number goes back where the editor has one, so that a value the field
// cannot show comes back whole; otherwise it goes back as typed.
class FieldHistory {
 public:
  // One change for each input field the accept changed, in screen order, labelled by
  // `label`; `stored` gives the number kept for each. A field that the accept made
  // edited is changed even when it shows the same text ("00" typed over a blank 0):
  // the next save writes it, and may apply a rule of its list because of it.
  template <typename Label>
  void record_accept(const FieldsBefore& before, const ScreenRecord& screen, Label label,
                     const StoredValue& stored) {
    for (FieldChange& change : changed_fields(before, screen, saves_)) {
      change.stored = stored(change.item);
      history_.record(label(change.item), std::move(change));
    }
  }
  // The saves of the visit so far.
  void saved() { ++saves_; }
  // A save rewrote `words`: they go with the latest change in force of a field for
  // which `caused` holds, the typing that made the save apply its rule. A word that
  // change already holds keeps its first word before and takes the new word written.
  void rewritten(const std::vector<RewrittenWord>& words,
                 const std::function<bool(std::size_t item)>& caused);
  // Alt+U and Alt+E on the screen record: the line-25 message.
  std::string undo(ScreenRecord& screen, const PutBack& put_back);
  std::string redo(ScreenRecord& screen, const PutBack& put_back);
  // The changes themselves, for a page change to forget those of the page left.
  UndoHistory<FieldChange>& changes() { return history_; }

 private:
  static std::vector<FieldChange> changed_fields(const FieldsBefore& before, const ScreenRecord& screen,
                                                 int saves);
  UndoHistory<FieldChange> history_;
  int saves_ = 0;
};

}  // namespace kord
