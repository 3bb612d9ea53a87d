// `ventricle --validate`: every scene of the build, the engine's test scenes
// among them, checked before anything runs; each fault one line.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "program_runner.h"

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

TEST(ValidateProgram, TheShippedAndTestScenesHaveNoProblems) {
  ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
  const ProgramRun run = RunGame({"--validate", "--scenes-dir", "tests/scenes"});
  EXPECT_EQ(run.exitCode, 0) << run.Describe();
  // The words before the number matter: "0 problems" alone would also be found in "10 problems".
  EXPECT_THAT(run.lastLine(), HasSubstr("scenes checked, 0 problems"));
}

TEST(ValidateProgram, EachFaultIsOneLineNamingFileObjectAndProblem) {
  ASSERT_TRUE(fs::exists(GamePath())) << "the game is not built: " << GamePath();
  const std::string folder = FreshFolder("ValidateProgram.faults");
  // Faults in reading a file, and, in a file that reads well, what it points at.
  const std::string broken = folder + "/Broken.json", dangling = folder + "/Dangling.json";
  // Two reading faults: a field that Camera does not have, and an unknown type on a nested object,
  // whose report must give the whole path Holder/Odd.
  std::ofstream(broken) << R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "zoom": 2}]},
    {"name": "Holder", "children": [{"name": "Odd", "components": [{"type": "Wobbler"}]}]}
  ]})";
  // These components are known and their fields are too; the faults are a picture and a target
  // object that do not exist.
  std::ofstream(dangling) << R"({"objects": [
    {"name": "Holder", "children": [{"name": "Piece", "components": [
      {"type": "SpriteRenderer", "sprite": "No/such/picture"},
      {"type": "DragToTarget", "onArrive": [{"target": "Nowhere", "method": "SceneActions.SetText", "arg": "x"}]}
    ]}]}
  ]})";
  const ProgramRun run = RunGame({"--validate", "--scenes-dir", folder});
  EXPECT_EQ(run.exitCode, 1) << run.Describe();
  // Contains with a plain string needs a whole line to be equal, so this check also fixes that
  // nothing follows the problem.
  EXPECT_THAT(run.lines, Contains(broken + ": Camera: Camera has no field \"zoom\""));
  EXPECT_THAT(run.lines, Contains(broken + ": Holder/Odd: unknown component type \"Wobbler\""));
  // HasSubstr lets this line carry more text after the picture's name.
  EXPECT_THAT(run.lines, Contains(HasSubstr(dangling + ": Holder/Piece: SpriteRenderer.sprite: no picture \"No/such/picture\"")));
  EXPECT_THAT(run.lines, Contains(dangling + ": Holder/Piece: DragToTarget.onArrive: [0]: missing reference \"Nowhere\""));
  // Two faults from each file make 4, so a fault reported twice or an extra one changes the count
  // and fails here.
  EXPECT_THAT(run.lastLine(), HasSubstr("scenes checked, 4 problems"));
  if (!::testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
