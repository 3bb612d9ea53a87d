#pragma once
// The deposits on the damaged vessel, burnt away with the laser. When the last
// one is gone the laser is put down and the view changes to the closing.
#include "procedure/shared/laser_deposit.h"

class Repair_Plaque : public LaserDeposit {
  VT_COMPONENT(Repair_Plaque, LaserDeposit)

  static void Reflect(Reflector<Repair_Plaque>&) {}

 protected:
  void AllGone() override;
};
