// ventricle: the game in a window, or headless for tests and automation.
#include <SDL_main.h>  // on a phone, SDL calls this main from its activity

#include <cstdio>

#include "app/game.h"
#include "app/options.h"
#include "app/validate.h"

int main(int argc, char** argv) {
  Options options;
  int exitCode = 0;
  if (!ParseOptions(argc, argv, options, exitCode)) return exitCode;
  if (options.validate) return ValidateContent(options);
  Game game(options);
  if (!game.Start()) return 2;
  return game.Run();
}
