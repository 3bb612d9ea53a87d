// Scene and prefab files are bounded: how deep values nest, how large numbers
// are, how many objects prefabs may expand to, and where a prefab may be read
// from. Each refusal is one "file: path: problem" line, and nothing is built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/scene_file/scene_reader.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own content tree on disk, because prefabs are looked up as files while the
// scene itself is passed to Read as text. Files a test writes stay until TearDown, so later reads
// in the same test can still use them.
class SceneLimitsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetEcho(false);
    // The process id keeps test processes running at the same time out of each other's folders.
    // The remove_all below clears what a crashed run with the same id may have left.
    root_ = fs::temp_directory_path() / ("scene_limits_test_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "content" / "prefabs");
  }
  void TearDown() override { fs::remove_all(root_); }
  // The path is relative to content, and its folder must already exist because ofstream creates
  // none. The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Read.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / "content" / relative) << text; }
  // Runs parsing and then checking, gathering the problems of both stages in one list. CheckScene
  // needs a blueprint, so it is skipped when parsing gives none, and the parse errors come first.
  std::vector<std::string> Read(const std::string& text) {
    SceneReader reader((root_ / "content" / "prefabs").string(), root_.string());
    std::vector<std::string> errors;
    auto blueprint = reader.ParseScene(text, "content/scenes/Test.json", errors);
    if (blueprint) reader.CheckScene(*blueprint, errors);
    return errors;
  }
  fs::path root_;
};

// Wraps the fields in one Marker component on an object named A, which is why the expected
// messages say "A: Marker.". The fields must be complete JSON members without a trailing comma,
// since the closing brackets follow directly.
std::string WithComponent(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "Marker", )" + fields + "}]}]}";
}

TEST_F(SceneLimitsTest, FilesBeyondTheBoundsAreRefusedWithOneLine) {
  struct Case {
    const char* what;
    // Takes the fixture so that a case can write prefab files before it returns the scene text
    // that refers to them.
    std::function<std::string(SceneLimitsTest&)> scene;
    std::string expected;  // the first error starts with it
  };
  const std::string file = "content/scenes/Test.json: ";
  const std::vector<Case> cases = {
      {"a binding's arg nested 5,000 deep",
       [](SceneLimitsTest&) {
         // The text before the first bracket is 104 characters long and already has 7 values open,
         // from the root object down to the binding. The bracket at column 298 is the 194th, and 7
         // + 194 = 201 is the first level past 200.
         return WithComponent(R"("onDone": [{"method": "Marker.Hit", "arg": )" + std::string(5000, '[') +
                              std::string(5000, ']') + "}]");
       },
       file + "line 1, column 298: values nest deeper than 200 levels"},
      {"1e300 in a whole-number field", [](SceneLimitsTest&) { return WithComponent(R"("count": 1e300)"); },
       file + "A: Marker.count: number 1e+300 is out of range"},
      {"2147483648 in a whole-number field", [](SceneLimitsTest&) { return WithComponent(R"("count": 2147483648)"); },
       file + "A: Marker.count: number 2147483648 is out of range"},
      {"-1e20 in a whole-number field", [](SceneLimitsTest&) { return WithComponent(R"("count": -1e20)"); },
       file + "A: Marker.count: number -1e+20 is out of range"},
      {"1e300 in a float field", [](SceneLimitsTest&) { return WithComponent(R"("speed": 1e300)"); },
       file + "A: Marker.speed: number 1e+300 is out of range"},
      {"1e300 in a vector", [](SceneLimitsTest&) { return WithComponent(R"("goal": [1e300, 0])"); },
       file + "A: Marker.goal: expected [x, y] or [x, y, z]"},
      {"a number too large for any type", [](SceneLimitsTest&) { return WithComponent(R"("speed": 1e400)"); },
       file + "malformed JSON"},
      {"a prefab named outside the prefab folder",
       [](SceneLimitsTest& t) {
         // The file really exists at content/outside.json, where "../outside" leads from the
         // prefab folder, so the refusal is about the name and not about a missing file.
         t.Write("outside.json", R"({"name": "Outside"})");
         return std::string(R"({"objects": [{"prefab": "../outside"}]})");
       },
       "content/prefabs: prefab \"../outside\": the name must stay inside the prefab folder"},
      {"prefabs each including the next twice, 16 deep",
       [](SceneLimitsTest& t) {
         // P0 to P15 double at every step and P16 ends the chain, so a full expansion would hold
         // 2^17 - 1 = 131071 objects from 17 small files. This is far over the bound of 20000
         // although no prefab includes itself.
         for (int i = 0; i < 16; ++i)
           t.Write("prefabs/P" + std::to_string(i) + ".json",
                   R"({"name": "P", "children": [{"prefab": "P)" + std::to_string(i + 1) + R"("}, {"prefab": "P)" +
                       std::to_string(i + 1) + R"("}]})");
         t.Write("prefabs/P16.json", R"({"name": "Leaf"})");
         return std::string(R"({"objects": [{"prefab": "P0"}]})");
       },
       "content/prefabs/P"},
      {"40,000 roots",
       [](SceneLimitsTest&) {
         std::string scene = R"({"objects": [)";
         // Only the first object goes without a leading comma, which keeps the list valid JSON.
         for (int i = 0; i < 40000; ++i) scene += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) + "\"}";
         return scene + "]}";
       },
       file + "more than 20000 objects in one scene, prefabs included"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors = Read(c.scene(*this));
    if (errors.empty()) {
      // Calling front() on an empty vector is undefined, so a case without errors is recorded here
      // and skipped while the other cases still run.
      ADD_FAILURE() << "read without an error";
      continue;
    }
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and lets the message go on after it.
    EXPECT_EQ(errors.front().rfind(c.expected, 0), 0u) << "got: " << errors.front();
  }
  // The prefab chain stops at the bound, with one line saying so.
  std::vector<std::string> errors = Read(R"({"objects": [{"prefab": "P0"}]})");
  // P0 to P16 are still on disk from the table above. Counting the matching lines shows that the
  // many branches left open at the bound do not each add their own refusal.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.ends_with("more than 20000 objects in one scene, prefabs included"); }),
            1);
}

}  // namespace
