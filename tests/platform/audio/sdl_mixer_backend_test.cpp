#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "audio_test_support.h"
#include "platform/audio/sdl_mixer_backend.h"

namespace audio_test {
namespace {

// Picks the SDL audio driver for one test and puts the previous one back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (previous_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

using MixerBackend = AudioTest;

TEST_F(MixerBackend, PlaysOnAChannelUntilStoppedAndGivesMissingClipsNoVoice) {
  AudioDriver driver("dummy");
  std::string error;
  auto mixer = SdlMixerBackend::Open(error);
  ASSERT_NE(mixer, nullptr) << error;

  AudioClip* loop = Clip("sc/bgMusic", 0.5f);
  const VoiceId voice = mixer->Play(*loop, 0.5f, /*loop=*/true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->Pause(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
  mixer->Resume(voice);
  EXPECT_TRUE(mixer->IsPlaying(voice));

  // More sources than the mixer starts with channels for each get their own.
  std::vector<VoiceId> many;
  for (int i = 0; i < 40; ++i) many.push_back(mixer->Play(*loop, 1, true));
  for (VoiceId v : many) EXPECT_TRUE(mixer->IsPlaying(v));
  for (VoiceId v : many) mixer->Stop(v);

  mixer->Stop(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));

  // A one-shot is over once the device has played it through.
  const VoiceId blip = mixer->Play(*Clip("sc/blip", 0.02f), 1, false);
  ASSERT_NE(blip, 0u);
  for (int waited = 0; waited < 2000 && mixer->IsPlaying(blip); waited += 10) SDL_Delay(10);
  EXPECT_FALSE(mixer->IsPlaying(blip));
  EXPECT_EQ(mixer->Play(*AudioClip::Find("sc/absent"), 1, false), 0u);
}

TEST_F(MixerBackend, ADeviceThatCannotOpenFallsBackToSilenceLoggingOnce) {
  AudioDriver driver("no-such-driver");
  std::string error;
  EXPECT_EQ(SdlMixerBackend::Open(error), nullptr);
  EXPECT_FALSE(error.empty());

  auto warnings = [] {
    int n = 0;
    for (const std::string& line : Log::Lines())
      if (line.find("cannot open the sound device") != std::string::npos) ++n;
    return n;
  };
  // The warning is given once per run, however many worlds are made.
  static bool firstInThisRun = true;
  Application::SetHeadless(false);
  for (int i = 0; i < 2; ++i) {
    auto backend = AudioWorld::MakeBackend(world_);
    EXPECT_STREQ(backend->name(), "silent");
  }
  Application::SetHeadless(true);
  EXPECT_EQ(warnings(), firstInThisRun ? 1 : 0);
  firstInThisRun = false;
}

}  // namespace
}  // namespace audio_test
