#pragma once
// The game's levels as content (content/levels.json): for each level the
// scene or, for a level played on the chosen patient, one scene per patient;
// the patient a level puts on the table; its family; and the stored progress
// that opens it.
#include <string>
#include <vector>

struct LevelEntry {
  int level = 0;
  std::string family;               // "preparation", "openHeart", "procedure"
  int patient = 0;                  // 0: the chosen one; 1-3: this one, chosen by starting the level
  int unlockedAt = 0;               // open once "LevelsUnlocked" has reached this
  std::vector<std::string> scenes;  // one, or one per patient when patient is 0 and there are three
};

class LevelTable {
 public:
  // The shipped table, read once from the content folder.
  static const LevelTable& Get();
  // Reads a table; false, with a message naming the file and entry, when it is unsound.
  bool Read(const std::string& path, std::string& error);

  const LevelEntry* Find(int level) const;
  const std::vector<LevelEntry>& levels() const { return levels_; }
  bool Unlocked(int level, int levelsUnlocked) const;
  // The scene that starting this level loads, "" when it cannot start (no
  // such level, or a chosen-patient level with no patient chosen). charNo is
  // the chosen patient; a fixed-patient level sets it.
  std::string SceneFor(int level, int& charNo) const;

 private:
  std::vector<LevelEntry> levels_;
};
