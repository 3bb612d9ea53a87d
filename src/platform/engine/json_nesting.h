#pragma once
// A bound on how deep the arrays and objects of a JSON text may nest, checked
// on the text before it is parsed: every reader of JSON files walks its values
// recursively, and a few kilobytes of brackets would otherwise exhaust the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kMaxJsonNesting = 200;

// The byte offset of the first bracket that opens a level deeper than
// `maxDepth`, or nullopt. Strings and // and /* */ comments are skipped.
std::optional<std::size_t> JsonTooDeep(std::string_view text, int maxDepth = kMaxJsonNesting);

// "line L, column C" of a byte offset, for messages.
std::string TextPosition(std::string_view text, std::size_t byte);
