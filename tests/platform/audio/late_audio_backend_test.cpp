/*
 * Checks that the device is opened on another thread, that a sound asked for early waits for it,
 * and that a failed opening hands over to the fallback. The first callback opens the device or
 * fills in an error; the second receives that error and supplies the replacement. A gate holds the
 * opening back, so the test decides what happens before and after it.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/late_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"

namespace audio_test {
namespace {

// An opening the test lets finish when it chooses, telling on which thread it ran.
struct Gate {
  // Guards open and ranOn, which are shared between the test and the opening thread.
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  std::thread::id ranOn;

  void Release() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex);
    ranOn = std::this_thread::get_id();
    // The condition covers a Release that came first, as well as wake-ups without one.
    changed.wait(lock, [&] { return open; });
  }
};

using LateDevice = AudioTest;

TEST_F(LateDevice, OpensOffTheCallersThreadAndASoundAskedForMeanwhileWaitsForIt) {
  // Declared before late, so it is destroyed after the backend whose opener uses it.
  Gate gate;
  bool fellBack = false;
  LateAudioBackend late(
      [&](std::string&) -> std::unique_ptr<AudioBackend> {
        gate.Pass();
        return std::make_unique<SilentAudioBackend>([] { return 0.0; });
      },
      [&](const std::string&) -> std::unique_ptr<AudioBackend> {
        fellBack = true;
        return nullptr;
      });
  late.Prepare();
  EXPECT_EQ(late.opened(), nullptr);  // still opening: the frame goes on
  EXPECT_FALSE(late.IsPlaying(1));
  // Play blocks this thread, so another one has to open the gate; a Release placed after Play
  // would never be reached.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Release();
  });
  const VoiceId voice = late.Play(*Clip("sc/loop", 1), 1, true);  // waits for the device
  releaser.join();
  // Play returns after the opening is done, so ranOn is already written.
  EXPECT_NE(gate.ranOn, std::this_thread::get_id());
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(late.IsPlaying(voice));
  EXPECT_STREQ(late.name(), "silent");
  late.Stop(voice);
  EXPECT_FALSE(late.IsPlaying(voice));
  EXPECT_FALSE(fellBack);
}

TEST_F(LateDevice, ADeviceThatCannotOpenLeavesTheFallbackWithTheReason) {
  std::string reason;
  LateAudioBackend late([](std::string& error) -> std::unique_ptr<AudioBackend> {
    error = "no device here";
    return nullptr;
  },
                        [&](const std::string& error) -> std::unique_ptr<AudioBackend> {
                          reason = error;
                          return std::make_unique<SilentAudioBackend>([] { return 0.0; });
                        });
  // Never prepared: the first sound starts the opening itself.
  EXPECT_NE(late.Play(*Clip("sc/blip", 0.5f), 1, false), 0u);
  EXPECT_EQ(reason, "no device here");
  EXPECT_STREQ(late.name(), "silent");
}

}  // namespace
}  // namespace audio_test
