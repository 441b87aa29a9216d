// The two text forms of raw bytes in a game-file document: hexadecimal strings for the
// bytes no editor reads, and names in code page 437 as UTF-8 strings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kord::commands {

// Two upper-case hexadecimal digits a byte, in file order: {0x7D, 0x00} is "7D00".
std::string hex_text(std::span<const std::uint8_t> bytes);

// The bytes of a hexadecimal string, in either case. nullopt, with the reason in
// `reason`, for a character that is no hexadecimal digit or an odd count of digits.
std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text, std::string& reason);

// A name field of `bytes.size()` bytes as the document writes it: its code page 437
// characters as UTF-8, without the NUL bytes that pad it at the end. nullopt when that
// string would not give the same bytes back (a NUL inside the name, a control code
// whose picture the table does not map back): such a name is written as hexadecimal.
std::optional<std::string> name_text(std::span<const std::uint8_t> bytes);

// The `size` bytes of a name written as UTF-8: each character's code page 437 byte,
// then NUL bytes up to `size`. nullopt, with the reason in `reason`, for a character
// that code page 437 lacks or a name longer than `size` characters.
std::optional<std::vector<std::uint8_t>> name_bytes(std::string_view utf8, std::size_t size,
                                                    std::string& reason);

}  // namespace kord::commands
