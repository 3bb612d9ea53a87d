/*
 * Turns a recipe file into WAV files: it reads the text, parses it strictly, picks the wanted
 * sounds, then renders and writes them on several threads. A file that cannot be opened or parsed,
 * or that repeats a key, ends the run at once, while later faults are collected and the other
 * sounds go on. The workers share a counter that deals out the sounds, and result entries are
 * gathered only after all threads have joined.
 */
#include "generate.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "recipe.h"
#include "render.h"
#include "wav.h"

using nlohmann::json;

namespace {

// The JSON library keeps the last of two equal keys without a word; a cue
// pasted twice would silently replace another, so duplicates are errors.
json ParseStrict(const std::string& text, std::vector<std::string>& duplicates) {
  // A stack with one key set per open object, so the same key may appear in two different objects
  // but not twice in one.
  std::vector<std::set<std::string>> keys;
  json::parser_callback_t check = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    else if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    else if (event == json::parse_event_t::key && !keys.empty()) {
      const std::string key = parsed.get<std::string>();
      if (!keys.back().insert(key).second) duplicates.push_back(key);
    }
    return true;
  };
  return json::parse(text, check);
}

}  // namespace

GenerateResult GenerateSounds(const std::filesystem::path& recipes, const std::filesystem::path& outDir,
                              const std::vector<std::string>& only) {
  GenerateResult result;
  const std::string file = recipes.string();
  std::ifstream in(recipes, std::ios::binary);
  if (!in) {
    result.errors.push_back(file + ": cannot open");
    return result;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  json doc;
  std::vector<std::string> duplicates;
  try {
    doc = ParseStrict(text, duplicates);
  } catch (const json::exception& e) {
    result.errors.push_back(file + ": not valid JSON: " + e.what());
    return result;
  }
  for (const std::string& key : duplicates) result.errors.push_back(file + ": key \"" + key + "\" appears twice");
  // With a repeated key it is unclear which value was meant, so nothing is rendered.
  if (!duplicates.empty()) return result;

  std::vector<std::string> parseErrors;
  RecipeBook book = ParseRecipes(doc, parseErrors);
  for (const std::string& e : parseErrors) result.errors.push_back(file + ": " + e);

  // These pointers refer into book.sounds, so that vector must not grow or move until the workers
  // are done.
  std::vector<const Recipe*> todo;
  for (const Recipe& r : book.sounds)
    if (only.empty() || std::find(only.begin(), only.end(), r.name) != only.end()) todo.push_back(&r);
  for (const std::string& name : only) {
    const bool known = std::any_of(book.sounds.begin(), book.sounds.end(), [&](const Recipe& r) { return r.name == name; });
    // A name whose recipe failed to parse is also missing from the book, so it gets this message
    // on top of its parse error.
    if (!known) result.errors.push_back(file + ": no sound named \"" + name + "\"");
  }

  std::vector<GeneratedSound> done(todo.size());
  // One byte a sound: the workers write their own entries at the same time.
  std::vector<unsigned char> ok(todo.size(), 0);
  std::mutex errorsLock;
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment returns the old value, so each index goes to exactly one worker.
    for (size_t i = next++; i < todo.size(); i = next++) {
      const Recipe& r = *todo[i];
      std::string error;
      const std::vector<float> samples = Render(r, error);
      if (!samples.empty() && WriteWav(outDir / (r.name + ".wav"), samples, r.sampleRate, error)) {
        done[i] = {r.name, static_cast<double>(samples.size()) / r.sampleRate, r.loopSeconds > 0};
        ok[i] = 1;
      } else {
        // The error list is shared and can reallocate, hence the lock; the order of these messages
        // depends on thread timing.
        std::lock_guard lock(errorsLock);
        result.errors.push_back(file + ": " + error);
      }
    }
  };
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too: 3 sounds on 8 cores start 2 extra
  // threads.
  for (size_t t = 1; t < std::min(threads, todo.size()); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  for (size_t i = 0; i < todo.size(); ++i)
    if (ok[i]) result.written.push_back(done[i]);
  return result;
}
