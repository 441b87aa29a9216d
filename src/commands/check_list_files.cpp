// check's findings for the equipment file and the names file.
#include <string>
#include <utility>

#include "commands/check_layouts.h"
#include "formats/equipment.h"
#include "formats/names.h"
#include "formats/number_text.h"

namespace kord::commands {

using formats::with_thousands;

// Checks the two list files and gives warnings only, no problems. The equipment check compares the
// file's size with a header and whole entries, then decodes it and looks through the entries for
// values that a field's text form cannot show. The names check compares the stored count with the
// number of names decoded.
void check_equipment_file(FileFindings& findings, std::span<const std::uint8_t> file) {
  namespace el = formats::equipment_layout;
  const std::uint64_t size = file.size();
  const std::uint64_t entries = el::entry_count(size);
  const auto size_text = count_of(static_cast<std::int64_t>(size), "byte", "bytes");
  // The sizes are unsigned, so a file shorter than the header must be caught first: the
  // subtraction in the next branch would wrap around to a huge number.
  if (size < el::kHeaderSize) {
    findings.warning("equipment_size", "equipment file size is not 2 + 50 x n",
                     size_text + ", shorter than its 2-byte header: no entries",
                     {{"file_size", static_cast<std::int64_t>(size)}, {"entries", 0}});
  } else if (const std::uint64_t extra = size - el::kHeaderSize - el::kEntrySize * entries; extra != 0) {
    // A file of 120 bytes less the 2-byte header leaves 118: two entries of 50 bytes, and 18 bytes
    // extra.
    findings.warning("equipment_size", "equipment file size is not 2 + 50 x n",
                     size_text + ": " + count_of(static_cast<std::int64_t>(entries), "entry", "entries") +
                         " and " + count_of(static_cast<std::int64_t>(extra), "byte", "bytes") +
                         " more, which the editor never shows",
                     {{"file_size", static_cast<std::int64_t>(size)},
                      {"entries", static_cast<std::int64_t>(entries)},
                      {"extra", static_cast<std::int64_t>(extra)}});
  }
  // A size warning does not end the check; the entries that decode are still looked at.
  const formats::EquipmentFile equipment = formats::decode_equipment(file);
  // Fields form the outer loop so that each gets one warning, however many entries it concerns.
  for (const formats::EquipmentFieldSpec& row : formats::kEquipmentFields) {
    const std::string name(row.field.name);
    UnshownValues unshown(name, "equipment " + name, "entries", highest_shown(row.field));
    for (std::size_t i = 0; i < equipment.entries.size(); ++i) {
      const std::int64_t value = equipment.entries[i][row.id];
      if (!formats::shown_exactly(row.field, value)) {
        unshown.add(value, [&] {
          // Entries are numbered from 1 in the words and in the numbers, so index 0 is "entry 1".
          return std::pair{"in entry " + std::to_string(i + 1),
                           Numbers{{"entry", static_cast<std::int64_t>(i + 1)}}};
        });
      }
    }
    unshown.report(findings);
  }
}

void check_names_file(FileFindings& findings, std::span<const std::uint8_t> file) {
  const formats::NamesFile names = formats::decode_names(file);
  // A file that decodes without a count has nothing to compare and gets no warning.
  if (!names.count || *names.count == names.names.size()) {
    return;
  }
  const auto count = static_cast<std::int64_t>(*names.count);
  const auto held = static_cast<std::int64_t>(names.names.size());
  // The pages go by the stored count and the listing by the names held, so the details give both
  // figures.
  const auto paged = static_cast<std::int64_t>(formats::names_layout::paged_count(*names.count));
  findings.warning("names_count", "names count differs from the names in the file",
                   "the count says " + with_thousands(count) + " and the file holds " +
                       count_of(held, "name", "names") + ": the pages show " + with_thousands(paged) +
                       ", the listing " + with_thousands(held),
                   {{"count", count}, {"names", held}});
}

}  // namespace kord::commands
