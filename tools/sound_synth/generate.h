#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct GeneratedSound {
  std::string name;
  double seconds = 0;
  bool loops = false;
};

struct GenerateResult {
  std::vector<GeneratedSound> written;  // in recipe order
  std::vector<std::string> errors;      // each names the file and the sound
  bool Ok() const { return errors.empty(); }
};

// Reads the recipe file and writes OUT/NAME.wav for every sound in it (or only
// for the names in `only`, when given). Sounds are rendered in parallel; a
// faulty recipe is reported and the rest are still written.
GenerateResult GenerateSounds(const std::filesystem::path& recipes, const std::filesystem::path& outDir,
                              const std::vector<std::string>& only = {});
