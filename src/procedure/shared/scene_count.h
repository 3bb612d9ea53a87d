#pragma once
// Counts the behaviours of one kind in the scene that have finished their
// part. A step made of several pieces (deposits, vessels, pools) asks this
// when a piece finishes, instead of keeping a running tally that a piece
// starting late could reset.
#include "platform/engine/engine.h"

template <class T, class Done>
int CountInScene(const Component& self, Done done) {
  int n = 0;
  for (T* t : self.gameObject()->world().template FindObjectsOfType<T>(true))
    if (&t->Type() == &self.Type() && done(*t)) ++n;
  return n;
}
