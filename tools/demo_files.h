// The writers of the demo's sample game files, one per kind of file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

using Bytes = std::vector<std::uint8_t>;

// Writes `bytes` as the file `dir / name`, replacing it.
bool write_file(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes);
void put_le16(Bytes& bytes, std::size_t offset, int value);

bool write_map_files(const std::filesystem::path& dir);       // MAP00.SET, MAP00.STM
bool write_scenario_file(const std::filesystem::path& dir);   // GAME000.SCN
bool write_equipment_file(const std::filesystem::path& dir);  // KORDEQUP.EQP
bool write_names_file(const std::filesystem::path& dir);      // MAPNAMES.STR

struct Writer {
  const char* what;
  bool (*write)(const std::filesystem::path&);
};

inline constexpr std::array<Writer, 4> kWriters{{
    {"map", write_map_files},
    {"scenario", write_scenario_file},
    {"equipment", write_equipment_file},
    {"names", write_names_file},
}};

}  // namespace demo
