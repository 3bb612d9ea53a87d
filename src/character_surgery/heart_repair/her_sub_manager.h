#pragma once
// The heart-repair popup's director: four pipes onto the heart wall, then the
// laser, the injection, the gel tube and the spray one after another, the
// two shock paddles that restart the heart, and the pipes tapped off again,
// after which the operation takes the heart back.
#include <vector>

#include "platform/engine/engine.h"

class Image;
class Sprite;
class HS_PopupManager;

class HER_SubManager : public Behaviour {
  VT_COMPONENT(HER_SubManager, Behaviour)

  bool isGameplayDone = false;
  Image* imgOfPipeMachine = nullptr;
  Sprite* spritePipeMachine1 = nullptr;
  Sprite* spritePipeMachine2 = nullptr;
  GameObject* pipe1 = nullptr;
  Image* imgOfWeightMachine = nullptr;
  Sprite* spriteWeightMachine1 = nullptr;
  Sprite* spriteWeightMachine2 = nullptr;
  Image* imgHeart = nullptr;
  std::vector<Sprite*> hearts;
  GameObject* laserTool = nullptr;
  GameObject* injectionTool = nullptr;
  GameObject* gelTubeTool = nullptr;
  GameObject* sprayTool = nullptr;
  GameObject* electricShock = nullptr;
  Image* imgOfElectricShock = nullptr;
  std::vector<Sprite*> shockSprites;
  std::vector<GameObject*> electricTool;
  GameObject* pipeRemoveHintParent = nullptr;
  HS_PopupManager* _popupManager = nullptr;
  GameObject* leftTools = nullptr;
  float pumpDelay = 0.2f;
  int electricShockCount = 0;
  int pipeRemoveCount = 0;

  void Start() override;

  void NextPipe();
  void FatRemoved();
  void InjectionDone();
  void GelDirtRemoved();
  void SprayDirtRemoved();
  void ElectricShockDone();
  void GamePlayEnd();

  Routine PipeMachine();
  Routine WeightMachine();
  Routine Shock();
  Routine HeartBeat();

  static void Reflect(Reflector<HER_SubManager>& r);

 private:
  static void MakeUsable(GameObject* tool);
  static void Show(Image* image, Sprite* sprite);
};
