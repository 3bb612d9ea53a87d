// The scene files' own JSON reader must give exactly what the general JSON
// library gives (the same values, numbers of the same kind), and must never
// take text that library refuses: the faults are reported by the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/json_nesting.h"
#include "platform/scene_file/json_text.h"

namespace {
using nlohmann::json;

// Equal values, and equal kinds of number all the way down (1, 1.0 and -0 differ).
void ExpectSame(const json& general, const json& own, const std::string& what) {
  EXPECT_EQ(general, own) << what;
  EXPECT_EQ(general.dump(), own.dump()) << what;
}

TEST(JsonTextTest, EveryContentFileReadsAsTheGeneralLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VENTRICLE_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json own;
    ASSERT_TRUE(ReadJsonText(text.str(), own)) << entry.path();
    ExpectSame(json::parse(text.str(), nullptr, true, true), own, entry.path().string());
    ++files;
  }
  EXPECT_GT(files, 20);
}

TEST(JsonTextTest, WellFormedTextGivesTheSameValues) {
  const char* texts[] = {
      "{}", "[]", "  {\"a\": 1}  ", "\xEF\xBB\xBF{\"bom\": true}",
      // numbers: unsigned, signed, double, too large for 64 bits, exponents, zeros
      ("[0, 7, -7, -0, 0.0, -0.0, 18446744073709551615, 18446744073709551616, -9223372036854775808,"
       " -9223372036854775809, 1e3, 1E+3, 2.5e-3, 123456789012345678901234567890, 0.1, 5.4, -10.0, 1e-320]"),
      // strings: escapes, \u with surrogate pairs, raw UTF-8 of every length
      R"(["", "a\"b\\c\/d\b\f\n\r\t", "\u0041\u00e9\u20ac\ud83d\ude00", "\u0000x"])",
      "[\"caf\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", \"\x7F\"]",
      // comments anywhere whitespace may be, ending at a line break or the end
      "// head\n{ /* a */ \"a\" /* b */ : /* c */ [1 /* d */, 2] // tail\n } // last",
      "{\"a\": 1}\r// windows line\r\n", "{\"a\": 1} /* end */",
      // a name given twice keeps its last value
      R"({"k": 1, "k": {"x": [true, false, null]}})",
      // names out of order, given again after others, or written with escapes
      R"({"name": 1, "components": [2], "active": 3, "name": 4, "components": 5, "zz": 6})",
      R"({"\u0062": 1, "a": 2, "b": 3, "a\n": 4, "\u0061": 5})",
      R"({"deep": [[[[{"a": [[]]}]]]], "b": {"c": {"d": {}}}})",
  };
  for (const char* text : texts) {
    json own;
    ASSERT_TRUE(ReadJsonText(text, own)) << text;
    ExpectSame(json::parse(text, nullptr, true, true), own, text);
  }
}

TEST(JsonTextTest, TextTheGeneralLibraryRefusesIsLeftToIt) {
  const std::string texts[] = {
      "", "   ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "[01]", "[1.]", "[.5]", "[+1]", "[1e]",
      "[-]", "[1 2]", "[tru]", "[nul]", "truex", "{} {}", "[1e999]", "\"abc", "\"a\nb\"", "\"\\x\"", "\"\\u12\"",
      "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "[\"\xC0\xAF\"]", "[\"\xE0\x80\xAF\"]",
      "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xC3\"]", "\xEF\xBB{}", "/* open", "/ {}", "{} /",
      std::string("[1] /* a \0 */", 13),
  };
  for (const std::string& text : texts) {
    json own;
    EXPECT_FALSE(ReadJsonText(text, own)) << text;
    EXPECT_THROW({ const json refused = json::parse(text, nullptr, true, true); }, json::exception) << text;
  }
}

TEST(JsonTextTest, NestingBeyondTheBoundIsRefusedWhereTheNestingCheckRefusesIt) {
  for (int bound : {1, 5, kMaxJsonNesting}) {
    const std::string within = std::string(bound - 1, '[') + "{\"a\": 1}" + std::string(bound - 1, ']');
    const std::string beyond = "[" + within + "]";
    json out;
    EXPECT_TRUE(ReadJsonText(within, out, bound)) << bound;
    EXPECT_FALSE(JsonTooDeep(within, bound)) << bound;
    EXPECT_FALSE(ReadJsonText(beyond, out, bound)) << bound;
    EXPECT_TRUE(JsonTooDeep(beyond, bound)) << bound;
  }
}

TEST(JsonTextTest, UnusualTextTheGeneralLibraryTakesIsLeftToItOrReadTheSame) {
  // The general library stops at a NUL character; a number too small to keep becomes 0.
  const std::string texts[] = {std::string("{\"a\": 1}\0 rest", 14), "[1e-400]", "[-1e-400]"};
  for (const std::string& text : texts) {
    const json general = json::parse(text, nullptr, true, true);
    json own;
    if (ReadJsonText(text, own)) ExpectSame(general, own, text);
  }
}
}  // namespace
