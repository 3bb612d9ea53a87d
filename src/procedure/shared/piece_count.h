#pragma once
// Counts the pieces of one step that are done (plaque burnt away, pools
// sucked up, vessels cut) and calls onAllDone once the last of them is.
// Each piece counts once, however often it reports, and a piece that starts
// late (its view shown after others were finished) does not undo the count.
// Pieces report through Count, from C++ or from a scene binding with the
// piece's own path as the argument.
#include <vector>

#include "platform/engine/engine.h"

class PieceCount : public Behaviour {
  VT_COMPONENT(PieceCount, Behaviour)

  int totalCollisions = 1;  // how many pieces the step has
  int collision_no = 0;     // how many of them are done
  EventList onAllDone;

  void Count(GameObject* piece);
  bool complete() const { return collision_no >= totalCollisions; }

  static void Reflect(Reflector<PieceCount>& r);

 private:
  std::vector<const GameObject*> counted_;
};
