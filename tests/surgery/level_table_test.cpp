// The level table in content: which scene each level starts, on which
// patient, and when it opens.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "shell/level_table.h"

namespace {

TEST(LevelTable, the_shipped_table_starts_each_level_in_its_scene_on_its_patient) {
  struct Case { int level; int charBefore; const char* scene; int charAfter; };
  // Levels 0 and 10 lie just outside the table: they give an empty scene name and leave the
  // patient as it was.
  const Case cases[] = {
      {1, 0, "", 0},                    // no patient chosen yet: nothing starts
      {1, 1, "Gameplay_1_Spidey", 1},   {1, 2, "Gameplay_1_Batty", 2}, {1, 3, "Gameplay_1_Supey", 3},
      {2, 3, "HeartSurgery_Spider", 1}, {3, 0, "HeartSurgery_Bat", 2}, {4, 1, "HeartSurgery_Super", 3},
      {5, 2, "Aorta", 2},               {6, 0, "ArmVeinBlockage", 0},  {7, 0, "HeartVeinBlockage", 0},
      {8, 0, "Repair", 0},              {9, 0, "Transplant", 0},
      {0, 2, "", 2},                    {10, 2, "", 2},
  };
  const LevelTable& table = LevelTable::Get();
  ASSERT_EQ(table.levels().size(), 9u);
  for (const Case& c : cases) {
    // SceneFor may change the number passed in. Level 2 with patient 3 starts HeartSurgery_Spider
    // and leaves 1 here, while level 5 has no patient of its own and keeps the 2.
    int charNo = c.charBefore;
    EXPECT_EQ(table.SceneFor(c.level, charNo), c.scene) << "level " << c.level;
    EXPECT_EQ(charNo, c.charAfter) << "level " << c.level;
  }
  EXPECT_EQ(table.Find(1)->family, "preparation");
  EXPECT_EQ(table.Find(3)->family, "openHeart");
  EXPECT_EQ(table.Find(9)->family, "procedure");
}

TEST(LevelTable, a_level_opens_once_the_stored_progress_reaches_it) {
  const LevelTable& table = LevelTable::Get();
  EXPECT_TRUE(table.Unlocked(1, 1));
  EXPECT_FALSE(table.Unlocked(2, 1));
  // Progress equal to the level is enough: 5 opens level 5 but not level 6.
  EXPECT_TRUE(table.Unlocked(5, 5));
  EXPECT_FALSE(table.Unlocked(6, 5));
  EXPECT_TRUE(table.Unlocked(9, 10));
  EXPECT_FALSE(table.Unlocked(10, 99));  // no such level
}

TEST(LevelTable, an_unsound_table_is_refused_with_the_file_and_entry_named) {
  // The process id keeps test runs at the same time from writing to one another's file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("levels_test_" + std::to_string(::getpid()) + ".json")).string();
  struct Case { const char* text; const char* expected; };
  // Each row breaks one rule. In the last, a good level comes before the bad entry, so the message
  // must name index 1.
  const Case cases[] = {
      {R"({"levels": 3})", "expected {\"levels\": [...]}"},
      {R"({"levels": [{"level": 1, "patient": 0, "unlockedAt": 1, "scenes": []}]})", "levels[0].scenes must list"},
      {R"({"levels": [{"level": 1, "patient": 4, "unlockedAt": 1, "scenes": ["A"]}]})", "levels[0].patient must be"},
      {R"({"levels": [{"level": 1, "patient": 0, "scenes": ["A"]}]})", "levels[0].unlockedAt must be a whole number"},
      {R"({"levels": [{"level": 1, "patient": 0, "unlockedAt": 1, "scenes": ["A"]}, 5]})", "levels[1] must be an object"},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Read opens the file. Each round overwrites the last.
    std::ofstream(path) << c.text;
    LevelTable table;
    std::string error;
    EXPECT_FALSE(table.Read(path, error)) << c.text;
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Nothing is kept from a refused file, not even the good level ahead of a bad one.
    EXPECT_TRUE(table.levels().empty());
  }
  // With the file removed, the same path serves for the case of a missing file.
  std::filesystem::remove(path);
  LevelTable table;
  std::string error;
  EXPECT_FALSE(table.Read(path, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
