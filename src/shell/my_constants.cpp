/*
 * Defines the names under which values are stored, plus two values that change during play,
 * CHAR_NO and IS_GAME_RUNNING. Those two return to their starting values with each new world.
 */
#include "shell/my_constants.h"

#include "platform/engine/world.h"
#include "shell/web_links.h"

// These texts are the storage keys themselves, so changing one would make values saved under the
// old text unreachable.
const std::string MyConstants::KEY_SOUND = "keysound";
const std::string MyConstants::SFX_KEY_SOUND = "SfxKeySound";
const std::string MyConstants::KEY_IS_APP_LAUNCHED_FIRST_TIME = "isapplaunchedfirsttime";
int MyConstants::CHAR_NO = 0;
const std::string MyConstants::CHAR_2_UNLOCKED = "CHAR_2_UNLOCKED";
const std::string MyConstants::CHAR_3_UNLOCKED = "CHAR_3_UNLOCKED";
const std::string MyConstants::LevelsUnlocked = "LevelsUnlocked";
const std::string& MyConstants::RATE_URL() { return WebLinks::Get().rate; }
const std::string MyConstants::RATECLICKED = "RateClicked";
const std::string MyConstants::XP = "XP";
bool MyConstants::IS_GAME_RUNNING = true;
const std::string MyConstants::IS_FIRST_TIME_SURGERY = "IsFirstTimeSurgery";

// The chosen patient and the input gate belong to one run of the game.
[[maybe_unused]] static const bool kResetWithTheWorld = World::ResetWithEachWorld([] {
  MyConstants::CHAR_NO = 0;
  MyConstants::IS_GAME_RUNNING = true;
});
