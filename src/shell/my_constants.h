#pragma once
// Stored key names and the few values that live for the whole run of the app.
#include <string>

struct MyConstants {
  static const std::string KEY_SOUND;                       // "keysound": music on/off
  static const std::string SFX_KEY_SOUND;                   // "SfxKeySound": effects on/off
  static const std::string KEY_IS_APP_LAUNCHED_FIRST_TIME;  // "isapplaunchedfirsttime"
  // The patient of the current or next character level: 1 spider hero,
  // 2 bat hero, 3 super hero; 0 until one is chosen. Never stored.
  static int CHAR_NO;
  static const std::string CHAR_2_UNLOCKED;
  static const std::string CHAR_3_UNLOCKED;
  static const std::string LevelsUnlocked;                  // highest playable level
  // The game's store page (settings/game.json), read when first asked for, from
  // the content the game runs with, not at program start.
  static const std::string& RATE_URL();
  static const std::string RATECLICKED;                     // "RateClicked"
  static const std::string XP;                              // experience points
  // A procedure scene accepts input and its clock runs. Never stored.
  static bool IS_GAME_RUNNING;
  static const std::string IS_FIRST_TIME_SURGERY;           // "IsFirstTimeSurgery"
};
