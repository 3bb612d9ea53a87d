#pragma once
// The heart-lung machine (level 4): it slides in once the heart lies on the
// hand tray, its four pipes are carried one after another to their sockets,
// it runs while the heart is out, and the pipes are tapped off at the end.
// The same behaviour sits on the machine and on each pipe.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class Image;
class TweenPosition;
class HS_Handtray;

class HS_Pipes : public Behaviour {
  VT_COMPONENT(HS_Pipes, Behaviour)
  int pipe_no = 0;  // pipes pulled off so far
  static void Reflect(Reflector<HS_Pipes>& r);
};

class HS_HeartMachine : public Behaviour {
  VT_COMPONENT(HS_HeartMachine, Behaviour)

  Image* machine_img = nullptr;      // the machine's running picture
  TweenPosition* tween = nullptr;    // forwards: slides in; reverse: out
  std::vector<GameObject*> pipes;    // named "1" to "4"
  std::string machine_loc;
  std::vector<GameObject*> pipe_hints;
  HS_Handtray* _tray = nullptr;
  HS_Pipes* _pipe = nullptr;

  void Start() override;
  void OnBeginDrag(const PointerEventData&) override { PipeBeginDrag(); }
  void OnDrag(const PointerEventData&) override { PipeDrag(gameObject()); }
  void OnPointerClick(const PointerEventData& e) override;
  void OnTriggerEnter2D(GameObject* other) override;

  Routine BringMachine(float delay);
  Routine MachineBack(float delay);
  void BringPipe(int n);
  void PipeBeginDrag();
  void PipeDrag(GameObject* pipe);
  void PipeClick(GameObject* pipe);
  void ChangePipeTags();
  void MachineRun();

  static void Reflect(Reflector<HS_HeartMachine>& r);

 private:
  bool IsPipe() const;
  // The instance on the machine itself (the one whose object is no pipe).
  HS_HeartMachine* Machine();
  Routine RunningFrames();
};
