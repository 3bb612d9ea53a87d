/*
 * Splits text into lines that fit a width, using a measuring function the caller supplies.
 * BreakLines cuts the text at newlines and gives each paragraph to BreakParagraph, which fills
 * lines greedily word by word. A word too wide for a line of its own goes to BreakWord. Finished
 * lines are appended to one shared vector, while the line still being filled travels in current.
 */
#include "platform/render/text_layout.h"

namespace {
// Length in bytes of the UTF-8 character that starts with byte c.
size_t CharLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  // A stray continuation byte counts as one character, so the loops that step by this length
  // always move on.
  return 1;
}

void TrimTrailingSpaces(std::string& line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Breaks one word that is wider than a line into pieces that fit.
void BreakWord(std::string_view word, float maxWidth, const std::function<float(std::string_view)>& measure,
               std::vector<std::string>& lines, std::string& current) {
  size_t start = 0;
  while (start < word.size()) {
    size_t end = start + CharLength(static_cast<unsigned char>(word[start]));
    // At least one character per line, even if it alone is too wide.
    while (end < word.size()) {
      const size_t next = end + CharLength(static_cast<unsigned char>(word[end]));
      if (measure(word.substr(start, next - start)) > maxWidth) break;
      end = next;
    }
    // A character cut short at the end of the word would reach past it.
    if (end > word.size()) end = word.size();
    current.assign(word.substr(start, end - start));
    start = end;
    // The last piece stays in current so that the next word can join it. With letters 10 wide and
    // a limit of 30, "abcdefg" gives the lines "abc" and "def" and leaves "g", which a following
    // "x" turns into "g x".
    if (start < word.size()) lines.push_back(current);
  }
}

void BreakParagraph(std::string_view paragraph, float maxWidth, const std::function<float(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
  if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
    std::string line(paragraph);
    TrimTrailingSpaces(line);
    lines.push_back(std::move(line));
    return;
  }
  std::string current;
  size_t pos = 0;
  while (pos < paragraph.size()) {
    size_t space = paragraph.find(' ', pos);
    if (space == std::string_view::npos) space = paragraph.size();
    const std::string_view word = paragraph.substr(pos, space - pos);
    pos = space + 1;
    // An empty word means a further space in a row: it is kept inside a line and dropped at the
    // start of one.
    if (word.empty()) {
      if (!current.empty()) current += ' ';
      continue;
    }
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (measure(candidate) <= maxWidth) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) {
      TrimTrailingSpaces(current);
      lines.push_back(current);
      current.clear();
    }
    if (measure(word) <= maxWidth) current.assign(word);
    else BreakWord(word, maxWidth, measure, lines, current);
  }
  TrimTrailingSpaces(current);
  lines.push_back(std::move(current));
}
}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view paragraph = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Text with "\r\n" line ends breaks the same way as text with "\n".
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    BreakParagraph(paragraph, maxWidth, measure, lines);
    // Leaving only after the last paragraph means "a\n" gives two lines, "a" and an empty one, and
    // an empty text gives one empty line.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}
