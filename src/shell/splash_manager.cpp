#include "shell/splash_manager.h"

#include "shell/my_constants.h"
#include "shell/my_utils.h"

VT_REGISTER(SplashManager)

void SplashManager::Reflect(Reflector<SplashManager>& r) { r.Routine("loadScene", &SplashManager::loadScene); }

void SplashManager::Start() {
  // One finger at a time for the whole app: the tools are dragged by one.
  Application::SetMultiTouchEnabled(false);
  if (!MyUtils::GetBool(MyConstants::KEY_IS_APP_LAUNCHED_FIRST_TIME)) {
    MyUtils::SetBool(MyConstants::KEY_IS_APP_LAUNCHED_FIRST_TIME, true);
    MyUtils::SetBool(MyConstants::KEY_SOUND, true);
    MyUtils::SetBool(MyConstants::SFX_KEY_SOUND, true);
    MyUtils::SetInt(MyConstants::XP, 100);
  }
  StartCoroutine(loadScene());
}

Routine SplashManager::loadScene() {
  co_await WaitForSeconds(1.5f);
  SceneManager::LoadSceneAsync("MainScreen");
}
