/*
 * Loads the level list from JSON, checks it, and answers which scene a level starts and whether it
 * is open. Get builds one shared table on first use. If that read fails, the error is logged and
 * the table stays empty, so Find returns null, Unlocked returns false and SceneFor returns an
 * empty string.
 */
#include "shell/level_table.h"

#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/log.h"

const LevelTable& LevelTable::Get() {
  static const LevelTable table = [] {
    LevelTable t;
    std::string error;
    if (!t.Read("levels.json", error)) Log::Error(error);
    return t;
  }();
  return table;
}

bool LevelTable::Read(const std::string& path, std::string& error) {
  levels_.clear();
  std::string text;
  if (!Content::Read(path, text)) {
    error = path + ": cannot be read; no level can start";
    return false;
  }
  // Parsing does not throw here: malformed text gives a discarded value, which the object check
  // below turns into an error. The last argument allows comments in the file.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    error = path + ": expected {\"levels\": [...]}";
    return false;
  }
  auto fail = [&](std::string message) {
    error = std::move(message);
    // Drops the entries read so far, so a failed Read does not leave half a table behind.
    levels_.clear();
    return false;
  };
  for (size_t n = 0; n < j["levels"].size(); ++n) {
    const auto& e = j["levels"][n];
    const std::string where = path + ": levels[" + std::to_string(n) + "]";
    if (!e.is_object()) return fail(where + " must be an object");
    LevelEntry level;
    for (auto [key, out] : {std::pair{"level", &level.level}, {"patient", &level.patient}, {"unlockedAt", &level.unlockedAt}}) {
      if (!e.contains(key) || !e[key].is_number_integer()) return fail(where + "." + key + " must be a whole number");
      *out = e[key].get<int>();
    }
    if (level.patient < 0 || level.patient > 3) return fail(where + ".patient must be 0 (the chosen one) or 1 to 3");
    // The family is optional: a missing or non-text value leaves it empty instead of failing the
    // read.
    if (e.contains("family") && e["family"].is_string()) level.family = e["family"].get<std::string>();
    if (!e.contains("scenes") || !e["scenes"].is_array() || e["scenes"].empty())
      return fail(where + ".scenes must list the level's scene (or one per patient)");
    for (const auto& s : e["scenes"]) {
      if (!s.is_string()) return fail(where + ".scenes must hold scene names");
      level.scenes.push_back(s.get<std::string>());
    }
    levels_.push_back(std::move(level));
  }
  return true;
}

const LevelEntry* LevelTable::Find(int level) const {
  // If a level number is listed twice, the first entry wins.
  for (const LevelEntry& e : levels_)
    if (e.level == level) return &e;
  return nullptr;
}

bool LevelTable::Unlocked(int level, int levelsUnlocked) const {
  const LevelEntry* e = Find(level);
  return e && levelsUnlocked >= e->unlockedAt;
}

std::string LevelTable::SceneFor(int level, int& charNo) const {
  const LevelEntry* e = Find(level);
  if (!e) return "";
  // The level's own patient replaces the caller's charNo, and only the first scene counts. Read
  // refuses an empty list, so front() has an element.
  if (e->patient > 0) {
    charNo = e->patient;
    return e->scenes.front();
  }
  // A single scene serves whichever patient is chosen, so charNo is neither checked nor changed.
  if (e->scenes.size() == 1) return e->scenes.front();
  // One scene per patient: the chosen one's, none before a choice.
  if (charNo < 1 || charNo > static_cast<int>(e->scenes.size())) return "";
  // Patients count from 1 and scenes from 0: patient 2 takes scenes[1].
  return e->scenes[charNo - 1];
}
