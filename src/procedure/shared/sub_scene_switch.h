#pragma once
// A scene's way to change the level's view from an event binding: ChangeTo(n)
// covers the screen with the fade and, 1 s later, hides the sub-scene shown
// now and shows sub-scene n of the tool bar's list. A binding's delay says
// how long before the fade it starts, so
//   {"target": "Steps", "method": "SubSceneSwitch.ChangeTo", "arg": 1, "delay": 1}
// is the tool bar's ChangeScene(1, <shown>, 1).
#include "platform/engine/engine.h"

class SubSceneSwitch : public Behaviour {
  VT_COMPONENT(SubSceneSwitch, Behaviour)

  void ChangeTo(int open);

  static void Reflect(Reflector<SubSceneSwitch>& r);
};
