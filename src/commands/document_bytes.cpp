// Hexadecimal strings and code page 437 names.
#include "commands/document_bytes.h"

#include <algorithm>

#include "platform/text/cp437.h"

namespace kord::commands {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// The next character of a UTF-8 string from `at`, which moves past it. The parser has
// checked the document's strings; a broken sequence still gives a character (one that
// no code page has) rather than reading past the end.
char32_t next_character(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) {
    return 0xFFFD;
  }
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    ch = (ch << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return ch;
}

// A character for a message: in quotes, or as U+XXXX when it would not show.
std::string quoted(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || ch == 0xFFFD) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
      text += kDigits[(ch >> shift) & 0x0F];
    }
    return text;
  }
  std::string text = "\"";
  append_utf8(text, ch);
  return text + "\"";
}

}  // namespace

std::string hex_text(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> hex_bytes(std::string_view text, std::string& reason) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (hex_digit(text[i]) < 0) {
      std::size_t at = i;
      reason = quoted(next_character(text, at)) + " is not a hexadecimal digit";
      return std::nullopt;
    }
  }
  if (text.size() % 2 != 0) {
    reason = std::to_string(text.size()) + (text.size() == 1 ? " hexadecimal digit" : " hexadecimal digits") +
             ": a byte takes two";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(16 * hex_digit(text[2 * i]) + hex_digit(text[2 * i + 1]));
  }
  return bytes;
}

std::optional<std::string> name_text(std::span<const std::uint8_t> bytes) {
  const auto end = std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != 0; }).base();
  std::string text;
  for (auto it = bytes.begin(); it != end; ++it) {
    append_utf8(text, cp437_to_unicode(*it));
  }
  std::string ignored;
  const std::optional<std::vector<std::uint8_t>> back = name_bytes(text, bytes.size(), ignored);
  if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end())) {
    return std::nullopt;
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> name_bytes(std::string_view utf8, std::size_t size,
                                                    std::string& reason) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(size);
  std::size_t characters = 0;
  for (std::size_t at = 0; at < utf8.size(); ++characters) {
    const char32_t ch = next_character(utf8, at);
    const std::optional<std::uint8_t> byte = unicode_to_cp437(ch);
    if (!byte) {
      reason = quoted(ch) + " is not a character of code page 437";
      return std::nullopt;
    }
    bytes.push_back(*byte);
  }
  if (characters > size) {
    reason = std::to_string(characters) + " characters: a name has at most " + std::to_string(size);
    return std::nullopt;
  }
  bytes.resize(size, 0);
  return bytes;
}

}  // namespace kord::commands
