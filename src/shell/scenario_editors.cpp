// The map header read from the map set file, and the line 25 of a save.
#include "shell/scenario_editors.h"

#include <algorithm>
#include <span>

#include "formats/file_names.h"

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

}  // namespace kord
