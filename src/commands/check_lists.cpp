// check's findings for the equipment file and the names file.
#include <algorithm>
#include <string>
#include <utility>

#include "commands/check_findings.h"
#include "formats/equipment.h"
#include "formats/names.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::with_thousands;

// Entry numbers are three hexadecimal digits: the pages and the listings of both lists
// stop at entry FFF, whatever the file holds.
constexpr std::uint64_t kMaxShown = formats::kHex3Max;

std::string list_path(std::string_view list, std::uint64_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// The entries of a list past FFF, which no page and no listing shows; `held` counts
// every entry in the file, `one` and `many` name them.
void check_past_fff(FileFindings& findings, std::string_view kind, std::string_view one,
                    std::string_view many, std::string_view path, std::uint64_t held) {
  if (held <= kMaxShown) {
    return;
  }
  const auto count = static_cast<std::int64_t>(held);
  const std::string first_hidden = with_thousands(static_cast<long long>(kMaxShown + 1));
  findings
      .warning(kind, std::string(many) + " past FFF that no page shows",
               formats::count_text(count, one, many) + " in the file: the pages and the listing stop at " +
                   with_thousands(static_cast<long long>(kMaxShown)) + " (FFF), so " +
                   (held == kMaxShown + 1
                        ? std::string(one) + " " + first_hidden + " is"
                        : std::string(many) + " " + first_hidden + " to " + with_thousands(count) + " are") +
                   " never shown",
               {{"entries", count}, {"highest_shown", static_cast<std::int64_t>(kMaxShown)}})
      .path = list_path(path, kMaxShown);
}

}  // namespace

void check_equipment_file(FileFindings& findings, std::span<const std::uint8_t> file) {
  namespace el = formats::equipment_layout;
  const std::uint64_t size = file.size();
  const std::uint64_t entries = el::entry_count(size);
  const auto size_text = formats::count_text(static_cast<std::int64_t>(size), "byte", "bytes");
  if (size < el::kHeaderSize) {
    findings
        .warning("equipment_size", "equipment file size is not 2 + 50 x n",
                 size_text + ", shorter than its 2-byte header: no entries",
                 {{"file_size", static_cast<std::int64_t>(size)}, {"entries", 0}})
        .path = "equipment.header";
  } else if (const std::uint64_t extra = size - el::kHeaderSize - el::kEntrySize * entries; extra != 0) {
    findings
        .warning("equipment_size", "equipment file size is not 2 + 50 x n",
                 size_text + ": " +
                     formats::count_text(static_cast<std::int64_t>(entries), "entry", "entries") + " and " +
                     formats::count_text(static_cast<std::int64_t>(extra), "byte", "bytes") +
                     " more, which the editor never shows",
                 {{"file_size", static_cast<std::int64_t>(size)},
                  {"entries", static_cast<std::int64_t>(entries)},
                  {"extra", static_cast<std::int64_t>(extra)}})
        .path = "equipment.rest";
  }
  check_past_fff(findings, "equipment_past_fff", "equipment entry", "equipment entries", "equipment.entries",
                 entries);
  const formats::EquipmentFile equipment = formats::decode_equipment(file);
  for (const formats::EquipmentFieldSpec& row : formats::kEquipmentFields) {
    const std::string name(row.field.name);
    UnshownValues unshown(name, "equipment " + name, "entries", formats::highest_shown(row.field));
    for (std::size_t i = 0; i < equipment.entries.size(); ++i) {
      const std::int64_t value = equipment.entries[i][row.id];
      if (!formats::shown_exactly(row.field, value)) {
        unshown.add(value, [&] {
          return ValuePlace{.where = "in entry " + std::to_string(i + 1),
                            .numbers = {{"entry", static_cast<std::int64_t>(i + 1)}},
                            .path = list_path("equipment.entries", i) + "." + name};
        });
      }
    }
    unshown.report(findings);
  }
}

void check_names_file(FileFindings& findings, std::span<const std::uint8_t> file) {
  namespace nl = formats::names_layout;
  const formats::NamesFile names = formats::decode_names(file);
  if (!names.count) {
    return;  // no count to read, and no name: the pages and the listing are empty
  }
  const auto count = static_cast<std::int64_t>(*names.count);
  const auto held = static_cast<std::int64_t>(names.names.size());
  if (*names.count != names.names.size()) {
    const auto paged = static_cast<std::int64_t>(std::min(nl::paged_count(*names.count), kMaxShown));
    const auto listed = std::min(held, static_cast<std::int64_t>(kMaxShown));
    findings
        .warning("names_count", "names count differs from the names in the file",
                 "the count says " + with_thousands(count) + " and the file holds " +
                     formats::count_text(held, "name", "names") + ": the pages show " +
                     with_thousands(paged) + ", the listing " + with_thousands(listed),
                 {{"count", count}, {"names", held}})
        .path = "names.count";
  }
  if (const auto fault = formats::check_name_addition(*names.count)) {
    findings
        .warning("names_full", "names list full",
                 "the count is " + with_thousands(count) + ": the names editor adds no name to it (" +
                     formats::editor_message(*fault) + ")",
                 {{"count", count}, {"most", static_cast<std::int64_t>(nl::kMaxNames)}})
        .path = "names.count";
  }
  check_past_fff(findings, "names_past_fff", "name", "names", "names.names", names.names.size());
  if (!names.rest.empty()) {
    const std::uint64_t offset = nl::kHeaderSize + nl::kNameSize * names.names.size();
    const auto extra = static_cast<std::int64_t>(names.rest.size());
    findings
        .warning("names_rest", "bytes after the last name",
                 formats::count_text(extra, "byte", "bytes") + " at " +
                     with_thousands(static_cast<long long>(offset)) +
                     (extra == 1 ? "" : " to " + with_thousands(static_cast<long long>(offset) + extra - 1)) +
                     ", fewer than a name's 20, which no page and no listing shows",
                 {{"bytes", extra}, {"offset", static_cast<std::int64_t>(offset)}})
        .path = "names.rest";
  }
}

}  // namespace kord::commands
