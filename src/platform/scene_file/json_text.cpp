#include "platform/scene_file/json_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using nlohmann::json;

namespace {
class TextReader {
 public:
  TextReader(std::string_view text, int maxNesting)
      : at_(text.data()), end_(text.data() + text.size()), maxNesting_(maxNesting) {}

  bool Document(json& out) {
    // A byte-order mark may open the text.
    if (end_ - at_ >= 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) at_ += 3;
    return Skip() && Value(out, 0) && Skip() && at_ == end_;
  }

 private:
  // Whitespace and comments ("// to the end of the line", "/* ... */").
  bool Skip() {
    while (at_ < end_) {
      const char c = *at_;
      if (kSpace[static_cast<unsigned char>(c)]) {
        ++at_;
      } else if (c == '/' && end_ - at_ >= 2 && at_[1] == '/') {
        at_ += 2;
        while (at_ < end_ && *at_ != '\n' && *at_ != '\r' && *at_ != '\0') ++at_;
      } else if (c == '/' && end_ - at_ >= 2 && at_[1] == '*') {
        const char* p = at_ + 2;
        while (p + 1 < end_ && !(p[0] == '*' && p[1] == '/') && *p != '\0') ++p;
        if (p + 1 >= end_ || *p == '\0') return false;
        at_ = p + 2;
      } else if (c == '/') {
        return false;
      } else {
        break;
      }
    }
    return true;
  }

  bool Value(json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      // `depth` arrays and objects hold this value.
      case '{': return depth < maxNesting_ && Object(out, depth);
      case '[': return depth < maxNesting_ && Array(out, depth);
      case '"': {
        std::string_view plain;
        if (PlainString(plain)) {
          out = plain;
          return true;
        }
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return Word("true", out, json(true));
      case 'f': return Word("false", out, json(false));
      case 'n': return Word("null", out, json(nullptr));
      default: return Number(out);
    }
  }

  bool Word(std::string_view word, json& out, json value) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    out = std::move(value);
    return true;
  }

  // The members of an object or the items of an array, up to `close`.
  template <class ReadOne>
  bool Sequence(char close, ReadOne&& readOne) {
    ++at_;
    if (!Skip()) return false;
    if (at_ < end_ && *at_ == close) {
      ++at_;
      return true;
    }
    for (;;) {
      if (!readOne() || !Skip() || at_ == end_) return false;
      if (*at_ == close) {
        ++at_;
        return true;
      }
      if (*at_ != ',') return false;
      ++at_;
      if (!Skip()) return false;
    }
  }

  bool Object(json& out, int depth) {
    out = json(json::value_t::object);
    json::object_t& members = *out.get_ptr<json::object_t*>();
    std::string escaped;
    return Sequence('}', [&] {
      if (at_ == end_ || *at_ != '"') return false;
      std::string_view key;
      if (!PlainString(key)) {
        if (!String(escaped)) return false;
        key = escaped;
      }
      if (!Skip() || at_ == end_ || *at_ != ':') return false;
      ++at_;
      if (!Skip()) return false;
      // Members are mostly written in order: one after the last goes straight
      // to the end. A name given twice keeps its last value, as the general
      // library does.
      auto at = members.end();
      if (!members.empty() && !(members.rbegin()->first < key)) {
        at = members.lower_bound(key);
        if (at->first == key) return Value(at->second, depth + 1);
      }
      return Value(members.emplace_hint(at, key, nullptr)->second, depth + 1);
    });
  }

  // Items are gathered on a stack shared by all arrays being read, so that
  // each array is given its items at once instead of growing item by item.
  bool Array(json& out, int depth) {
    const size_t first = pending_.size();
    const bool read = Sequence(']', [&] {
      json item;
      if (!Value(item, depth + 1)) return false;
      pending_.push_back(std::move(item));
      return true;
    });
    if (read)
      out = json(json::array_t(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(first)),
                               std::make_move_iterator(pending_.end())));
    pending_.resize(first);
    return read;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool Hex4(unsigned& out) {
    if (end_ - at_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = Hex(at_[i]);
      if (digit < 0) return false;
      out = out * 16 + static_cast<unsigned>(digit);
    }
    at_ += 4;
    return true;
  }

  static void AppendUtf8(std::string& text, unsigned code) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The length of a well-formed UTF-8 sequence starting at `p`, else 0.
  size_t Utf8Length(const unsigned char* p) const {
    const size_t left = static_cast<size_t>(reinterpret_cast<const unsigned char*>(end_) - p);
    const auto in = [&](size_t i, unsigned low, unsigned high) { return i < left && p[i] >= low && p[i] <= high; };
    const unsigned lead = p[0];
    if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
  }

  // A string without escapes or non-ASCII bytes, as it stands in the text;
  // false, with nothing read, for any other.
  bool PlainString(std::string_view& text) {
    const char* p = at_ + 1;
    while (p < end_ && kPlain[static_cast<unsigned char>(*p)]) ++p;
    if (p == end_ || *p != '"') return false;
    text = std::string_view(at_ + 1, static_cast<size_t>(p - at_ - 1));
    at_ = p + 1;
    return true;
  }

  bool String(std::string& text) {
    ++at_;
    text.clear();
    for (;;) {
      const char* run = at_;
      while (at_ < end_ && kPlain[static_cast<unsigned char>(*at_)]) ++at_;
      text.append(run, at_);
      if (at_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c >= 0x80) {
        const size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(at_));
        if (length == 0) return false;
        text.append(at_, length);
        at_ += length;
        continue;
      }
      // An escape.
      if (++at_ == end_) return false;
      const char e = *at_++;
      switch (e) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case '/': text += '/'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
          if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(text, code);
          break;
        }
        default: return false;
      }
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, stored as the general
  // library stores it: whole numbers as unsigned or signed integers while they
  // fit, everything else as a double.
  bool Number(json& out) {
    const char* start = at_;
    const char* p = at_;
    const bool negative = p < end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !Digit(*p)) return false;
    if (*p == '0') ++p;
    else
      while (p < end_ && Digit(*p)) ++p;
    bool whole = true;
    if (p < end_ && *p == '.') {
      whole = false;
      ++p;
      if (p == end_ || !Digit(*p)) return false;
      while (p < end_ && Digit(*p)) ++p;
    }
    if (p < end_ && (*p == 'e' || *p == 'E')) {
      whole = false;
      ++p;
      if (p < end_ && (*p == '+' || *p == '-')) ++p;
      if (p == end_ || !Digit(*p)) return false;
      while (p < end_ && Digit(*p)) ++p;
    }
    at_ = p;
    if (whole && negative) {
      std::int64_t value = 0;
      if (const auto r = std::from_chars(start, p, value); r.ec == std::errc() && r.ptr == p) {
        out = value;
        return true;
      }
    } else if (whole) {
      std::uint64_t value = 0;
      if (const auto r = std::from_chars(start, p, value); r.ec == std::errc() && r.ptr == p) {
        out = value;
        return true;
      }
    }
    // A fraction, an exponent, or a whole number too large for 64 bits. Out of
    // range (infinite or vanishing) values are left to the general library.
    double value = 0;
    const auto r = std::from_chars(start, p, value);
    if (r.ec != std::errc() || r.ptr != p) return false;
    out = value;
    return true;
  }

  // The bytes a string holds as they are: printable ASCII but the quote and
  // the backslash.
  static constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
  }();

  static constexpr auto kSpace = [] {
    std::array<bool, 256> space{};
    space[' '] = space['\t'] = space['\n'] = space['\r'] = true;
    return space;
  }();

  const char* at_;
  const char* end_;
  const int maxNesting_;
  std::vector<json> pending_;  // items of the arrays being read
};
}  // namespace

bool ReadJsonText(std::string_view text, json& out, int maxNesting) {
  json value;
  if (!TextReader(text, maxNesting).Document(value)) return false;
  out = std::move(value);
  return true;
}
