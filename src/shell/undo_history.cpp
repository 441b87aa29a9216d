// The line-25 messages of undo and redo, and the changes of typed fields.
#include "shell/undo_history.h"

#include <algorithm>

namespace kord {

std::string undone_message(std::string_view label) { return "UNDONE: " + std::string(label); }
std::string redone_message(std::string_view label) { return "REDONE: " + std::string(label); }

FieldsBefore::FieldsBefore(const ScreenRecord& screen) : texts(screen.texts()) {
  edited.reserve(screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    edited.push_back(screen.edited(i));
  }
}

std::vector<FieldChange> FieldHistory::changed_fields(const FieldsBefore& before, const ScreenRecord& screen,
                                                      int saves) {
  std::vector<FieldChange> changes;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const bool made_edited = screen.edited(i) && !before.edited[i];
    if (is_input(screen.layout()[i].kind) && (screen.text(i) != before.texts[i] || made_edited)) {
      changes.push_back({.item = i,
                         .before = before.texts[i],
                         .after = std::string(screen.text(i)),
                         .was_edited = before.edited[i],
                         .saves = saves,
                         .stored = std::nullopt,
                         .rewritten = {}});
    }
  }
  return changes;
}

void FieldHistory::rewritten(const std::vector<RewrittenWord>& words,
                             const std::function<bool(std::size_t item)>& caused) {
  if (words.empty()) {
    return;
  }
  FieldChange* change = history_.last_done([&](const FieldChange& c) { return caused(c.item); });
  if (change == nullptr) {
    return;  // the typing is older than the history keeps
  }
  for (const RewrittenWord& word : words) {
    const auto held = std::find_if(change->rewritten.begin(), change->rewritten.end(),
                                   [&](const RewrittenWord& w) { return w.item == word.item; });
    if (held == change->rewritten.end()) {
      change->rewritten.push_back(word);
    } else {
      held->after = word.after;
    }
  }
}

std::string FieldHistory::undo(ScreenRecord& screen, const PutBack& put_back) {
  const auto* entry = history_.undo();
  if (entry == nullptr) {
    return std::string(kNothingToUndo);
  }
  const FieldChange& change = entry->change;
  // Not edited and no save since: the field shows again what the file holds, and a
  // save writes the bytes it was read from.
  if (change.was_edited) {
    screen.set_typed(change.item, change.before);
  } else if (change.saves == saves_) {
    screen.set_text(change.item, change.before);
  } else if (change.stored) {
    put_back(change.item, *change.stored);
    screen.set_text(change.item, change.before);
  } else {
    screen.set_typed(change.item, change.before);
  }
  for (const RewrittenWord& word : change.rewritten) {
    put_back(word.item, word.before);
  }
  return undone_message(entry->label);
}

std::string FieldHistory::redo(ScreenRecord& screen, const PutBack& put_back) {
  const auto* entry = history_.redo();
  if (entry == nullptr) {
    return std::string(kNothingToRedo);
  }
  screen.set_typed(entry->change.item, entry->change.after);
  for (const RewrittenWord& word : entry->change.rewritten) {
    put_back(word.item, word.after);
  }
  return redone_message(entry->label);
}

}  // namespace kord
