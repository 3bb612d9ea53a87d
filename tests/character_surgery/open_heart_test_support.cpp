/*
 * Loads an open-heart scene for a patient and finds its director and tray tools, looking the
 * director up on each call so that a later load leaves no stale pointer here.
 */
#include "open_heart_test_support.h"

#include "character_surgery/open_heart/hs_tools.h"
#include "shell/my_constants.h"

namespace character_test {

void OpenHeartScene::Load(const std::string& scene, int character) {
  // Set before the load, so that code reading the number during it sees this patient.
  MyConstants::CHAR_NO = character;
  ASSERT_TRUE(world_.scenes().LoadSceneNow(scene)) << scene;
  Frame();
  ASSERT_NE(FindObjectOfType<HS_Tools>(), nullptr);
}

HS_Tools& OpenHeartScene::Director() { return *FindObjectOfType<HS_Tools>(); }

GameObject* OpenHeartScene::Tool(int slot) {
  GameObject* s = Director().tools.at(static_cast<size_t>(slot));
  return s->transform()->GetChild(0)->gameObject();
}

}  // namespace character_test
