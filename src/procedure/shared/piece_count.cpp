/*
 * Tallies reports up to the total and invokes onAllDone on the one that reaches it; later reports
 * return at once.
 */
#include "procedure/shared/piece_count.h"

#include <algorithm>

VT_REGISTER(PieceCount)

void PieceCount::Reflect(Reflector<PieceCount>& r) {
  r.Field("totalCollisions", &PieceCount::totalCollisions)
      .Field("collision_no", &PieceCount::collision_no)
      .Field("onAllDone", &PieceCount::onAllDone)
      .Method("Count", &PieceCount::Count);
}

void PieceCount::Count(GameObject* piece) {
  if (complete()) return;
  // A null piece cannot be checked for repeats, so each such report counts.
  if (piece) {
    if (std::find(counted_.begin(), counted_.end(), piece) != counted_.end()) return;
    counted_.push_back(piece);
  }
  ++collision_no;
  if (complete()) onAllDone.Invoke();
}
