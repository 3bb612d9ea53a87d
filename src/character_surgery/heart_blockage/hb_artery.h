#pragma once
// The blocked arteries of the heart-blockage popup: a tap on one slides its
// close-up in and offers the first tool; after the last drop the close-up
// slides away again.
//
// By default the close-up's departure also closes the popup. A popup that
// goes on to another treatment says so: closesPopup false, and onPopupBack
// names what follows.
#include <vector>

#include "platform/engine/engine.h"

class HB_Manager;

class HB_Artery : public Behaviour {
  VT_COMPONENT(HB_Artery, Behaviour)

  std::vector<GameObject*> popups;  // one close-up per artery, waiting off screen
  std::vector<GameObject*> hints;   // one hint per artery
  GameObject* popup = nullptr;      // the close-up opened last
  bool closesPopup = true;
  EventList onPopupBack;
  HB_Manager* _manager = nullptr;

  void Start() override;
  void TapArtery(int index);
  void PopupBack();

  static void Reflect(Reflector<HB_Artery>& r);

 private:
  bool opened_ = false;
};
