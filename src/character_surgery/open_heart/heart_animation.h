#pragma once
// The heart: it beats as a diseased heart from the start, stops when its
// vessels are cut, turns fresh and, carried back into the chest, beats as a
// healthy heart. Also the chest's breathing (HeartBeat_Animation).
#include <string>

#include "platform/engine/engine.h"

class Image;
class HS_Handtray;
class HS_HeartMachine;

class Heart_Animation : public Behaviour {
  VT_COMPONENT(Heart_Animation, Behaviour)

  static constexpr const char* kFreshPicture = "Zoom_Gameplay_2/heart insides/heart/1";

  GameObject* heart = nullptr;   // the heart picture (this object)
  Image* heart_img = nullptr;
  std::string badheart_loc;      // frame n is the prefix followed by n
  std::string freshheart_loc;
  GameObject* heartParent = nullptr;  // "HeartParent": the heart's place in the chest
  HS_Handtray* _tray = nullptr;
  HS_HeartMachine* _heartmachine = nullptr;

  void Start() override;
  void OnBeginDrag(const PointerEventData&) override;
  void OnDrag(const PointerEventData&) override;
  void OnEndDrag(const PointerEventData&) override;
  void OnTriggerEnter2D(GameObject* other) override;

  void StopHeartBeat();
  void StartHeartBeat();
  void ChangeToFreshHeart();
  void ReplaceFreshHeart();
  void BadBeat();
  void FreshBeat();

  static void Reflect(Reflector<Heart_Animation>& r);

 private:
  Routine Beat(std::string prefix);
  void Show(const std::string& picture);
  RoutineId beat_ = 0;
};

class HeartBeat_Animation : public Behaviour {
  VT_COMPONENT(HeartBeat_Animation, Behaviour)

  Image* chest_img = nullptr;
  std::string chest_loc1, chest_loc2;  // frame n: chest_loc1 + character + chest_loc2 + n

  void Start() override;
  void Breathe();
  Routine Breath();

  static void Reflect(Reflector<HeartBeat_Animation>& r);
};
