#include "platform/engine/json_nesting.h"

#include <array>

namespace {
// The bytes the scan stops at: outside strings the quote, the slash that may
// open a comment and the brackets; inside a string its closing quote and the
// backslash that escapes the next byte. Scene files are mostly other bytes.
constexpr std::array<bool, 256> Marks(std::string_view marks) {
  std::array<bool, 256> table{};
  for (char c : marks) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kOutside = Marks("\"/[]{}");
constexpr std::array<bool, 256> kInString = Marks("\"\\");
}  // namespace

std::optional<std::size_t> JsonTooDeep(std::string_view text, int maxDepth) {
  int depth = 0;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    while (i < size && !kOutside[static_cast<unsigned char>(text[i])]) ++i;
    if (i == size) break;
    const char c = text[i];
    if (c == '"') {
      for (++i; i < size; i += 2) {  // past a backslash and the byte it escapes
        while (i < size && !kInString[static_cast<unsigned char>(text[i])]) ++i;
        if (i == size || text[i] == '"') break;
      }
    } else if (c == '/' && i + 1 < size && text[i + 1] == '/') {
      while (i < size && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
      std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? size : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

std::string TextPosition(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
