// The key loop, page load and listing that both list editors run.
#include "lists/list_editor.h"

#include <algorithm>

#include "platform/run_control.h"
#include "platform/text/cp437.h"
#include "shell/editing_keys.h"
#include "shell/listing_dialogue.h"
#include "shell/main_menu.h"

namespace kord {

ListEditor::ListEditor(CommonRecord& record, const ListScreen& screen)
    : record_(record), screen_layout_(screen), screen_(screen.layout), pager_(screen.page_size) {}

void ListEditor::run() {
  pager_.reset();
  load_page();
  set_message(entry_message());
  const EditingKeys editing_keys(record_.screen, has_history()
                                                     ? std::vector{key::kFind, key::kUndo, key::kRedo}
                                                     : std::vector{key::kFind});
  for (;;) {
    exchange();
    const KeyFlags& keys = record_.key_flags;
    if (keys.esc) {
      end_run();
    }
    if (keys.f3) {
      return_to_menu();
    }
    pager_.start_text = upper_case(pager_.start_text);
    // A changed START # is the whole meaning of the exchange, whatever key ended it.
    if (pager_.start_changed()) {
      jump();
      continue;
    }
    if (keys.undo) {
      set_message(undo());
    } else if (keys.redo) {
      set_message(redo());
    } else if (keys.find) {
      find();
    } else if (keys.f2) {
      add();
    } else if (keys.f7) {
      previous_page();
    } else if (keys.f8) {
      next_page();
    } else if (keys.f12) {
      write_listing();
    }
  }
}

void ListEditor::exchange() {
  screen_.set_text(screen_layout_.start_field, pager_.start_text);
  screen_.set_text(screen_layout_.message_field, message_);
  put_fields(screen_);
  record_.screen.display_screen(screen_layout_.layout, screen_);
  if (found_ >= pager_.first_entry && found_ <= pager_.last_entry) {
    const Item& name = screen_layout_.layout[name_item(found_ - pager_.first_entry)];
    record_.screen.mark(name.line, name.column, name.width);
  }
  record_.screen.accept_screen(screen_layout_.layout, screen_);
  pager_.start_text = std::string(screen_.text(screen_layout_.start_field));
  take_fields(screen_);
  set_message("");
  decode_key(record_);
}

void ListEditor::jump() {
  // The field takes hexadecimal digits only, so typing cannot get here; a text from
  // anywhere else without a hexadecimal value would jump to a made-up entry, so the
  // text stays for correction and the page stays as it is.
  if (!is_start_text(pager_.start_text)) {
    set_message("START # MUST BE HEXADECIMAL: 0-9 AND A-F");
    return;
  }
  pager_.take_start();
  load_page();
}

void ListEditor::previous_page() {
  if (!pager_.to_previous_page()) {
    set_message("ALREADY ON FIRST PAGE");
    return;
  }
  load_page();
}

void ListEditor::next_page() {
  if (!pager_.to_next_page()) {
    set_message("ALREADY ON LAST PAGE");
    return;
  }
  load_page();
}

void ListEditor::load_page() {
  found_ = 0;
  pager_.place_page(open_for_page());
  clear_page(screen_);
  for (int slot = 0; slot < pager_.entries_on_page(); ++slot) {
    show_entry(screen_, slot, pager_.first_entry + slot);
  }
  close_data_file();
  pager_.page_loaded();
  page_loaded();
}

namespace {

constexpr std::string_view kFindPrompt = "FIND:";
constexpr int kFindWidth = 20;  // a name's bytes

}  // namespace

void ListEditor::find() {
  screen_.set_text(screen_layout_.message_field, kFindPrompt);
  record_.screen.display_screen(screen_layout_.layout, screen_);
  const std::optional<std::string> typed =
      record_.screen.read_line_at(kScreenLines, static_cast<int>(kFindPrompt.size()) + 2, kFindWidth);
  if (!typed) {
    return;  // Esc: no search
  }
  int from = pager_.first_entry;
  if (typed->empty()) {
    if (find_text_.empty()) {
      set_message("NOTHING TO FIND");
      return;
    }
    // Again: the next one after the entry found last, while its page shows.
    from = found_ != 0 ? found_ : from;
  } else {
    find_text_ = *typed;
  }
  const int at = next_holding(find_text_, from);
  if (at == 0) {
    set_message("NOT FOUND");
    found_ = 0;
    return;
  }
  pager_.page = (at - 1) / pager_.page_size + 1;
  load_page();
  found_ = at;
  set_message(at <= from ? "SEARCH WRAPPED" : "");
}

int ListEditor::next_holding(std::string_view text, int from) {
  const int count = static_cast<int>(std::min<std::uint64_t>(open_for_page(), kMaxListEntries));
  int at = 0;
  for (int k = 1; k <= count && at == 0; ++k) {
    const int n = (from + k - 1) % count + 1;
    if (cp437_contains(entry_name(n), text)) {
      at = n;
    }
  }
  close_data_file();
  return at;
}

void ListEditor::write_listing() {
  const ListingOutcome outcome = run_listing(record_.screen, record_.listing, [&] {
    // Entries past the last that three hexadecimal digits can number stay unlisted,
    // as they stay unshown.
    const int lines = static_cast<int>(std::min<std::uint64_t>(open_for_listing(), kMaxListEntries));
    for (int n = 1; n <= lines; ++n) {
      record_.listing.write_listing_line(listing_line(n));
    }
    close_data_file();
  });
  set_message(listing_message(outcome, "PRINTED"));
}

}  // namespace kord
