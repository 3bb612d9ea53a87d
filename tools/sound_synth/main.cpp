// sound_synth: turns the sound recipes into the WAV files the game loads.
//
//   sound_synth --recipes content/sound/recipes.json --out build/generated/sound
//               [--only NAME]... [--list]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "generate.h"

namespace {

// Returns 2 so that main can tell a bad command line from a run with errors, which exits with 1.
int Usage() {
  std::fprintf(stderr, "usage: sound_synth --recipes FILE --out DIR [--only NAME]... [--list]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string recipes, out;
  std::vector<std::string> only;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last matches no branch below and ends in the usage
    // message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--recipes" && hasValue) recipes = argv[++i];
    else if (arg == "--out" && hasValue) out = argv[++i];
    else if (arg == "--only" && hasValue) only.push_back(argv[++i]);
    else if (arg == "--list") list = true;
    else return Usage();
  }
  if (recipes.empty() || out.empty()) return Usage();

  const auto began = std::chrono::steady_clock::now();
  const GenerateResult result = GenerateSounds(recipes, out, only);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  // Listing happens after the synthesis and covers only the sounds that were written; it does not
  // replace rendering.
  if (list)
    for (const GeneratedSound& s : result.written)
      std::printf("%-28s %7.3f s%s\n", s.name.c_str(), s.seconds, s.loops ? "  loop" : "");
  for (const std::string& e : result.errors) std::fprintf(stderr, "sound_synth: %s\n", e.c_str());
  std::printf("sound_synth: wrote %zu sounds to %s in %.2f s%s\n", result.written.size(), out.c_str(), took,
              result.Ok() ? "" : " (with errors)");
  // A single error makes the exit code 1 even if other sounds were written, so a build step
  // calling this will notice.
  return result.Ok() ? 0 : 1;
}
