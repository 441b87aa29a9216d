// The map header read from the map set file, and the line 25 of a save.
#include "shell/scenario_editors.h"

#include <span>

#include "formats/file_names.h"
#include "shell/data_file.h"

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

}  // namespace kord
