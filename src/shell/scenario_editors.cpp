// The map header read from the map set file, the line 25 of a save, and the key loop.
#include "shell/scenario_editors.h"

#include <algorithm>
#include <span>

#include "formats/file_names.h"
#include "platform/run_control.h"
#include "shell/editing_keys.h"
#include "shell/main_menu.h"

namespace kord {

std::string_view troops_saved(bool dropped) { return dropped ? kSavedPastTheEnd : kTroopsSaved; }

formats::MapHeader read_map_size(CommonRecord& record) {
  namespace mh = formats::map_header_layout;
  DataFile file(record);
  // The look-up is not what refuses a missing file: the open is.
  const std::uint64_t size =
      file.open(formats::map_set_file_name(record.map_number), Access::read, Lookup::by_open);
  // A short file would fail the read, which ends the run; refuse it instead.
  if (const auto fault = formats::check_map_size_words(size)) {
    file.refuse(*fault);
  }
  const formats::MapHeader header =
      formats::decode_map_header(file.read(mh::kOffset, mh::kSize).first<mh::kSize>());
  file.close();
  return header;
}

void read_runs(DataFile& file, std::uint64_t base, std::span<const formats::FieldRun> runs,
               std::span<std::uint8_t> image) {
  for (const formats::FieldRun& run : runs) {
    const auto bytes = file.read(base + run.offset, run.count);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(run.offset));
  }
}

void write_runs(DataFile& file, std::uint64_t base, std::span<const formats::FieldRun> runs,
                std::span<const std::uint8_t> image) {
  for (const formats::FieldRun& run : runs) {
    file.write(base + run.offset, image.subspan(run.offset, run.count));
  }
}

void run_field_keys(CommonRecord& record, Layout layout, std::size_t message, ScreenRecord& screen,
                    FieldHistory& history, const FieldKeys& keys) {
  const EditingKeys editing_keys(record.screen, {key::kUndo, key::kRedo});
  for (;;) {
    record.screen.display_screen(layout, screen);
    const FieldsBefore before(screen);
    record.screen.accept_screen(layout, screen);
    history.record_accept(before, screen, keys.label, keys.value_of);
    keys.after_change();
    screen.set_text(message, "");
    decode_key(record);
    const KeyFlags& key = record.key_flags;
    if (key.esc) {
      end_run();
    }
    if (key.f1) {
      keys.help();
      continue;
    }
    if (key.f3) {
      return_to_menu();
    }
    if (key.undo || key.redo) {
      screen.set_text(message,
                      key.undo ? history.undo(screen, keys.put_back) : history.redo(screen, keys.put_back));
      keys.after_change();
      continue;
    }
    if (key.f2) {
      screen.set_text(message, keys.save());
      history.saved();
      keys.after_save();
      continue;
    }
    keys.other_key(key);
  }
}

}  // namespace kord
