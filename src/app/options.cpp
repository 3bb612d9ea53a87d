/*
 * Turns the command line into an Options, and an Options back into the flags that a recording
 * notes so that its run can be repeated. ParseOptions lets the parser write straight into the
 * fields, so a flag that is absent keeps the default from the struct, and then checks by hand what
 * the parser cannot. BehaviourArgs and RootContent only read the parsed result.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

#include "platform/engine/content.h"

bool ParseOptions(int argc, char** argv, Options& out, int& exitCode) {
  CLI::App app{"Ventricle: a heart-surgery game"};
  std::string size;
  app.add_flag("--headless", out.headless, "run without a window, 1/60 s per frame, deterministic");
  app.add_option("--data-dir", out.dataDir, "where the store, logs and service files live");
  app.add_option("--script", out.script, "a play script to run")->check(CLI::ExistingFile);
  app.add_option("--record", out.record, "write what the player does as a play script");
  app.add_option("--scene", out.scene, "start at this scene instead of the splash");
  app.add_option("--seed", out.seed, "seed of the random numbers");
  app.add_flag("--validate", out.validate, "check every scene, prefab and picture, then exit");
  app.add_option("--size", size, "window or offscreen size, WxH");
  app.add_option("--sdk", out.sdkFile, "sandbox settings of the outside services, laid over the shipped ones")->check(CLI::ExistingFile);
  app.add_flag("--offline", out.offline, "the device has no connection");
  app.add_option("--scenes-dir", out.sceneFolder, "a folder of extra scenes (tests)")->check(CLI::ExistingDirectory);
  app.add_option("--content", out.contentRoot, "the content folder")->check(CLI::ExistingDirectory);
  try {
    // Asking for help arrives as an exception too, so the handler below serves both help and bad
    // flags.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help asked for ends well; any other mistake on the command line is a
    // usage error, which exits 2 like every other refusal to start.
    exitCode = app.exit(e) == 0 ? 0 : 2;
    return false;
  }
  // The count tells a directory given as empty text, which is refused, from the flag being absent,
  // which means the default.
  if (app.count("--data-dir") > 0 && out.dataDir.empty()) {
    std::fprintf(stderr, "--data-dir: the data directory must not be empty\n");
    exitCode = 2;
    return false;
  }
  if (!size.empty()) {
    // The whole text must match: 1280x720 gives width 1280 and height 720, while 1280x or 5x720 is
    // refused. Five digits at most keep stoi within an int.
    std::smatch m;
    if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "--size: expected WxH such as 1280x720, got \"%s\"\n", size.c_str());
      exitCode = 2;
      return false;
    }
    out.width = std::stoi(m[1]);
    out.height = std::stoi(m[2]);
  }
  return true;
}

std::string Options::BehaviourArgs() const {
  // The seed is always written, even at its default, and the size only for a windowed run:
  // untouched options give "--seed 1 --size 1280x720".
  std::string args = "--seed " + std::to_string(seed);
  if (!scene.empty()) args += " --scene " + scene;
  if (!sdkFile.empty()) args += " --sdk " + sdkFile;
  if (offline) args += " --offline";
  if (!headless) args += " --size " + std::to_string(width) + "x" + std::to_string(height);
  if (!sceneFolder.empty()) args += " --scenes-dir " + sceneFolder;
  if (!contentRoot.empty()) args += " --content " + contentRoot;
  return args;
}

void Options::RootContent() const {
  std::vector<std::string> roots = Content::DefaultRoots();
  if (!contentRoot.empty()) roots.insert(roots.begin(), contentRoot);
  Content::SetRoots(std::move(roots));
}
