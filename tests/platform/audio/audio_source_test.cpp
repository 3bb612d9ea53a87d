/*
 * Checks what a source does from Play to its end: what the log records, what the source reports
 * and how many voices the world holds. A test writes a WAV of known length, gives it to a source,
 * plays it and runs frames of 1/60 s, so the expected times follow from the frame count. The
 * fixture clears the static log first, so entries and play counts start at zero in each test.
 */
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/silent_audio_backend.h"

namespace audio_test {
namespace {

using Sounds = AudioTest;

TEST_F(Sounds, APlayIsRecordedWithClipSourceTimeVolumeAndLoop) {
  // Moves the clock off zero, so the recorded time of 0.5 cannot be mistaken for an unset one.
  RunSeconds(0.5f);
  AudioSource* tap = Source("SoundController", Clip("sc/playTap", 0.2f));
  tap->volume = 0.4f;
  tap->Play();

  ASSERT_EQ(AudioLog::Entries().size(), 1u);
  const AudioLogEntry e = AudioLog::Entries()[0];
  EXPECT_EQ(e.clip, "sc/playTap");
  EXPECT_EQ(e.source, "SoundController");
  EXPECT_NEAR(e.time, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(e.volume, 0.4f);
  EXPECT_FALSE(e.loop);
  EXPECT_TRUE(AudioLog::Played("sc/playTap"));
  EXPECT_FALSE(AudioLog::Played("sc/other"));
}

TEST_F(Sounds, AOneShotStopsPlayingWhenItsClipWouldHaveEnded) {
  AudioSource* s = Source("player", Clip("amb/chime1", 0.5f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.4f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.4f, 1e-3f);
  // Brings the total to 0.6 s, past the clip's 0.5 s.
  RunSeconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(world_.Module<AudioWorld>().voiceCount(), 0u) << "a finished voice is let go at the end of the frame";
}

TEST_F(Sounds, ALoopKeepsPlayingAndItsTimeWrapsUntilStopped) {
  AudioSource* music = Source("music", Clip("sc/bgMusic", 0.5f), /*loop=*/true);
  music->Play();
  RunSeconds(1.2f);
  EXPECT_TRUE(music->isPlaying());
  // 1.2 s is two full rounds of 0.5 s with 0.2 s left over.
  EXPECT_NEAR(music->time(), 0.2f, 1e-3f);
  EXPECT_TRUE(AudioLog::Entries()[0].loop);
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->time(), 0);
}

TEST_F(Sounds, PlayAgainRestartsFromTheBeginning) {
  AudioSource* s = Source("player", Clip("sc/laser", 0.5f));
  s->Play();
  RunSeconds(0.4f);
  s->Play();
  RunSeconds(0.4f);
  EXPECT_TRUE(s->isPlaying()) << "0.4 s into the second play of a 0.5 s clip";
  EXPECT_EQ(AudioLog::PlayCount("sc/laser"), 2);
  // The second Play must let the first voice go; otherwise two would be counted here.
  EXPECT_EQ(world_.Module<AudioWorld>().voiceCount(), 1u);
}

TEST_F(Sounds, SoundsRunOnRealTimeWhileTheGameClockIsStopped) {
  AudioSource* s = Source("player", Clip("sc/popupWoosh", 0.5f));
  // At scale 0 game time stands still, so a sound timed by it would never reach its end.
  Time::SetTimeScale(0);
  s->Play();
  RunSeconds(0.6f);
  EXPECT_FALSE(s->isPlaying());
  // The scale is set through a static call, so it is put back before the test ends.
  Time::SetTimeScale(1);
}

TEST_F(Sounds, APausedSoundHoldsItsPlaceAndGoesOnAfterUnpause) {
  AudioSource* s = Source("player", Clip("sc/stitches", 0.5f));
  s->Play();
  RunSeconds(0.2f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // The pause lasts longer than the whole clip, so a sound that kept running would have ended.
  RunSeconds(1.0f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Now 0.4 s have been heard, short of 0.5 s; the next 0.2 s carry it past the end. The paused
  // second counts for nothing.
  RunSeconds(0.2f);
  EXPECT_TRUE(s->isPlaying());
  RunSeconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sounds, VolumeAndMuteChangesReachAPlayingSoundByTheEndOfTheFrame) {
  // The world takes ownership below. This raw pointer is kept only to look inside and is valid as
  // long as the world keeps this backend.
  auto* silent = new SilentAudioBackend([this] { return world_.clock().realtime(); });
  // The backend must be in place before Play, or the voice would start in the one it replaces.
  world_.Module<AudioWorld>().UseBackend(std::unique_ptr<AudioBackend>(silent));
  AudioSource* siren = Source("siren", Clip("sc/ambSiren", 1.0f), true);
  siren->volume = 0.8f;
  siren->Play();
  ASSERT_EQ(silent->voiceCount(), 1u);
  // The test relies on a new silent backend giving its first voice the id 1.
  const VoiceId voice = 1;
  EXPECT_FLOAT_EQ(silent->VolumeOf(voice), 0.8f);

  // What is heard is clamped to 0..1: -0.01 gives 0 and 1.5 gives 1. Mute silences without
  // touching the volume, so 0.6 comes back in the last step.
  struct Step {
    float volume;
    bool mute;
    float heard;
  } steps[] = {{0.3f, false, 0.3f}, {-0.01f, false, 0}, {1.5f, false, 1}, {0.6f, true, 0}, {0.6f, false, 0.6f}};
  for (const Step& step : steps) {
    siren->volume = step.volume;
    siren->mute = step.mute;
    // One frame is enough, because changed settings are passed on by the end of it.
    RunSeconds(1.0f / 60);
    EXPECT_FLOAT_EQ(silent->VolumeOf(voice), step.heard) << step.volume << (step.mute ? " muted" : "");
    EXPECT_TRUE(siren->isPlaying()) << "a silent or muted sound plays on";
  }
  siren->mute = true;
  siren->Play();
  EXPECT_TRUE(AudioLog::Entries().back().muted);
}

TEST_F(Sounds, DisablingDeactivatingOrDestroyingASourceStopsItsSound) {
  // A 5 s loop cannot end by itself in the single frame run below, so a missing voice was stopped.
  AudioClip* clip = Clip("sc/heartbeat", 5.0f);
  AudioSource* disabled = Source("a", clip, true);
  AudioSource* deactivated = Source("b", clip, true);
  AudioSource* destroyed = Source("c", clip, true);
  for (AudioSource* s : {disabled, deactivated, destroyed}) s->Play();
  auto& audio = world_.Module<AudioWorld>();
  ASSERT_EQ(audio.voiceCount(), 3u);

  disabled->SetEnabled(false);
  deactivated->gameObject()->SetActive(false);
  Destroy(destroyed->gameObject());
  // After this frame the destroyed source must not be read again; only the voice count speaks for
  // it.
  RunSeconds(1.0f / 60);
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_FALSE(disabled->isPlaying());
  EXPECT_FALSE(deactivated->isPlaying());

  disabled->Play();  // a disabled source cannot play
  EXPECT_FALSE(disabled->isPlaying());
}

TEST_F(Sounds, PlayOnAwakeStartsTheClipEachTimeTheSourceIsActivated) {
  GameObject* o = world_.CreateObject("ambulance");
  // The object is inactive before the source is added, so the clip and flag are set before the
  // first activation.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = Clip("sc/ambulancemoving", 1.0f);
  s->playOnAwake = true;
  EXPECT_FALSE(AudioLog::Played("sc/ambulancemoving"));
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(AudioLog::PlayCount("sc/ambulancemoving"), 2);
}

TEST_F(Sounds, AMissingClipLogsOnceNamingItsFileAndPlaysSilence) {
  // No file was written for this name, yet Find still gives a clip object, whose length is read
  // below.
  AudioClip* missing = AudioClip::Find("sc/nothingHere");
  AudioSource* s = Source("player", missing);
  for (int i = 0; i < 3; ++i) s->Play();
  EXPECT_FALSE(s->isPlaying());
  int lines = 0;
  for (const std::string& line : Log::Lines())
    if (line.find("sc/nothingHere") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find(AudioClip::PathOf("sc/nothingHere")), std::string::npos) << line;
    }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(missing->length(), 0);
  // The cue still fired, so the record says so.
  EXPECT_EQ(AudioLog::PlayCount("sc/nothingHere"), 3);
}

TEST_F(Sounds, AnInstantiatedCopyKeepsTheSettingsButNotThePlayingSound) {
  AudioSource* s = Source("player", Clip("sc/spray", 1.0f), true);
  s->volume = 0.3f;
  s->Play();
  // The copy is made during playback. A voice belongs to one source; if it were copied, stopping
  // either source would silence both.
  GameObject* copy = Instantiate(s->gameObject());
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, s->clip);
  EXPECT_TRUE(c->loop);
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Sounds, SceneFieldsSetTheClipByNameAndRefuseNamesOutsideTheSoundFolder) {
  // Only the file matters here; the field has to find the clip by its name.
  Clip("amb/okTap", 0.1f);
  const TypeInfo* type = Types::Find("AudioSource");
  ASSERT_NE(type, nullptr);
  AudioSource* s = Source("player", nullptr);
  // Sets and reads the clip through type information, with text values, instead of through the C++
  // member.
  const FieldInfo* clip = type->FindField("clip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->kind, FieldKind::Asset);
  std::string error;
  ASSERT_TRUE(clip->set(*s, Value::String("amb/okTap"), error)) << error;
  EXPECT_EQ(s->clip, AudioClip::Find("amb/okTap"));
  EXPECT_EQ(clip->get(*s).s, "amb/okTap");
  ASSERT_TRUE(type->FindField("volume")->set(*s, Value::Float(0.25), error));
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  for (const char* name : {"playOnAwake", "loop", "mute"}) EXPECT_NE(type->FindField(name), nullptr) << name;

  EXPECT_TRUE(clip->checkAsset("amb/okTap", error)) << error;
  EXPECT_FALSE(clip->checkAsset("amb/absent", error));
  EXPECT_NE(error.find("amb/absent"), std::string::npos) << error;
  // These are refused for their form, both when set and when checked. The last two do not climb
  // out of the folder, but have an empty part and a backslash.
  for (const char* bad : {"../secret", "/etc/passwd", "amb/../../x", "amb//x", "a\\b"}) {
    EXPECT_FALSE(clip->set(*s, Value::String(bad), error)) << bad;
    EXPECT_FALSE(clip->checkAsset(bad, error)) << bad;
  }
}

}  // namespace
}  // namespace audio_test
