/*
 * Sets up the menu's ads and sound, then runs two independent coroutines: an endless glow pulse
 * from the start and, after the first press of play, the change to the selection screen. The
 * remaining buttons just open web links.
 */
#include "menus/main_menu.h"

#include "menus/menu_scene_change.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "shell/ad_requests.h"
#include "shell/exit.h"
#include "shell/sound_controller.h"
#include "shell/web_links.h"

VT_REGISTER(MainMenu)

void MainMenu::Reflect(Reflector<MainMenu>& r) {
  r.Field("loadingScreen", &MainMenu::loadingScreen)
      .Field("playBackLight", &MainMenu::playBackLight)
      .Field("playClickedOnce", &MainMenu::playClickedOnce)
      .Method("Play", &MainMenu::Play)
      .Method("RateUs", &MainMenu::RateUs)
      .Method("MoreGames", &MainMenu::MoreGames)
      .Method("PrivacyClicked", &MainMenu::PrivacyClicked)
      .Routine("PlayButtonLight", &MainMenu::PlayButtonLight)
      .Routine("Play_E", &MainMenu::Play_E);
}

void MainMenu::Start() {
  // Ads are initialised before the banner is requested at the end of Start.
  AdRequests::InitAds();
  if (SoundController* sc = SoundController::_SC) {
    sc->PlayBgMusic();
    sc->PlayAmbSiren();
  }
  StartCoroutine(PlayButtonLight());
  AdRequests::ShowTopBanner();
}

Routine MainMenu::PlayButtonLight() {
  co_await WaitForSeconds(2);
  // Without a glow image the routine ends here instead of entering the endless loop.
  if (!playBackLight) co_return;
  GameObject* glow = playBackLight->gameObject();
  // Each fade takes 0.3 s and then holds for 0.3 s: one pulse every 1.2 s.
  for (;;) {
    Tween::Alpha(glow, 0.2f, 0.3f);
    co_await WaitForSeconds(0.6f);
    Tween::Alpha(glow, 1, 0.3f);
    co_await WaitForSeconds(0.6f);
  }
}

void MainMenu::Play() {
  if (playClickedOnce) return;
  // Set before the coroutine starts, so a quick second press cannot begin another change.
  playClickedOnce = true;
  Exit::stopAtLoading = true;
  StartCoroutine(Play_E());
}

Routine MainMenu::Play_E() {
  if (SoundController::_SC) SoundController::_SC->PlayButtonTap();
  // With this variant the waits add up to 0.7 + 1.5 + 0.5 + 1.0 = 3.7 s before the load, with no
  // interstitial and the banners left up.
  co_await MenuSceneChange(loadingScreen, "SelectionScreen", MenuSceneChangeVariant::MainMenu());
}

void MainMenu::RateUs() { OpenWebLink(WebLinks::Get().rate); }
void MainMenu::MoreGames() { OpenWebLink(WebLinks::Get().moreGames); }
void MainMenu::PrivacyClicked() { OpenWebLink(WebLinks::Get().privacy); }
