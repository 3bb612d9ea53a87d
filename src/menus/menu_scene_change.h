#pragma once
// The scene change the three menu screens share: cover, loading panel, the big
// banner, (an interstitial), reveal, (hide the banners), load. The screens
// differ only in a few waits and steps, given by a variant.
#include <functional>
#include <string>

#include "platform/engine/routine.h"

class GameObject;

struct MenuSceneChangeVariant {
  float afterBigBanner = 0.5f;
  bool interstitial = false;
  float afterFadeIn = 0.5f;
  bool hideBanners = true;

  static MenuSceneChangeVariant MainMenu() { return {0.5f, false, 1.0f, false}; }
  static MenuSceneChangeVariant CharacterSelection() { return {2.0f, false, 0.5f, true}; }
  static MenuSceneChangeVariant LevelSelection() { return {0.5f, true, 0.5f, true}; }
};

// Every wait is on the game clock. When the scene is not in the build the
// loading panel goes, the cover clears and onFailed runs.
Routine MenuSceneChange(GameObject* loadingPanel, std::string scene, MenuSceneChangeVariant variant,
                        std::function<void()> onFailed = {});
