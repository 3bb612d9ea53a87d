#pragma once
// The command line of the game.
#include <string>

struct Options {
  bool headless = false;
  bool validate = false;
  bool offline = false;
  std::string dataDir;      // empty: the default under the user's data folder
  std::string script;       // a play script to run
  std::string record;       // write what the player does here, as a play script
  std::string scene;        // start here instead of the splash
  std::string sdkFile;      // sandbox settings laid over content/sdk
  std::string sceneFolder;  // more scenes (tests)
  std::string contentRoot;  // laid over the game's own content (empty: none)
  unsigned seed = 1;
  int width = 1280, height = 720;

  // The flags that change what a run does, as a recording's "# args:" line.
  std::string BehaviourArgs() const;
  // Roots the content where it is found: --content first, then beside the
  // installed program or in the build tree.
  void RootContent() const;
};

// false when the program should exit with exitCode (help, or a bad flag).
bool ParseOptions(int argc, char** argv, Options& out, int& exitCode);
