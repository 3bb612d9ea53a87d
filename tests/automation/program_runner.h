#pragma once
// Runs the built game as a separate program, as CTest and QA do, with the
// engine's test scenes, and collects what it prints. Paths of the source tree
// may be given relative to the repository root.
#include <string>
#include <vector>

struct ProgramRun {
  int exitCode = -1;
  std::string out;                 // standard output
  std::string err;                 // standard error: the log, sanitizer reports
  std::vector<std::string> lines;  // of out
  const std::string& lastLine() const;
  // Both outputs, for failure messages.
  std::string Describe() const { return "--- stdout\n" + out + "--- stderr\n" + err; }
};

// The game next to the test programs' folder (build/tests/.. /ventricle).
std::string GamePath();

// A fresh folder for one test: data directories, scripts, pictures.
std::string FreshFolder(const std::string& name);

// The game with these flags; `environment` is put before the command (by
// default the silent SDL drivers of the test runs).
ProgramRun RunGame(const std::vector<std::string>& args,
                   const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");

// Writes the script into folder/name and plays it headless in the engine test
// scene, with a fresh data directory under folder.
ProgramRun PlayScriptIn(const std::string& folder, const std::string& name, const std::string& script);

// The whole of a file (empty when it cannot be read).
std::string ReadAll(const std::string& path);
