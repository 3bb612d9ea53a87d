/*
 * Tests the tweener components, which sit on an object and play while enabled, and ScaleEase,
 * which starts a scale tween from an easing name. A test adds a tweener, sets its fields, steps
 * frames and reads the transform or colour. Enabling restarts from the beginning, whereas
 * PlayReverse and Toggle choose the direction, and isOpen() follows that direction rather than the
 * position reached. The settings must be in place before the first frame, as the tweener begins to
 * play then.
 */
#include "platform/tween/tween_components.h"

#include "platform/tween/scale_ease.h"
#include "platform/tween/tween.h"
#include "tween_test_support.h"

namespace tween_test {
namespace {

class UiTweens : public TweenTest {
 protected:
  // As game code adds a tweener: the settings follow the AddComponent.
  TweenPosition* Slide(GameObject* o, Vec3 from, Vec3 to, float seconds) {
    auto* t = o->AddComponent<TweenPosition>();
    t->from = from;
    t->to = to;
    t->duration = seconds;
    return t;
  }
  float X(GameObject* o) { return o->transform()->localPosition().x; }
};

TEST_F(UiTweens, EnablingPlaysForwardsFromTheStartAndAOnceTweenSwitchesOffAtTheEnd) {
  GameObject* o = Make("machine");
  auto* listener = o->AddComponent<Listener>();
  TweenPosition* t = Slide(o, {0, 0, 0}, {10, 0, 0}, 1);
  t->onFinished = "Arrived";
  Seconds(0.5);
  EXPECT_NEAR(X(o), 5, 1e-3);
  Seconds(0.5);
  EXPECT_EQ(X(o), 10);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(listener->arrivals, 1);
  EXPECT_TRUE(t->isOpen());

  // The tweener had switched itself off at the end, so this is a real change of state; setting it
  // while still enabled would not show a replay.
  t->SetEnabled(true);  // enabling again replays it from the start
  Frames(1);
  EXPECT_LT(X(o), 1);
  Seconds(1);
  EXPECT_EQ(X(o), 10);
  EXPECT_EQ(listener->arrivals, 2);
}

TEST_F(UiTweens, EnablingAndPlayingInReverseSlidesBackFromTheEnd) {
  GameObject* o = Make("machine");
  TweenPosition* t = Slide(o, {0, 0, 0}, {10, 0, 0}, 1);
  int finished = 0;
  t->finishedCallback = [&] { ++finished; };
  Seconds(1);
  ASSERT_FALSE(t->enabled());

  t->SetEnabled(true);
  // Has to follow at once: enabling alone would play forwards from 0 in the next frame. Reversed,
  // x is about 9.83 after one frame, and reaching the start counts as a second finish.
  t->PlayReverse();
  Frames(1);
  EXPECT_GT(X(o), 9) << "no jump back to the start before reversing";
  Seconds(1);
  EXPECT_EQ(X(o), 0);
  EXPECT_FALSE(t->isOpen());
  EXPECT_EQ(finished, 2);
}

TEST_F(UiTweens, ToggleOpensAClosedPartAndTurnsBackHalfwayWithoutAJump) {
  GameObject* o = Make("panel part");
  TweenPosition* t = Slide(o, {0, 0, 0}, {10, 0, 0}, 1);
  t->SetEnabled(false);  // parked closed, as a pause panel's parts are
  Seconds(0.5);
  EXPECT_FALSE(t->isOpen());
  EXPECT_EQ(X(o), 0);

  t->Toggle();
  EXPECT_TRUE(t->isOpen());
  Seconds(0.5);
  const float halfway = X(o);
  EXPECT_NEAR(halfway, 5, 1e-3);
  // Turning back keeps the progress: one frame later x is about 4.83, and the way home takes the
  // 0.5 s already played, not a full second.
  t->Toggle();
  EXPECT_FALSE(t->isOpen());
  Frames(1);
  EXPECT_LT(X(o), halfway);
  EXPECT_GT(X(o), halfway - 0.5f);
  Seconds(0.5);
  EXPECT_EQ(X(o), 0);
  EXPECT_FALSE(t->enabled());
}

TEST_F(UiTweens, APingPongScaleIsAPulseThatRunsUntilSwitchedOff) {
  GameObject* o = Make("tool");
  auto* pulse = o->AddComponent<TweenScale>();
  pulse->from = {1, 1, 1};
  pulse->to = {1.1f, 1.1f, 1.1f};
  pulse->duration = 0.15f;
  pulse->style = TweenStyle::PingPong;
  // Both begin outside the pulse's range so that the samples replace them. One round trip is 18
  // frames, so 120 frames cover more than six.
  float low = 2, high = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    low = std::min(low, o->transform()->localScale().x);
    high = std::max(high, o->transform()->localScale().x);
  }
  EXPECT_TRUE(pulse->enabled());
  EXPECT_NEAR(low, 1, 0.01);
  EXPECT_NEAR(high, 1.1, 0.01);
  pulse->SetEnabled(false);
  const Vec3 frozen = o->transform()->localScale();
  Frames(10);
  EXPECT_EQ(o->transform()->localScale(), frozen);
}

TEST_F(UiTweens, ALoopStartsAgainAndADelayHoldsTheStart) {
  GameObject* o = Make("o");
  auto* spin = o->AddComponent<TweenRotation>();
  spin->to = {0, 0, 360};
  spin->style = TweenStyle::Loop;
  spin->delay = 0.5f;
  Seconds(0.4);
  EXPECT_EQ(o->transform()->localEulerAngles().z, 0);
  Seconds(1.35);
  // 1.75 s less the delay of 0.5 s is 1.25 s, a quarter into the second turn, so 90 degrees. The
  // delay is not repeated between turns.
  EXPECT_NEAR(o->transform()->localEulerAngles().z, 90, 0.5);
}

TEST_F(UiTweens, AnAlphaTweenOnRealTimeRunsWhileTheGameIsPaused) {
  GameObject* o = Make("fade");
  auto* swatch = o->AddComponent<Swatch>();
  auto* fade = o->AddComponent<TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  fade->ignoreTimeScale = true;
  Time::SetTimeScale(0);
  // The clock stands still, so the fade can only advance on real time. Red stays at 1 because the
  // alpha alone is tweened.
  Seconds(0.5);
  EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3);
  EXPECT_EQ(swatch->color.r, 1);
}

TEST_F(UiTweens, SceneFilesSetStyleAndEasingByNameOrNumber) {
  const TypeInfo* type = Types::Find("TweenScale");
  ASSERT_NE(type, nullptr);
  GameObject* o = Make("o");
  auto* t = o->AddComponent<TweenScale>();
  struct Case {
    const char* field;
    Value value;
    bool ok;
  };
  const Case cases[] = {
      {"style", Value::String("pingPong"), true},  {"style", Value::Int(1), true},
      {"style", Value::String("twice"), false},    {"style", Value::Int(7), false},
      {"easing", Value::String("easeOutBack"), true}, {"easing", Value::String("wobble"), false},
      {"duration", Value::Float(0.15), true},      {"to", Value::Vector3({1.1f, 1.1f, 1}), true},
  };
  // The cases run in order on one component, so a refused value must leave the field alone: style
  // stays Loop from the number 1 after "twice" and 7, and easing stays OutBack after "wobble".
  for (const Case& c : cases) {
    const FieldInfo* f = type->FindField(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    std::string error;
    EXPECT_EQ(f->set(*t, c.value, error), c.ok) << c.field << " = " << c.value.ToString() << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  EXPECT_EQ(t->style, TweenStyle::Loop);
  EXPECT_EQ(t->easing, Ease::OutBack);
  ASSERT_NE(type->FindMethod("Toggle"), nullptr);
  // Set by number, the style still reads back as its name.
  EXPECT_EQ(type->FindField("style")->get(*t).s, "loop");
}

TEST_F(UiTweens, ACopiedTweenerKeepsItsSettingsButNotItsProgress) {
  GameObject* o = Make("o");
  TweenPosition* t = Slide(o, {0, 0, 0}, {10, 0, 0}, 1);
  t->style = TweenStyle::PingPong;
  Seconds(0.5);
  // Copied while the original stands near 5. Had the progress come along, the copy would be past 5
  // after its first frame instead of below 1.
  GameObject* copy = Instantiate(o);
  auto* ct = copy->GetComponent<TweenPosition>();
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->to, Vec3(10, 0, 0));
  EXPECT_EQ(ct->style, TweenStyle::PingPong);
  Frames(1);
  EXPECT_LT(copy->transform()->localPosition().x, 1) << "the copy plays from its own start";
}

TEST_F(UiTweens, TheUnlockOfferScalesWithAnEasingAndAClosingScaleReplacesIt) {
  GameObject* popup = Make("WatchToUnlockPopUp");
  popup->transform()->SetLocalScale({0, 0, 0});
  ScaleEase::Run(popup, 1, 0.7f, "easeOutBack");
  float peak = 0;
  // 0.7 s is 42 frames, the whole run. The peak above 1 proves that the named easing was used, as
  // its overshoot is gone by the last frame.
  for (int i = 0; i < 42; ++i) {
    Frames(1);
    peak = std::max(peak, popup->transform()->localScale().x);
  }
  EXPECT_GT(peak, 1.01f);
  EXPECT_EQ(popup->transform()->localScale(), Vec3(1, 1, 1));

  ScaleEase::Run(popup, 1, 0.7f, "easeOutBack");
  Frames(5);
  ScaleEase::Run(popup, 0, 0.7f, "easeInBack");
  // Read before the next frame: the closing scale replaces the opening one at the call, so the two
  // cannot pull against each other.
  EXPECT_EQ(Tween::Count(popup), 1);
  Seconds(0.7);
  EXPECT_EQ(popup->transform()->localScale(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tween_test
