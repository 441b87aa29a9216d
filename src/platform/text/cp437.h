// Code page 437, the character set of the game's files and screens, and its
// mapping to Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kord {

// The Unicode character that shows a code page 437 byte. NUL shows as a blank;
// 0x01-0x1F and 0x7F are their graphic glyphs (smileys, arrows, the house), so no
// control character ever reaches a terminal or a listing.
char32_t cp437_to_unicode(std::uint8_t byte);

// The code page 437 byte of a typed Unicode character, or nothing when the code
// page has no such character. Control characters never map.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

// The byte a search compares for a code page 437 byte: a small letter becomes its
// capital where the code page has both (a to A, \x84 to \x8E, the Greek sigma to
// its capital), every other byte stays.
std::uint8_t cp437_fold_case(std::uint8_t byte);

// True when `text` holds `part`, compared byte by byte through cp437_fold_case. An
// empty part is in every text.
bool cp437_contains(std::string_view text, std::string_view part);

void append_utf8(std::string& out, char32_t ch);

// Code page 437 text as UTF-8, one Unicode character per byte.
std::string cp437_to_utf8(std::string_view text);

// Code page 437 box-drawing bytes used by the screens.
namespace box {
constexpr char kTopLeft = '\xDA';
constexpr char kHorizontal = '\xC4';
constexpr char kTopRight = '\xBF';
constexpr char kVertical = '\xB3';
constexpr char kTeeRight = '\xC3';
constexpr char kTeeLeft = '\xB4';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kTeeDown = '\xC2';
}  // namespace box

}  // namespace kord
