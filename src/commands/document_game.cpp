// The whole document: its head, and each game file as a part.
#include "commands/document_game.h"

#include <algorithm>

#include "commands/command.h"
#include "commands/document_lists.h"
#include "commands/document_map.h"
#include "commands/document_reader.h"
#include "commands/document_scenario.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;

constexpr std::array kKinds{GameFileKind::map_set, GameFileKind::map_movement, GameFileKind::scenario,
                            GameFileKind::equipment, GameFileKind::names};
constexpr std::array<std::string_view, 3> kHead{"format", "version", "map"};

bool is_map_kind(GameFileKind kind) {
  return kind == GameFileKind::map_set || kind == GameFileKind::map_movement ||
         kind == GameFileKind::scenario;
}

std::string fault_text(const formats::FaultReport& report) {
  return std::string(report.message) + " (" + report.details + ")";
}

std::string kinds_text() {
  std::string text;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == kKinds.size() ? " and " : ", ") + std::string(part_name(kKinds[i]));
  }
  return text;
}

// The head: what the document is, its version, and for map files the map number.
bool read_head(const DocumentValue& top, GameFiles& files, LayerRows& rows) {
  if (!top.json().is_object()) {
    return top.wrong_type("an object");
  }
  const std::optional<DocumentValue> format = top.member("format");
  const std::optional<std::string> format_text = format ? format->string() : std::nullopt;
  if (!format_text) {
    return false;
  }
  if (*format_text != kDocumentFormat) {
    return format->fail(format->json().dump() + " is not \"" + std::string(kDocumentFormat) +
                        "\": this is no document of kordedit export");
  }
  const std::optional<DocumentValue> version = top.member("version");
  const std::optional<std::int64_t> number = version ? version->integer(INT64_MIN, INT64_MAX) : std::nullopt;
  if (!number) {
    return false;
  }
  if (*number < kFirstDocumentVersion || *number > kDocumentVersion) {
    return version->fail(std::to_string(*number) + " is not a version that this kordedit reads (" +
                         std::to_string(kFirstDocumentVersion) + " to " + std::to_string(kDocumentVersion) +
                         ")");
  }
  rows = *number == kFirstDocumentVersion ? LayerRows::column_0_apart : LayerRows::whole;
  for (const auto& member : top.json().items()) {
    const std::string& key = member.key();
    const bool known =
        std::find(kHead.begin(), kHead.end(), key) != kHead.end() ||
        std::any_of(kKinds.begin(), kKinds.end(), [&](GameFileKind k) { return part_name(k) == key; });
    if (!known) {
      return top.member(key)->fail("not a kind of game file: a document holds " + kinds_text());
    }
  }
  const bool has_map_file = std::any_of(kKinds.begin(), kKinds.end(), [&](GameFileKind kind) {
    return is_map_kind(kind) && top.has(part_name(kind));
  });
  if (has_map_file || top.has("map")) {
    const std::optional<DocumentValue> map = top.member("map");
    const std::optional<std::string> number = map ? map->string() : std::nullopt;
    if (!number) {
      return false;
    }
    if (!formats::is_decimal3(*number)) {
      return map->fail(bad_map_number(*number));
    }
    files.map = *number;
  }
  if (!std::any_of(kKinds.begin(), kKinds.end(),
                   [&](GameFileKind kind) { return top.has(part_name(kind)); })) {
    return top.fail("no game file in it: a document holds " + kinds_text());
  }
  return true;
}

// One part in fields, encoded. `map_header` is that of the map set part when it is in
// fields, for the map movement part.
std::optional<std::vector<std::uint8_t>> read_fields(GameFileKind kind, const DocumentValue& part,
                                                     std::optional<formats::MapHeader>& map_header,
                                                     LayerRows rows) {
  const auto encoded = [&](auto decoded, auto encode) -> std::optional<std::vector<std::uint8_t>> {
    if (!decoded) {
      return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = encode(*decoded);
    if (!bytes) {
      part.fail("its values do not make a file of its kind");
    }
    return bytes;
  };
  switch (kind) {
    case GameFileKind::map_set: {
      const std::optional<formats::MapSet> map = read_map_set_part(part, rows);
      if (map) {
        map_header = map->header;
      }
      return encoded(map, [](const formats::MapSet& m) { return formats::encode_map_set(m); });
    }
    case GameFileKind::map_movement:
      return read_map_movement_part(part, map_header, rows);
    case GameFileKind::scenario:
      return encoded(read_scenario_part(part),
                     [](const formats::Scenario& s) { return formats::encode_scenario(s); });
    case GameFileKind::equipment:
      return encoded(read_equipment_part(part),
                     [](const formats::EquipmentFile& e) { return formats::encode_equipment(e); });
    case GameFileKind::names:
      return encoded(read_names_part(part),
                     [](const formats::NamesFile& n) { return formats::encode_names(n); });
  }
  return std::nullopt;
}

}  // namespace

std::string_view part_name(GameFileKind kind) {
  switch (kind) {
    case GameFileKind::map_set:
      return "map_set";
    case GameFileKind::map_movement:
      return "map_movement";
    case GameFileKind::scenario:
      return "scenario";
    case GameFileKind::equipment:
      return "equipment";
    case GameFileKind::names:
      return "names";
  }
  return "";
}

Json game_document(const GameFiles& files, std::vector<KeptAsBytes>& kept) {
  Json document{{"format", kDocumentFormat}, {"version", kDocumentVersion}};
  const bool has_map_file = std::any_of(kKinds.begin(), kKinds.end(),
                                        [&](GameFileKind kind) { return is_map_kind(kind) && files[kind]; });
  if (has_map_file) {
    document["map"] = files.map;
  }
  std::optional<formats::MapHeader> map_header;
  for (const GameFileKind kind : kKinds) {
    if (!files[kind]) {
      continue;
    }
    const std::vector<std::uint8_t>& bytes = *files[kind];
    const std::string name(part_name(kind));
    const auto keep = [&](std::string reason) {
      document[name] = hex_value(bytes);
      kept.push_back({.kind = kind, .reason = std::move(reason)});
    };
    switch (kind) {
      case GameFileKind::map_set:
        if (const std::optional<formats::MapSet> map = formats::decode_map_set(bytes)) {
          map_header = map->header;
          document[name] = map_set_part(*map);
        } else {
          keep(fault_text(formats::report(*formats::check_map_set(bytes))));
        }
        break;
      case GameFileKind::map_movement:
        if (!map_header) {
          keep(files[GameFileKind::map_set] ? "its size comes from the map set file, which cannot be placed"
                                            : "its size comes from the map set file, which is not there");
        } else if (const std::optional<formats::MapMovement> movement =
                       formats::decode_map_movement(bytes, *map_header)) {
          document[name] = map_movement_part(*movement, *map_header);
        } else {
          keep(fault_text(formats::report(*formats::check_map_movement(bytes.size(), *map_header))));
        }
        break;
      case GameFileKind::scenario:
        if (const std::optional<formats::Scenario> scenario = formats::decode_scenario(bytes)) {
          document[name] = scenario_part(*scenario);
        } else {
          keep(fault_text(formats::report(*formats::check_scenario(bytes))));
        }
        break;
      case GameFileKind::equipment:
        document[name] = equipment_part(formats::decode_equipment(bytes));
        break;
      case GameFileKind::names:
        document[name] = names_part(formats::decode_names(bytes));
        break;
    }
  }
  return document;
}

bool read_game_document(std::string_view text, GameFiles& files, std::string& error) {
  nlohmann::json document;
  if (!parse_document(text, document, error)) {
    return false;
  }
  DocumentMistake mistake;
  const DocumentValue top(document, mistake);
  GameFiles read;
  LayerRows rows = LayerRows::whole;
  bool ok = read_head(top, read, rows);
  std::optional<formats::MapHeader> map_header;
  for (const GameFileKind kind : kKinds) {
    if (!ok || !top.has(part_name(kind))) {
      continue;
    }
    const DocumentValue part = *top.member(part_name(kind));
    read[kind] = part.has("hex") ? read_hex_value(part) : read_fields(kind, part, map_header, rows);
    ok = read[kind].has_value();
  }
  if (!ok) {
    error = mistake.text();
    return false;
  }
  files = std::move(read);
  return true;
}

}  // namespace kord::commands
