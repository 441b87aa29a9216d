// A document of game files: the map set, map movement and scenario files of a map, or
// the equipment and names files, in one JSON document that holds every byte of them.
// Each file is a part in fields; a file whose layout cannot be placed is a part of its
// bytes as hexadecimal digits, {"hex": ...}, so that nothing is ever lost.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/document_fields.h"
#include "formats/file_names.h"

namespace kord::commands {

// What every document says it is, and the version export writes. Import reads the
// documents of version 1 too, whose map layers keep column 0 apart (document_map.h).
constexpr std::string_view kDocumentFormat = "kordedit game files";
constexpr int kDocumentVersion = 2;
constexpr int kFirstDocumentVersion = 1;

// The game files of a document, by kind; a file that is not there has no bytes.
struct GameFiles {
  std::string map;  // three digits; the map set, map movement and scenario files are its
  std::array<std::optional<std::vector<std::uint8_t>>, 5> files;

  std::optional<std::vector<std::uint8_t>>& operator[](formats::GameFileKind kind) {
    return files[static_cast<std::size_t>(kind)];
  }
  const std::optional<std::vector<std::uint8_t>>& operator[](formats::GameFileKind kind) const {
    return files[static_cast<std::size_t>(kind)];
  }
};

// The name of a kind of game file as a member of the document: "map_set",
// "map_movement", "scenario", "equipment", "names".
std::string_view part_name(formats::GameFileKind kind);

// A file that went into the document as bytes, and why its layout cannot be placed.
struct KeptAsBytes {
  formats::GameFileKind kind;
  std::string reason;  // "SCENARIO FILE HAS A NEGATIVE UNIT COUNT (Axis units -1 ...)"
};

// The document of `files`. Those that go in as bytes are added to `kept`.
Json game_document(const GameFiles& files, std::vector<KeptAsBytes>& kept);

// The files that the text of a document describes, every one of them checked and
// encoded. On a mistake, false, and `error` says where and why: "not well-formed
// JSON: at line ...", or a JSON path and a reason, "scenario.units.axis[2].strength:
// 300 is above 255".
[[nodiscard]] bool read_game_document(std::string_view text, GameFiles& files, std::string& error);

}  // namespace kord::commands
