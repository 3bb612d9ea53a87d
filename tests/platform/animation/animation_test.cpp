/*
 * Runs clips written as JSON on objects in a test world and checks what they do to transforms,
 * component fields, active flags and events. The usual path is to build an object with Animated,
 * start a clip with Play, advance with Frames at 60 frames a second, and compare the result with
 * the value worked out from the keys. Later tests cover the Animator, which plays without a call
 * to Play, and the messages for faulty clips. HeardEvents and the log collect what happened, so
 * checks on them count entries as well as look at them.
 */
#include <gtest/gtest.h>

#include "animation_test_support.h"

namespace animation_test {
namespace {

// The tracks start and end at different times on purpose: the gauge's first key is at 0.5 s, while
// the scale runs on to 2 s after the others have finished.
const char* kSlide = R"([{
  "name": "Slide",
  "tracks": [
    { "property": "localPosition.x", "keys": [[0, 0], [1, 10]] },
    { "property": "localScale", "keys": [[0, [1, 1, 1]], [2, [3, 5, 1]]] },
    { "property": "color.a", "keys": [[0, 1], [1, 0]] },
    { "property": "Gauge.level", "keys": [[0.5, 0], [1.5, 1]] },
    { "path": "Arrow", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] }
  ]
}])";

TEST_F(AnimationTest, AClipIsSampledAtTheTimeOfEachFrame) {
  GameObject* o = Animated("bar", kSlide);
  GameObject* arrow = world_.CreateObject("Arrow", o->transform());
  arrow->transform()->SetLocalPosition({4, 0, 0});
  ASSERT_TRUE(o->GetComponent<Animation>()->Play("Slide"));
  auto* gauge = o->GetComponent<Gauge>();

  // At frame 15, 0.25 s in, x is a quarter of 10, and the y scale is 1 + 4 * 0.25 / 2 = 1.5. The
  // level is still 0 because its first key lies ahead. At frame 90, 1.5 s in, x and the turn hold
  // their last keys while the scale has reached 4.
  struct At { int frames; float x, scaleY, alpha, level, turn; };
  // Frame n shows clip time n / 60.
  const At checks[] = {{15, 2.5f, 1.5f, 0.75f, 0, 22.5f}, {45, 7.5f, 2.5f, 0.25f, 0.25f, 67.5f}, {90, 10, 4, 0, 1, 90}};
  int done = 0;
  for (const At& c : checks) {
    // The table counts frames from the start of the clip, so only the difference is run: 15, then
    // 30, then 45.
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(o->transform()->localPosition().x, c.x, 1e-3f) << c.frames;
    EXPECT_NEAR(o->transform()->localScale().y, c.scaleY, 1e-3f) << c.frames;
    // The track is called color.a, but the value arrives in the gauge's tint.
    EXPECT_NEAR(gauge->tint.a, c.alpha, 1e-3f) << c.frames;
    EXPECT_NEAR(gauge->level, c.level, 1e-3f) << c.frames;
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, c.turn, 1e-2f) << c.frames;
    EXPECT_EQ(arrow->transform()->localPosition().x, 4);  // one axis leaves the others alone
  }
  EXPECT_EQ(o->transform()->localPosition().y, 0);
}

struct WrapCase {
  const char* wrap;
  float xAt75;  // after 75 frames: 1.25 s of a 1 s clip
  bool stillPlaying;
};

TEST_F(AnimationTest, WrapModesDecideWhatFollowsTheEnd) {
  // At 1.25 s, once holds the last key at 10, loop is 0.25 s into its second round at 2.5, and
  // pingPong is on its way back at 0.75 s, which gives 7.5.
  for (const WrapCase& c : {WrapCase{"once", 10, false}, WrapCase{"loop", 2.5f, true}, WrapCase{"pingPong", 7.5f, true}}) {
    GameObject* o = Animated(c.wrap, std::string(R"([{"name": "m", "wrap": ")") + c.wrap +
                                         R"(", "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]}])");
    auto* a = o->GetComponent<Animation>();
    a->Play("m");
    Frames(75);
    EXPECT_NEAR(o->transform()->localPosition().x, c.xAt75, 1e-3f) << c.wrap;
    EXPECT_EQ(a->isPlaying(), c.stillPlaying) << c.wrap;
    EXPECT_EQ(a->IsPlaying("m"), c.stillPlaying) << c.wrap;
    Destroy(o);
  }
}

TEST_F(AnimationTest, AnEventFiresOnceAtItsTimeAndOnEachLoop) {
  // The clip has no tracks, so its length has to be given; with a loop of 0.5 s the event is due
  // at 0.25 s and again at 0.75 s.
  GameObject* o = Animated("beat", R"([{"name": "Beat", "wrap": "loop", "length": 0.5,
      "events": [{"time": 0.25, "method": "Mark", "arg": 7}]}])");
  o->GetComponent<Animation>()->Play("Beat");
  Frames(14);  // 0.233 s
  EXPECT_TRUE(HeardEvents().empty());
  Frames(46);  // to 1.0 s: passes 0.25 and 0.75
  ASSERT_EQ(HeardEvents().size(), 2u);
  EXPECT_EQ(HeardEvents()[0].arg, 7);
  EXPECT_NEAR(HeardEvents()[0].time, 0.25f, 1.0f / 60);
  EXPECT_NEAR(HeardEvents()[1].time, 0.75f, 1.0f / 60);
}

TEST_F(AnimationTest, AnEventAtTheEndCanSwitchTheAnimationOffAndPlayingAgainRestartsIt) {
  // The bar's reset: the clip ends by switching its animation off, so code
  // can drive the bar again; the next reset plays it once more.
  GameObject* o = Animated("bar", R"([{"name": "ResetBar",
      "tracks": [{"property": "Gauge.level", "keys": [[0, 1], [0.5, 0]]}],
      "events": [{"time": 0.5, "method": "SwitchOff"}]}])");
  auto* a = o->GetComponent<Animation>();
  auto* gauge = o->GetComponent<Gauge>();
  a->Play("ResetBar");
  // Forty frames are 0.67 s, past the end of the clip. The level must be exactly 0, so the last
  // key is applied even though the event at the same time switches the animation off.
  Frames(40);
  ASSERT_EQ(HeardEvents().size(), 1u);
  EXPECT_FALSE(a->enabled());
  EXPECT_EQ(gauge->level, 0);

  // A value set by code survives only because the animation is off; a running clip would write
  // over it in the next frame.
  gauge->level = 0.6f;  // code drives it now
  Frames(5);
  EXPECT_EQ(gauge->level, 0.6f);

  a->Play("ResetBar");
  EXPECT_TRUE(a->enabled());
  // Play has switched the animation on again and begun at the first key: 0.1 s into a fall of 0.5
  // s gives 1 - 0.2 = 0.8.
  Frames(6);
  EXPECT_NEAR(gauge->level, 0.8f, 1e-3f);
  Frames(30);
  EXPECT_EQ(HeardEvents().size(), 2u);
}

TEST_F(AnimationTest, ActiveAndPictureTracksHoldEachKeyUntilTheNext) {
  GameObject* o = Animated("heart", R"([{"name": "Pump", "tracks": [
      { "path": "Glow", "property": "active", "keys": [[0, true], [0.5, false]] },
      { "property": "Gauge.sprite", "keys": [[0, "Heart/1"], [0.3, "Heart/2"], [0.6, "Heart/3"]] },
      { "property": "Gauge.notch", "keys": [[0, 0], [1, 10]] } ]}])");
  GameObject* glow = world_.CreateObject("Glow", o->transform());
  // The child starts inactive, so the track has to find it in that state and its first key has to
  // switch it on.
  glow->SetActive(false);
  auto* gauge = o->GetComponent<Gauge>();
  o->GetComponent<Animation>()->Play("Pump");

  Frames(1);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(gauge->sprite.path, "Heart/1");
  Frames(18);  // 0.317 s
  EXPECT_EQ(gauge->sprite.path, "Heart/2");
  // The notch is a number, yet it steps like the pictures: a blend at 0.317 s would give about 3,
  // but it stays 0 until the key at 1 s.
  EXPECT_EQ(gauge->notch, 0);
  Frames(12);  // 0.517 s
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_EQ(gauge->sprite.path, "Heart/2");
  // This is frame 61, just past 1 s, so the last key of every track has been reached.
  Frames(30);
  EXPECT_EQ(gauge->sprite.path, "Heart/3");
  EXPECT_EQ(gauge->notch, 10);
}

TEST_F(AnimationTest, OnlyAnAnimationThatIgnoresTheTimeScaleMovesWhileTheGameIsPaused) {
  const char* clip = R"([{"name": "Open", "tracks": [{"property": "localPosition.y", "keys": [[0, 0], [1, 60]]}]}])";
  GameObject* game = Animated("game", clip);
  GameObject* dialog = Animated("dialog", clip);
  dialog->GetComponent<Animation>()->ignoreTimeScale = true;
  game->GetComponent<Animation>()->Play("Open");
  dialog->GetComponent<Animation>()->Play("Open");

  // During the pause the dialog covers half its clip and stands at 30, while the game object stays
  // at 0. The game object then needs the 30 frames after the pause to reach the same place.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(game->transform()->localPosition().y, 0);
  EXPECT_NEAR(dialog->transform()->localPosition().y, 30, 1e-2f);
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_NEAR(game->transform()->localPosition().y, 30, 1e-2f);
}

TEST_F(AnimationTest, PlayingAutomaticallyStartsTheDefaultClipWhenShown) {
  // The last argument makes the default clip start by itself, which is why openToolBox is playing
  // before any call to Play.
  GameObject* o = Animated("toolbox", R"([
      {"name": "openToolBox", "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]},
      {"name": "closeToolBox", "tracks": [{"property": "localPosition.x", "keys": [[0, 10], [1, 0]]}]}])", true);
  auto* a = o->GetComponent<Animation>();
  EXPECT_TRUE(a->IsPlaying("openToolBox"));
  a->Play("closeToolBox");
  EXPECT_FALSE(a->IsPlaying("openToolBox"));
  Frames(30);
  EXPECT_NEAR(o->transform()->localPosition().x, 5, 1e-3f);
  // After 30 more frames the clip is at 1 s and x is 0; a restart would have left it at 5 again.
  a->Play("closeToolBox");  // already playing: goes on, not back to the start
  Frames(30);
  EXPECT_NEAR(o->transform()->localPosition().x, 0, 1e-3f);
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, AnAnimatorPlaysFromTheStartEachTimeItIsSwitchedOn) {
  world_.BeginBatch();
  GameObject* bubble = world_.CreateObject("bubble");
  auto* animator = bubble->AddComponent<Animator>();
  animator->clipsJson = R"([{"name": "Close", "tracks": [{"property": "localScale.x", "keys": [[0, 1], [0.5, 0]]}],
      "events": [{"time": 0.5, "method": "Mark", "arg": 1}]}])";
  // Switched off inside the batch, the animator never gets to play before the test turns it on.
  animator->SetEnabled(false);
  bubble->AddComponent<Listener>();
  world_.EndBatch();

  Frames(10);
  EXPECT_EQ(bubble->transform()->localScale().x, 1);  // off until the text is typed
  animator->SetEnabled(true);
  Frames(15);
  EXPECT_NEAR(bubble->transform()->localScale().x, 0.5f, 1e-3f);
  // Switching off leaves the scale where it was, neither moving on nor going back to the first
  // key.
  animator->SetEnabled(false);
  Frames(10);
  EXPECT_NEAR(bubble->transform()->localScale().x, 0.5f, 1e-3f);

  animator->SetEnabled(true);
  Frames(1);
  // One frame after the restart the scale is 1 - (1/60) / 0.5, close to full size; going on from
  // the old place would give less than 0.5.
  EXPECT_NEAR(bubble->transform()->localScale().x, 1 - 2.0f / 60, 1e-3f);
  Frames(29);
  EXPECT_EQ(bubble->transform()->localScale().x, 0);
  // The first run was stopped at 0.25 s, before its event at 0.5 s, so only the second run is
  // heard.
  ASSERT_EQ(HeardEvents().size(), 1u);
  EXPECT_FALSE(animator->playing());
}

TEST_F(AnimationTest, AnAnimatorUsesTheAnimationsClipAtItsSpeed) {
  GameObject* heart = Animated("heart", R"([{"name": "Beat", "wrap": "loop",
      "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]}])");
  // The animator is given no clips of its own and Play is not called, so the movement comes from
  // the clip held by the Animation beside it.
  auto* animator = heart->AddComponent<Animator>();
  animator->speed = 2;
  Frames(15);  // 0.25 s at double speed
  EXPECT_NEAR(heart->transform()->localPosition().x, 5, 1e-3f);
  // Speed 0 freezes the clip in place: x stays at 5 instead of returning to the first key.
  animator->speed = 0;  // the beating stops
  Frames(15);
  EXPECT_NEAR(heart->transform()->localPosition().x, 5, 1e-3f);
}

// Each case holds a single faulty clip and a piece of the message expected for it. The clip is
// dropped, so the list of clips ends up empty.
TEST_F(AnimationTest, FaultsInClipsNameTheObjectAndTheClip) {
  struct Bad { const char* json; const char* message; };
  const Bad cases[] = {
      {R"([{"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}])", "clip \"A\": track 0: unknown property \"wobble\""},
      {R"([{"name": "B", "tracks": [{"property": "Gauge.missing", "keys": [[0, 1]]}]}])", "Gauge has no field \"missing\""},
      {R"([{"name": "C", "tracks": [{"property": "Nothing.level", "keys": [[0, 1]]}]}])", "no component type \"Nothing\""},
      {R"([{"name": "D", "tracks": [{"property": "localPosition.w", "keys": [[0, 1]]}]}])", "the axis must be x, y or z"},
      {R"([{"name": "E", "tracks": [{"property": "active", "keys": [[0, "yes"]]}]}])", "clip \"E\": track 0: \"active\" key 0: expected true or false"},
      {R"([{"name": "F", "wrap": "sometimes"}])", "clip \"F\": wrap must be"},
      {R"([{"tracks": []}])", "clip 0: needs a \"name\""},
      {R"([{"name": "G", )", "not valid JSON"},
  };
  for (const Bad& c : cases) {
    Log::ClearLines();
    // The parent is there so that the message has to give the path Canvas/Bar and not just the
    // object's own name.
    GameObject* parent = world_.CreateObject("Canvas");
    world_.BeginBatch();
    GameObject* o = world_.CreateObject("Bar", parent->transform());
    o->AddComponent<Animation>()->clipsJson = c.json;
    world_.EndBatch();
    // Messages that begin with the clip must follow the object's path directly. The others are
    // fragments from further along the line, so here only the path is checked and the next check
    // looks for the fragment.
    EXPECT_TRUE(Log::Contains(std::string("Animation on \"Canvas/Bar\": ") + (c.message[0] == 'c' ? c.message : "")))
        << c.json;
    EXPECT_TRUE(Log::Contains(c.message)) << c.json;
    EXPECT_TRUE(o->GetComponent<Animation>()->clips().empty());
  }
}

TEST_F(AnimationTest, PlayFaultsAreReportedOnceAndGoodClipsStillPlay) {
  // Bad gives a colour a single number and is dropped without taking Good along. Good has one
  // track to a child that does not exist and one to the object itself, and the second must still
  // move it to 0.5 after half a second.
  GameObject* o = Animated("o", R"([
      {"name": "Bad", "tracks": [{"property": "color", "keys": [[0, 3]]}]},
      {"name": "Good", "tracks": [{"path": "Gone", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
                                  {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}],
       "events": [{"time": 0.1, "method": "NoSuchMethod"}]}])");
  auto* a = o->GetComponent<Animation>();
  ASSERT_EQ(a->clips().size(), 1u);
  EXPECT_FALSE(a->Play("Bad"));
  EXPECT_TRUE(Log::Contains("Animation on \"o\": Play: no clip \"Bad\""));
  ASSERT_TRUE(a->Play("Good"));
  Frames(30);
  EXPECT_NEAR(o->transform()->localPosition().x, 0.5f, 1e-3f);
  // Lines are counted rather than just looked for, because the missing child concerns every one of
  // the 30 frames and must still be reported once.
  int missing = 0, unheard = 0;
  for (const std::string& line : Log::Lines()) {
    missing += line.find("no object \"Gone\" below it") != std::string::npos;
    unheard += line.find("calls \"NoSuchMethod\", which no component of the object has") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(unheard, 1);
}

}  // namespace
}  // namespace animation_test
