#include "platform/engine/engine.h"

int main(int argc, char** argv) {
  World world;
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  Log::Info("ran 60 frames");
  return 0;
}
