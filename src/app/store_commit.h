#pragma once
// Commits the frame's store writes once LateUpdate is over, so a write is on
// disk by the end of the frame in which it was made.
#include "platform/engine/world_module.h"
#include "platform/store/store.h"

class World;

class StoreCommitModule : public WorldModule {
 public:
  explicit StoreCommitModule(World&) {}
  void OnPhase(FramePhase phase) override {
    if (phase == FramePhase::FrameEnd) Store::CommitFrame();
  }
};
