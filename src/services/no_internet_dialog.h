#pragma once
// The no-connection dialog, laid out for the screen's orientation, with a
// retry and a quit button.
#include "platform/engine/engine.h"

class NoInternetDialog : public Behaviour {
  VT_COMPONENT(NoInternetDialog, Behaviour)

  GameObject* landscape = nullptr;
  GameObject* portrait = nullptr;

  void OnEnable() override;
  void quite();
  void retry();

  static void Reflect(Reflector<NoInternetDialog>& r);

 private:
  GameObject* Layout() const;
};
