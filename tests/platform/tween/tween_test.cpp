/*
 * Drives the tween requests through a real world: a test makes objects, chains settings onto a
 * request, steps frames and then reads the transform, the colour or the count of running tweens.
 * Frames last 1/60 s, so half a second is 30 frames and the expected values can be worked out by
 * hand. Values on the way are compared with a tolerance, while end values are mostly compared
 * exactly, because a tween has to land on its target itself. Replacing and cancelling are checked
 * before the next frame, since they take effect at the call.
 */
#include "platform/tween/tween.h"

#include "tween_test_support.h"

namespace tween_test {
namespace {

using TweenRequests = TweenTest;

TEST_F(TweenRequests, ALinearMoveIsHalfwayAtHalfTimeAndExactlyThereAtTheEnd) {
  GameObject* o = Make("o");
  Tween::Move(o, {10, -4, 2}, 1).Ease(Ease::Linear);
  Seconds(0.5);
  EXPECT_NEAR(o->transform()->position().x, 5, 1e-3);
  EXPECT_NEAR(o->transform()->position().y, -2, 1e-3);
  EXPECT_TRUE(Tween::IsTweening(o));
  Seconds(0.5);
  EXPECT_EQ(o->transform()->position(), Vec3(10, -4, 2));
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenRequests, ADefaultRequestLastsOneSecondEasingOutExponentially) {
  GameObject* o = Make("o");
  Tween::Move(o, {10, 0, 0});
  Seconds(0.5);
  // The curve climbs about 0.036 per frame here, so even with this wider tolerance a tween one
  // frame early or late fails.
  EXPECT_NEAR(o->transform()->position().x, 9.6875, 1e-2);  // easeOutExpo(0.5)
  Seconds(0.5);
  EXPECT_EQ(o->transform()->position().x, 10);
  EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenRequests, WorldAndLocalMovesUnderAScaledParent) {
  GameObject* parent = Make("parent", {100, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* a = Make("a", {}, parent->transform());
  GameObject* b = Make("b", {}, parent->transform());
  Tween::Move(a, {10, 0, 0}, 0.5f);
  Tween::MoveLocal(b, {10, 0, 0}, 0.5f);
  Seconds(0.5);
  EXPECT_NEAR(a->transform()->position().x, 10, 1e-4);
  // The parent sits at 100 with scale 2: world 10 is local (10 - 100) / 2 = -45, and below, local
  // 10 is world 100 + 2 * 10 = 120.
  EXPECT_NEAR(a->transform()->localPosition().x, -45, 1e-4);
  EXPECT_NEAR(b->transform()->localPosition().x, 10, 1e-4);
  EXPECT_NEAR(b->transform()->position().x, 120, 1e-4);
}

TEST_F(TweenRequests, AOneAxisMoveLeavesTheOtherAxesToWhoeverMovesThem) {
  GameObject* o = Make("o", {1, 2, 3});
  Tween::MoveLocalY(o, 5, 0.5f).Ease(Ease::Linear);
  Frames(10);
  // y is passed back as it stands so that the drag changes x alone. A tween that wrote all three
  // axes would pull x back to 1 in the next frame.
  o->transform()->SetLocalPosition({7, o->transform()->localPosition().y, 3});  // dragged sideways meanwhile
  Seconds(0.5);
  EXPECT_EQ(o->transform()->localPosition(), Vec3(7, 5, 3));
}

TEST_F(TweenRequests, ADelayedTweenReadsItsStartWhenTheDelayIsOver) {
  GameObject* o = Make("o");
  Tween::Move(o, {10, 0, 0}, 1).Ease(Ease::Linear).Delay(0.5f);
  Frames(10);
  EXPECT_TRUE(Tween::IsTweening(o)) << "a waiting tween counts as running";
  o->transform()->SetPosition({4, 0, 0});
  Frames(20);  // 0.5 s: the delay is just over
  EXPECT_EQ(o->transform()->position().x, 4);
  Seconds(0.5);
  // Halfway from 4 to 10. A start read at the time of the request would give 5 here.
  EXPECT_NEAR(o->transform()->position().x, 7, 1e-3);
  Seconds(0.5);
  EXPECT_EQ(o->transform()->position().x, 10);
}

TEST_F(TweenRequests, SpeedGivesTheDurationFromTheDistanceAtTheStart) {
  GameObject* o = Make("o");
  bool done = false;
  Tween::Move(o, {3, 4, 0}).Speed(10).Ease(Ease::Linear).OnComplete([&] { done = true; });  // 5 units: 0.5 s
  Seconds(0.25);
  // The whole distance counts, not one axis: 5 units at speed 10 take 0.5 s, so x is half of 3.
  // Timed by x alone the move would take 0.3 s and stand at 2.5.
  EXPECT_NEAR(o->transform()->position().x, 1.5, 1e-3);
  EXPECT_FALSE(done);
  Seconds(0.25);
  EXPECT_TRUE(done);
  EXPECT_EQ(o->transform()->position(), Vec3(3, 4, 0));
}

TEST_F(TweenRequests, PingPongGoesThereAndBackToTheStart) {
  GameObject* once = Make("once");
  GameObject* forever = Make("forever");
  int trips = 0;
  // The duration is that of one way, so a single round trip takes 1 s, and the completion waits
  // for the return to the start.
  Tween::Scale(once, {2, 2, 2}, 0.5f).Ease(Ease::Linear).PingPong(1).OnComplete([&] { ++trips; });
  Tween::Scale(forever, {2, 2, 2}, 0.5f).Ease(Ease::Linear).PingPong();
  Seconds(0.5);
  EXPECT_NEAR(once->transform()->localScale().x, 2, 1e-3);
  Seconds(0.25);
  EXPECT_NEAR(once->transform()->localScale().x, 1.5, 1e-3);
  Seconds(0.25);
  EXPECT_EQ(once->transform()->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(trips, 1);
  EXPECT_FALSE(Tween::IsTweening(once));

  // 11.25 s have passed in all and a round trip takes 1 s, which leaves 0.25 s of the way up: 1 +
  // 0.5 = 1.5. Small errors per trip would add up and show here.
  Seconds(10.25);  // many round trips later it is a quarter of the way up again
  EXPECT_NEAR(forever->transform()->localScale().x, 1.5, 1e-3);
  EXPECT_TRUE(Tween::IsTweening(forever));
}

TEST_F(TweenRequests, ALoopStartsOverFromTheStartValue) {
  GameObject* o = Make("o");
  int ends = 0;
  // The 2 counts all passes, not the repeats after the first. At 1.25 s the second pass is a
  // quarter through, at 2.5, and the completion runs once, at 2 s.
  Tween::MoveLocalX(o, 10, 1).Ease(Ease::Linear).Loop(2).OnComplete([&] { ++ends; });
  Seconds(0.5);
  EXPECT_NEAR(o->transform()->localPosition().x, 5, 1e-3);
  Seconds(0.75);
  EXPECT_NEAR(o->transform()->localPosition().x, 2.5, 1e-3);
  EXPECT_EQ(ends, 0);
  Seconds(0.75);
  EXPECT_EQ(o->transform()->localPosition().x, 10);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenRequests, WithTheClockStoppedOnlyTheTweenThatIgnoresTimeScaleMoves) {
  GameObject* dialog = Make("dialog");
  GameObject* level = Make("level");
  Tween::MoveX(dialog, 10, 1).Ease(Ease::Linear).IgnoreTimeScale();
  Tween::MoveX(level, 10, 1).Ease(Ease::Linear);
  Time::SetTimeScale(0);
  Seconds(0.5);
  EXPECT_NEAR(dialog->transform()->position().x, 5, 1e-3);
  EXPECT_EQ(level->transform()->position().x, 0);
  Time::SetTimeScale(1);
  Seconds(0.5);
  EXPECT_EQ(dialog->transform()->position().x, 10);
  // The level's tween has used up 30 frames of its 60, as the stopped ones did not count, and it
  // goes on without jumping ahead.
  EXPECT_NEAR(level->transform()->position().x, 5, 1e-3);
}

TEST_F(TweenRequests, ANewRequestForTheSamePropertyReplacesTheRunningOne) {
  GameObject* o = Make("o");
  int first = 0, second = 0;
  Tween::Move(o, {10, 0, 0}, 1).OnComplete([&] { ++first; });
  Tween::Scale(o, {2, 2, 2}, 1);
  Frames(15);
  // A move turned local still takes the place of the world move. Without a parent both spaces
  // agree, so the end can be read from position().
  Tween::Move(o, {-10, 0, 0}, 0.5f).Local().OnComplete([&] { ++second; });
  EXPECT_EQ(Tween::Count(o), 2) << "the move replaced the move; the scale runs on";
  Seconds(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(o->transform()->position().x, -10);
  EXPECT_EQ(o->transform()->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenRequests, ValueTweensReplaceOneAnotherOnlyBySharedId) {
  GameObject* owner = Make("owner");
  float a = 0, b = 0, c = 0;
  Tween::Value(owner, 0, 1, 1, [&](float v) { a = v; }).Id("fill");
  Tween::Value(owner, 0, 1, 1, [&](float v) { b = v; }).Id("glow");
  // One frame lets the first setter write before its tween is replaced, so that a later call would
  // show as a change of a.
  Frames(1);
  Tween::Value(owner, 5, 6, 1, [&](float v) { c = v; }).Id("fill").Ease(Ease::Linear);
  EXPECT_EQ(Tween::Count(owner), 2);
  const float aBefore = a;
  Seconds(1);
  EXPECT_EQ(a, aBefore) << "the replaced tween no longer calls its setter";
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 6);
}

TEST_F(TweenRequests, CancellingByPropertyOrAllFreezesWhereItStandsAndSkipsTheEnd) {
  GameObject* o = Make("o");
  int ends = 0;
  auto count = [&] { ++ends; };
  Tween::MoveX(o, 10, 1).OnComplete(count);
  TweenHandle pulse = Tween::Scale(o, {1.1f, 1.1f, 1}, 0.15f).PingPong();
  Tween::RotateZ(o, 90, 1).OnComplete(count);
  EXPECT_EQ(Tween::Count(o), 3);
  // One way of the pulse is 0.15 s or 9 frames, so after 5 the scale lies between its ends and a
  // jump to either would be noticed.
  Frames(5);
  Tween::Cancel(o, TweenProperty::Scale);
  EXPECT_FALSE(pulse.IsRunning());
  EXPECT_EQ(Tween::Count(o), 2);
  const Vec3 frozen = o->transform()->localScale();
  EXPECT_GT(frozen.x, 1);
  Frames(5);
  EXPECT_EQ(o->transform()->localScale(), frozen);
  Tween::Cancel(o);
  EXPECT_FALSE(Tween::IsTweening(o));
  // Long enough for both cancelled tweens to have ended had they gone on; neither may report an
  // end or jump to its target.
  Seconds(2);
  EXPECT_EQ(ends, 0);
  EXPECT_LT(o->transform()->position().x, 10);
}

TEST_F(TweenRequests, TheTweensOfADestroyedObjectDieQuietly) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  b->AddComponent<Swatch>();
  int ends = 0, calls = 0;
  Tween::Move(a, {10, 0, 0}, 1).OnComplete([&] { ++ends; });
  Tween::Value(a, 0, 1, 1, [&](float) { ++calls; });
  Tween::Alpha(b, 0, 1).OnComplete([&] { ++ends; });
  Frames(10);
  const int callsBefore = calls;
  // The deferred destroy leaves a's move and value tween in the count of 2 and lets the setter run
  // once more in the coming frame. The immediate one takes b's fade out before the count is read.
  Destroy(a);
  DestroyImmediate(b);
  EXPECT_EQ(module().runningCount(), 2) << "an immediate destroy ends its tweens at once";
  Seconds(2);
  EXPECT_EQ(module().runningCount(), 0);
  EXPECT_EQ(calls, callsBefore + 1) << "the setter runs in the frame of a deferred destroy, never after";
  EXPECT_EQ(ends, 0);
}

TEST_F(TweenRequests, AColourTweenDiesWithThePictureItColours) {
  GameObject* o = Make("o");
  auto* swatch = o->AddComponent<Swatch>();
  Tween::Color(o, Color::red(), 1);
  Frames(5);
  // The object itself lives on, so the tween has to watch the component it colours and not just
  // the owner.
  Destroy(swatch);
  Seconds(1);
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenRequests, CompletionRunsAfterTheFinalValueByCallbackOrByMethodName) {
  GameObject* o = Make("o");
  auto* listener = o->AddComponent<Listener>();
  Vec3 seenByCallback;
  Tween::MoveLocal(o, {3, 3, 0}, 0.5f).OnComplete("Arrived");
  Seconds(0.5);
  EXPECT_EQ(listener->arrivals, 1);
  // Arrived() stores the position it finds when called, so this fails if the completion runs
  // before the last value is written.
  EXPECT_EQ(listener->positionOnArrival, Vec3(3, 3, 0));

  Tween::MoveLocal(o, {6, 0, 0}, 0.5f).OnComplete([&] { seenByCallback = o->transform()->localPosition(); });
  Seconds(0.5);
  EXPECT_EQ(seenByCallback, Vec3(6, 0, 0));
  EXPECT_EQ(listener->arrivals, 1);
}

TEST_F(TweenRequests, AMissingCompletionMethodIsReportedWithTheObjectsName) {
  GameObject* o = Make("gauze");
  o->AddComponent<Listener>();
  Tween::Move(o, {1, 0, 0}, 0.1f).OnComplete("Arrive");
  // Read before any frame has run: the name is looked up when the request is made, not when the
  // tween ends.
  EXPECT_TRUE(Log::Contains("\"gauze\" has no method \"Arrive\""));
  Seconds(0.2);  // and the end does nothing worse
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenRequests, ACompletionCanChainTheNextTweenOfTheSameProperty) {
  // The pop of a tool: up to 1.2, then back to 1.
  GameObject* o = Make("tool");
  // The new tween is requested while the old one of the same property is just ending, so finishing
  // the old one must not take the new one with it. The exact 1.2 below shows that the chained
  // tween has not moved the scale in that same frame.
  Tween::Scale(o, {1.2f, 1.2f, 1.2f}, 0.25f).Ease(Ease::Linear).OnComplete([o] {
    Tween::Scale(o, {1, 1, 1}, 0.25f).Ease(Ease::Linear);
  });
  Seconds(0.25);
  EXPECT_EQ(o->transform()->localScale().x, 1.2f);
  EXPECT_TRUE(Tween::IsTweening(o));
  Seconds(0.3);
  EXPECT_EQ(o->transform()->localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenRequests, ASetterMayStartMoreTweensWhileItRuns) {
  GameObject* owner = Make("owner");
  std::vector<GameObject*> others;
  for (int i = 0; i < 64; ++i) others.push_back(Make("other"));
  int calls = 0;
  Tween::Value(owner, 0, 1, 0.1f, [&](float) {
    // The first call adds 64 tweens at once, which may make a growing container move its storage
    // under the running setter. Later calls replace those 64 instead of adding to them, so 64
    // remain after 6 calls, with the value tween itself gone.
    for (GameObject* o : others) Tween::MoveX(o, 1, 1);
    ++calls;  // reached through the setter's own captures, which must survive the new tweens
  });
  Seconds(0.1);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(module().runningCount(), 64);
}

TEST_F(TweenRequests, ColourAndAlphaTweens) {
  GameObject* o = Make("o");
  auto* swatch = o->AddComponent<Swatch>();
  Tween::Color(o, Color::red(), 1).Ease(Ease::Linear);
  Seconds(0.5);
  EXPECT_NEAR(swatch->color.g, 0.5f, 1e-3);
  Seconds(0.5);
  EXPECT_EQ(swatch->color, Color::red());

  // An alpha fade leaves the tint to others.
  Tween::Alpha(o, 0, 1).Ease(Ease::Linear);
  Seconds(0.5);
  // Changes the tint midway but keeps the alpha reached so far. The end must combine this blue
  // with the fade's alpha of 0.
  swatch->color = {0, 0, 1, swatch->color.a};
  Seconds(0.5);
  EXPECT_EQ(swatch->color, Color(0, 0, 1, 0));
}

TEST_F(TweenRequests, AColourTweenOnAnObjectWithoutAPictureIsReportedAndDropped) {
  GameObject* o = Make("plain");
  Tween::Alpha(o, 0, 1);
  Frames(1);
  EXPECT_TRUE(Log::Contains("\"plain\" has no picture, sprite or text"));
  EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenRequests, RotationTurnsTheShortWayAndEndsOnTheGivenAngle) {
  GameObject* o = Make("o");
  o->transform()->SetLocalEulerAngles({0, 0, 350});
  Tween::RotateLocalZ(o, 10, 1).Ease(Ease::Linear);
  Seconds(0.5);
  // From 350 to 10 the short way is 20 degrees up through 360, whose middle reads as 0 after the
  // fmod; the long way would pass 180. The end must read 10 and not 370.
  EXPECT_NEAR(std::fmod(o->transform()->localEulerAngles().z + 360, 360), 0, 1e-2);
  Seconds(0.5);
  EXPECT_EQ(o->transform()->localEulerAngles().z, 10);

  GameObject* parent = Make("parent");
  parent->transform()->SetLocalEulerAngles({0, 0, 30});
  GameObject* child = Make("child", {}, parent->transform());
  Tween::RotateZ(child, 90, 0.5f);
  Seconds(0.5);
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
  // The parent is turned by 30, so a world angle of 90 leaves 60 for the child.
  EXPECT_NEAR(child->transform()->localEulerAngles().z, 60, 1e-3);
}

TEST_F(TweenRequests, AValueTweenFeedsItsSetterFromStartToEnd) {
  GameObject* owner = Make("bar");
  std::vector<float> seen;
  Tween::Value(owner, 2, 4, 1, [&](float v) { seen.push_back(v); }).Ease(Ease::Linear);
  Seconds(1);
  // One call per frame, the first after a frame has passed and not with the start value. Index 29
  // is therefore the 30th call, at 0.5 s.
  ASSERT_EQ(seen.size(), 60u);
  EXPECT_NEAR(seen[29], 3, 1e-3);
  EXPECT_EQ(seen.back(), 4);
}

TEST_F(TweenRequests, ATweenRunsOnWhileItsObjectIsHidden) {
  // The unlock offer is hidden while its scale-down is still finishing.
  GameObject* holder = Make("holder");
  GameObject* popup = Make("popup", {}, holder->transform());
  Tween::Scale(popup, {0, 0, 0}, 0.7f).Ease(Ease::InBack);
  Seconds(0.5);
  // Hides the popup through its parent after 30 of the 42 frames; the other 12 must still bring
  // the scale to exactly 0.
  holder->SetActive(false);
  Seconds(0.2);
  EXPECT_EQ(popup->transform()->localScale(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace tween_test
