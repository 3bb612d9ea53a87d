/*
 * Plays the timed steps that lead from a menu to another scene and cleans up if the load is
 * refused.
 */
#include "menus/menu_scene_change.h"

#include "menus/failed_load.h"
#include "platform/engine/engine.h"
#include "shell/ad_requests.h"
#include "shell/fade.h"

// The scene name is taken by value because the coroutine outlives the call that started it. The
// level variant waits 0.7 + 1.5 + 0.5 + 1 + 0.5 + 0.5 = 4.7 s in all.
Routine MenuSceneChange(GameObject* loadingPanel, std::string scene, MenuSceneChangeVariant variant,
                        std::function<void()> onFailed) {
  if (Fade::_instance) Fade::_instance->FadeInFadeOut();
  co_await WaitForSeconds(0.7f);
  if (loadingPanel) loadingPanel->SetActive(true);
  co_await WaitForSeconds(1.5f);
  AdRequests::ShowBigBanner();
  co_await WaitForSeconds(variant.afterBigBanner);
  if (variant.interstitial) {
    AdRequests::ShowInterstitial();
    co_await WaitForSeconds(1);
  }
  if (Fade::_instance) Fade::_instance->FadeIn();
  co_await WaitForSeconds(variant.afterFadeIn);
  if (variant.hideBanners) {
    AdRequests::HideAllBanner();
    co_await WaitForSeconds(0.5f);
  }
  if (!SceneManager::LoadScene(scene)) {
    RecoverFromFailedLoad(loadingPanel);
    if (onFailed) onFailed();
  }
}
