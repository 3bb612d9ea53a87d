#pragma once
// The heart-repair popup's wall pipes, connected to the heart wall at the
// start and tapped off at the end, and the two shock paddles with their
// targets on the chest.
#include <string>

#include "character_surgery/heart_repair/her_pointer_tool.h"

class TweenPosition;
class HER_SubManager;

class HER_WallPipe : public HER_PointerTool {
  VT_COMPONENT(HER_WallPipe, HER_PointerTool)

  HER_SubManager* _manager = nullptr;
  TweenPosition* _tweenPos = nullptr;  // slides the pipe into view
  GameObject* nextTool = nullptr;      // told "NextPipe" once this pipe is on
  GameObject* finishParticle = nullptr;
  GameObject* hintForRemovePipe = nullptr;
  bool isDone = false;                 // pulled off

  void Awake() override;
  void OnTriggerEnter2D(GameObject* other) override;
  void ObjectPointerDown() override;
  void NextPipe() override;

  static void Reflect(Reflector<HER_WallPipe>& r);

 private:
  Routine Connected();
};

class HER_PipeWall : public Behaviour {
  VT_COMPONENT(HER_PipeWall, Behaviour)
  GameObject* hint = nullptr;
  void DisableHint();
  static void Reflect(Reflector<HER_PipeWall>& r);
};

class HER_ElectricShock : public HER_PointerTool {
  VT_COMPONENT(HER_ElectricShock, HER_PointerTool)

  std::string colliderName;  // the one target this paddle accepts
  Vec3 collidedPos;

  void OnTriggerEnter2D(GameObject* other) override;
  void MoveBack();

  static void Reflect(Reflector<HER_ElectricShock>& r);

 protected:
  void OnPress() override;

 private:
  Routine Placed();
};

class HER_ShockCollider : public Behaviour {
  VT_COMPONENT(HER_ShockCollider, Behaviour)
  GameObject* hint = nullptr;
  GameObject* particle = nullptr;
  BoxCollider2D* _boxCollider2D = nullptr;
  void DisableHint();
  static void Reflect(Reflector<HER_ShockCollider>& r);
};
