/*
 * Checks the synthesiser from note names up to finished WAV files. Small recipes are built as
 * JSON, parsed, rendered in memory and measured for length, peak and smoothness at the loop point.
 * The Generate tests go through real files in a temporary folder and read the result back, and the
 * last test puts the game's own recipe file through the same helpers. ParseOk and RenderOk record
 * a failure but do not stop the test, which carries on with whatever they returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "generate.h"
#include "recipe.h"
#include "render.h"
#include "sequencer.h"
#include "wav.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gtest's ASSERT macros need a function that returns void, so this one reports the first error
// with EXPECT and still returns the sounds that parsed. Tests that pick a sound by index use at(),
// which throws if that sound is missing.
std::vector<Recipe> ParseOk(const json& doc) {
  std::vector<std::string> errors;
  RecipeBook book = ParseRecipes(doc, errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  return book.sounds;
}

// Render signals failure by returning no samples, so an empty result is reported together with its
// reason.
std::vector<float> RenderOk(const Recipe& r) {
  std::string error;
  std::vector<float> out = Render(r, error);
  EXPECT_FALSE(out.empty()) << error;
  return out;
}

// Measures the largest distance from zero in either direction; an empty sound gives 0.
double Peak(const std::vector<float>& s) {
  double p = 0;
  for (float x : s) p = std::max(p, static_cast<double>(std::abs(x)));
  return p;
}

// The loop point must be no rougher than the roughest step inside the loop.
void ExpectSeamless(const std::vector<float>& s, const std::string& name) {
  ASSERT_GT(s.size(), 2u);
  double inside = 0;
  for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, static_cast<double>(std::abs(s[i] - s[i - 1])));
  const double wrap = std::abs(s.front() - s.back());
  // The slack covers small differences between the wrap and the steps inside: with a largest inner
  // step of 0.1, a jump of up to 0.1051 passes.
  EXPECT_LE(wrap, inside * 1.05 + 1e-4) << name << ": jump of " << wrap << " at the loop point";
}

// Gives a test its own folder and removes it again when the object goes out of scope, which also
// happens when an ASSERT returns early.
class TempDir {
 public:
  // The name comes from the running test, and current_test_info() is null outside one, so create a
  // TempDir inside a test body and not as a global. Clearing the folder first gets rid of files
  // left by an interrupted run.
  TempDir() : path_(fs::temp_directory_path() / ("sound_synth_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  fs::path Write(const std::string& file, const std::string& text) const {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // caller gets the path. Writing the same name again replaces the old content.
    std::ofstream(path_ / file) << text;
    return path_ / file;
  }

 private:
  fs::path path_;
};

}  // namespace

// The octave number belongs to the letter before the accidental is applied, which is why Cb4 must
// equal B3 and not B4. Lower-case letters are accepted too, as "a5" shows.
TEST(Notes, NamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0}, {"A3", 220.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826},
               {"B3", 246.9417}, {"Cb4", 246.9417}, {"G#4", 415.3047}, {"C0", 16.3516}, {"a5", 880.0}};
  for (const Case& c : cases) {
    const auto f = NoteFrequency(c.name);
    ASSERT_TRUE(f) << c.name;
    EXPECT_NEAR(*f, c.hz, 0.001) << c.name;
  }
  // "C-1" reads as a number but falls below octave 0, "Cb" has an accidental and no octave, and
  // "C4x" has text left over.
  for (const char* bad : {"", "C", "H4", "C#", "C4x", "C-1", "Cb", "#4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

// The bar sign makes no event, so the four events start at beats 0, 1, 1.5 and 3.5, and the total
// is 1 + 0.5 + 2 + 0.5 = 4. The "x" takes the base frequency passed in, here 100.
TEST(Notes, SequenceStepsAccumulateBeatsWithChordsRestsAndVelocity) {
  std::string error;
  const auto seq = ParseNotes("C4/1 | R/0.5 C4+E4+G4/2 x/0.5@0.25", 100, error);
  ASSERT_TRUE(seq) << error;
  ASSERT_EQ(seq->events.size(), 4u);
  EXPECT_DOUBLE_EQ(seq->beats, 4);
  EXPECT_DOUBLE_EQ(seq->events[1].beat, 1);
  EXPECT_TRUE(seq->events[1].freqs.empty());
  EXPECT_DOUBLE_EQ(seq->events[2].beat, 1.5);
  EXPECT_EQ(seq->events[2].freqs.size(), 3u);
  EXPECT_DOUBLE_EQ(seq->events[3].beat, 3.5);
  EXPECT_DOUBLE_EQ(seq->events[3].freqs.at(0), 100);
  EXPECT_DOUBLE_EQ(seq->events[3].velocity, 0.25);

  // "| |" contains tokens but no notes, so it has to fail just as the empty text does.
  for (const char* bad : {"C4", "C4/0", "C4/-1", "C4/x", "H4/1", "C4+/1", "C4/1@0", "", "| |"}) {
    std::string why;
    EXPECT_FALSE(ParseNotes(bad, 100, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

TEST(Recipes, FaultsNameTheSoundAndTheFieldAndSpareTheOthers) {
  // Each case holds one faulty sound and a piece of the message it must cause. Some faults are
  // arithmetic: "C4/3 C4/2" needs 5 beats in a loop of 4, and a start at 1.5 s lies outside a loop
  // of 1 s.
  struct Case {
    json sound;
    const char* expect;
  } cases[] = {
      {{{"layers", {{{"osc", "sqare"}, {"length", 1}}}}}, "layers[0]: unknown osc \"sqare\""},
      {{{"layers", {{{"osc", "sine"}, {"length", 1}, {"env", {{"relase", 1}}}}}}}, "layers[0].env: unknown key \"relase\""},
      {{{"layers", {{{"osc", "sine"}, {"note", "H4"}, {"length", 1}}}}}, "layers[0].note: unknown note \"H4\""},
      {{{"layers", {{{"osc", "sine"}, {"env", {{"release", 0}}}}}}}, "layers[0]: needs a \"length\""},
      {{{"layers", {{{"osc", "sine"}, {"length", "loop"}}}}}, "needs a looping sound"},
      {{{"loop", {{"seconds", 1}}}, {"layers", {{{"osc", "sine"}, {"length", "loop"}, {"to", 900}}}}}, "cannot sweep"},
      {{{"loop", {{"seconds", 1}}}, {"layers", {{{"osc", "sine"}, {"length", 0.1}, {"start", 1.5}}}}}, "after the loop ends"},
      {{{"loop", {{"bpm", 120}, {"beats", 4}}}, {"layers", {{{"osc", "sine"}, {"notes", "C4/3 C4/2"}}}}}, "past the end"},
      {{{"layers", {{{"osc", "sine"}, {"notes", "C4/1"}}}}}, "needs \"bpm\""},
      {{{"layers", {{{"osc", "sine"}, {"bpm", 100}, {"notes", "C4/1 Q/1"}}}}}, "layers[0].notes: note \"Q/1\""},
      {{{"layers", {{{"osc", "sine"}, {"length", 1}, {"lowpass", 30000}}}}}, "layers[0].lowpass: cutoff"},
      {{{"loop", {{"beats", 4}}}, {"layers", {{{"osc", "sine"}, {"length", 0.1}}}}}, "loop: needs both \"bpm\""},
      {{{"layers", json::array()}}, "needs a list of \"layers\""},
      {{{"peak", 1.5}, {"layers", {{{"osc", "sine"}, {"length", 1}}}}}, ".peak: "},
  };
  for (const Case& c : cases) {
    // The bad sound shares its document with a good one, to show that a fault costs only the sound
    // it is in.
    const json doc = {{"sounds", {{"sc/good", {{"layers", {{{"osc", "sine"}, {"length", 0.1}}}}}}, {"sc/bad", c.sound}}}};
    std::vector<std::string> errors;
    const RecipeBook book = ParseRecipes(doc, errors);
    // Exactly one error is allowed, so a single mistake must not set off follow-on messages.
    ASSERT_EQ(errors.size(), 1u) << c.expect;
    EXPECT_NE(errors[0].find("sounds[\"sc/bad\"]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    ASSERT_EQ(book.sounds.size(), 1u) << c.expect;
    EXPECT_EQ(book.sounds[0].name, "sc/good");
  }
}

// A sound's name becomes its path below the output folder: "amb/hum" is written to
// out/amb/hum.wav. Parent steps, absolute paths, empty parts, backslashes, dots and spaces must
// therefore be refused.
TEST(Recipes, OnlyPlainNamesMayBecomeFilePaths) {
  for (const char* ok : {"sc/bgMusic", "amb/whoosh_1", "x"}) EXPECT_TRUE(IsSafeSoundName(ok)) << ok;
  for (const char* bad : {"", "../x", "sc/../../etc", "/abs", "sc/", "sc//a", "a\\b", "sc/a.wav", "a b"})
    EXPECT_FALSE(IsSafeSoundName(bad)) << bad;
}

TEST(Render, OneShotLastsUntilItsLastVoiceEndsAndIsNormalised) {
  const auto sounds = ParseOk({{"sounds",
                                {{"hot",
                                  {{"peak", 0.5},
                                   {"layers",
                                    {{{"osc", "square"}, {"freq", 200}, {"length", 0.1}, {"gain", 9}},
                                     {{"osc", "noise"}, {"start", 0.3}, {"length", 0.2}, {"gain", 9},
                                      {"env", {{"attack", 0.01}, {"release", 0.1}}}}}}}}}}});
  const std::vector<float> s = RenderOk(sounds.at(0));
  // The noise layer ends last: it starts at 0.3 s, lasts 0.2 s and takes 0.1 s to release, which
  // makes 0.6 s or 26460 samples. The tolerance of 0.001 s is about 44 samples.
  EXPECT_NEAR(static_cast<double>(s.size()) / 44100, 0.3 + 0.2 + 0.1, 0.001);
  // Gains of 9 push the raw mix far above the requested level, so only normalising can bring the
  // peak to 0.5.
  EXPECT_NEAR(Peak(s), 0.5, 1e-6);
  EXPECT_NEAR(s.back(), 0, 1e-3) << "the release ends in silence";
}

TEST(Render, LoopsFoldTheirTailsOntoTheStartAndJoinWithoutAClick) {
  // A wailing drone whose frequency would not naturally fit the loop, and a
  // chord struck on the last beat that rings on past the loop point.
  const auto sounds = ParseOk(
      {{"sounds",
        {{"siren",
          {{"loop", {{"seconds", 1.37}}},
           {"layers",
            {{{"osc", "sine"}, {"freq", 931.3}, {"length", "loop"}, {"lowpass", 1000},
              {"vibrato", {{"rate", 0.61}, {"depth", 5}}}},
             {{"osc", "noise"}, {"length", "loop"}, {"lowpass", 300}, {"gain", 0.3}}}}}},
         {"song",
          {{"loop", {{"bpm", 100}, {"beats", 8}}},
           {"layers",
            {{{"osc", "triangle"}, {"notes", "R/7 C4+E4+G4/1"}, {"legato", 1},
              {"env", {{"attack", 0.01}, {"release", 1.5}}}}}}}}}}});
  for (const Recipe& r : sounds) {
    const std::vector<float> s = RenderOk(r);
    // Ringing notes must not lengthen a loop: the song is 8 beats at 100 bpm, or 4.8 s, although
    // its chord has a release of 1.5 s.
    EXPECT_EQ(s.size(), LoopSamples(r)) << r.name;
    ExpectSeamless(s, r.name);
  }
  const std::vector<float> song = RenderOk(sounds.at(1));
  // The first 4410 samples are 0.1 s and lie within the opening seven-beat rest. Sound there can
  // only be the tail of the chord, which is struck at 4.2 s and rings on past the loop point at
  // 4.8 s.
  EXPECT_GT(Peak({song.begin(), song.begin() + 4410}), 0.05) << "the ringing chord continues at the start";
}

TEST(Generate, WritesEachSoundAsMonoPcmInItsPlayersFolder) {
  TempDir dir;
  const fs::path recipes = dir.Write("recipes.json", R"({"sample_rate": 22050, "sounds": {
      "sc/tap": {"layers": [{"osc": "sine", "freq": 800, "env": {"decay": 0.1}}]},
      "amb/hum": {"loop": {"seconds": 0.5}, "layers": [{"osc": "sine", "freq": 100, "length": "loop"}]},
      "amb/broken": {"layers": [{"osc": "sine", "length": 0.1, "gain": "loud"}]}}})");
  const GenerateResult result = GenerateSounds(recipes, dir.path() / "out");
  // The text given as a gain spoils only its own sound; the other two must still be written.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("recipes.json: sounds[\"amb/broken\"].layers[0].gain"), std::string::npos)
      << result.errors[0];
  ASSERT_EQ(result.written.size(), 2u);
  EXPECT_FALSE(fs::exists(dir.path() / "out/amb/broken.wav"));

  WavData wav;
  std::string error;
  ASSERT_TRUE(ReadWav(dir.path() / "out/amb/hum.wav", wav, error)) << error;
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bitsPerSample, 16);
  // Half a second at 22050 Hz is 11025 samples, which shows that the file's sample_rate reaches
  // both the header and the rendering.
  EXPECT_EQ(wav.samples.size(), 11025u);
  const auto loudest = *std::max_element(wav.samples.begin(), wav.samples.end());
  // The recipe names no peak, so this fixes the default level: 0.89 * 32767 is about 29163.
  EXPECT_NEAR(loudest, 0.89 * 32767, 2);
  ASSERT_TRUE(ReadWav(dir.path() / "out/sc/tap.wav", wav, error)) << error;
}

// Faults in the file itself stop everything, unlike a fault in one sound. In the second case each
// "sc/a" would be valid alone, but an ordinary JSON parse would silently keep just one of them.
TEST(Generate, RejectsBrokenFilesAsAWhole) {
  TempDir dir;
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"sounds": {"sc/a": {"layers": [)", "not valid JSON"},
      {R"({"sounds": {"sc/a": {"layers": [{"osc": "sine", "length": 1}]},
                      "sc/a": {"layers": [{"osc": "saw", "length": 1}]}}})", "key \"sc/a\" appears twice"},
      {R"({"sample_rate": 48000, "sounds": {}})", "sample_rate must be 44100 or 22050"},
  };
  for (const Case& c : cases) {
    const fs::path recipes = dir.Write("recipes.json", c.text);
    const GenerateResult result = GenerateSounds(recipes, dir.path() / "out");
    ASSERT_FALSE(result.errors.empty()) << c.expect;
    EXPECT_NE(result.errors[0].find(c.expect), std::string::npos) << result.errors[0];
    EXPECT_TRUE(result.written.empty());
  }
  // A recipe file that does not exist must be reported by name like other faults, not thrown as an
  // exception.
  const GenerateResult missing = GenerateSounds(dir.path() / "nope.json", dir.path() / "out");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("nope.json: cannot open"), std::string::npos);
}

// Every track of both sound players has its own sound in the game's recipes.
TEST(GameRecipes, EveryTrackOfBothPlayersHasItsOwnDistinctSound) {
  // The two lists share names such as "laser" and "playTap"; the "sc/" and "amb/" prefixes keep
  // them apart. Case matters as well: "heartbeat" and "heartBeat" are different names.
  const std::vector<std::string> character = {
      "MainMenuBG", "bgMusic", "particlesEffect", "heartbeat", "BtnButtonTap", "bandageSound",
      "characterSelection", "cottonBudRubbingSound", "medicine", "oxygenMask", "popupWoosh",
      "settingsButtonClicked", "goodJob", "finalDoneButton", "scissorCutting", "injectionInsertSound", "pyodine",
      "stitchesSound", "weldoneButtonTap", "toolbeginSound", "screwTight", "bpClick", "collisionSound",
      "jhilriwhoosh", "plierCut", "metalCollision", "laser", "skinremove", "toolFound", "popupDown", "alarmSound",
      "spray", "ambulancemoving", "accident", "playTap", "ambSiren", "toolBox"};
  const std::vector<std::string> procedure = {
      "MainMenuBG", "bgMusic", "toolSelect", "correctMove", "wrongMove", "whoosh_1", "onCollision", "stitches",
      "laser", "trayCollision", "boneCollision", "cottonRub", "heartBeat", "bpCheck", "veinTap", "suck", "chime1",
      "buttonTap_1", "closeTap", "claimReward", "tabPress", "unassignStaff", "okTap", "cashScore", "playTap"};
  std::set<std::string> expected;
  for (const auto& n : character) expected.insert("sc/" + n);
  for (const auto& n : procedure) expected.insert("amb/" + n);

  std::ifstream in(std::string(VENTRICLE_CONTENT_DIR) + "/sound/recipes.json");
  ASSERT_TRUE(in);
  const std::vector<Recipe> sounds = ParseOk(json::parse(in));
  std::set<std::string> names;
  for (const Recipe& r : sounds) names.insert(r.name);
  // Comparing whole sets catches an extra recipe as well as a missing one, so adding or renaming a
  // track means changing the list here along with the recipes.
  EXPECT_EQ(names, expected);

  // Holds the complete samples of each sound. An insert fails only if another sound is identical
  // sample for sample, so cues that are merely similar pass.
  std::set<std::vector<float>> distinct;
  for (const Recipe& r : sounds) {
    const std::vector<float> s = RenderOk(r);
    const double seconds = static_cast<double>(s.size()) / r.sampleRate;
    EXPECT_LE(Peak(s), 0.99) << r.name;
    EXPECT_TRUE(distinct.insert(s).second) << r.name << " sounds exactly like another cue";
    // Background music is recognised by name and must be a loop of 8 to 16 s. The other sounds are
    // held to 0.03 to 6 s, whether they loop or not.
    const bool music = r.name.ends_with("/MainMenuBG") || r.name.ends_with("/bgMusic");
    if (music) {
      EXPECT_GT(r.loopSeconds, 0) << r.name;
      EXPECT_GE(seconds, 8) << r.name;
      // The extra 0.001 s lets a 16 s loop come out a few samples long.
      EXPECT_LE(seconds, 16.001) << r.name;
    } else {
      EXPECT_GE(seconds, 0.03) << r.name;
      EXPECT_LE(seconds, 6) << r.name;
    }
    // A one-shot has no loop point, so its first and last samples need not meet.
    if (r.loopSeconds > 0) ExpectSeamless(s, r.name);
  }
}
