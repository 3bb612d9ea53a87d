// Steps of a few taps, and steps done by touching every check point.
#include "platform/ui/image.h"
#include "shell/my_constants.h"
#include "surgery/contact_progress.h"
#include "surgery/tap_steps.h"
#include "surgery_test_support.h"

namespace surgery_test {
namespace {

// Tests of a step finished by a set number of taps on its collider.
class StepPieces : public KitTest {};

TEST_F(StepPieces, a_tap_step_calls_each_tap_and_is_done_on_the_last_once) {
  GameObject* wound = Body("Opening", {0, 0, 0}, {2, 2});
  auto* step = wound->AddComponent<TapSteps>();
  step->taps = 3;
  Counter& taps = *Make("Taps")->AddComponent<Counter>();
  Counter& done = *Make("Done")->AddComponent<Counter>();
  // Separate counters tell the calls for each tap from the one for the finish.
  step->onTap.bindings = {Bind(taps)};
  step->onDone.bindings = {Bind(done)};
  Frame();
  // A frame runs after the press and another after the release, so the step sees both as separate
  // events.
  auto tap = [&] {
    Press({0, 0, 0});
    Frame();
    Release();
    Frame();
  };
  tap();
  tap();
  EXPECT_EQ(taps.calls, 2);
  EXPECT_EQ(done.calls, 0);
  MyConstants::IS_GAME_RUNNING = false;  // paused: a tap is nothing
  tap();
  // The paused tap is not stored up either: the count stays at 2, so the next tap is the third and
  // last.
  EXPECT_EQ(step->tapped, 2);
  MyConstants::IS_GAME_RUNNING = true;
  tap();
  EXPECT_EQ(taps.calls, 3);
  EXPECT_EQ(done.calls, 1);
  tap();  // past the last: a tap, but not done again
  EXPECT_EQ(done.calls, 1);
}

// A tip that starts at x -4, three tagged check points, and one untagged body that must not count.
class Contact : public KitTest {
 protected:
  Contact() {
    tip = Body("Tip", {-4, 0, 0}, {0.4f, 0.4f});
    progress = tip->AddComponent<ContactProgress>();
    progress->total = 3;
    progress->fill = Make("Bar")->AddComponent<Image>();
    progress->fill->fillAmount = 0;
    done = Make("Done")->AddComponent<Counter>();
    progress->onDone.bindings = {Bind(*done)};
    for (int i = 0; i < 3; ++i) {
      // The points stand at x -2, 0 and 2. With boxes 0.4 wide, the tip can touch only one of them
      // at a time.
      GameObject* check = Body("Check" + std::to_string(i), {static_cast<float>(i) * 2 - 2, 0, 0}, {0.4f, 0.4f});
      check->SetTag("ColliderTag");
      checks.push_back(check);
    }
    Body("Other", {0, 2, 0}, {0.4f, 0.4f});
    Frame();
  }
  void TipTo(Vec3 at) {
    tip->transform()->SetPosition(at);
    // 0.05 seconds comes to three frames, which lets the contact be noticed before the test goes
    // on.
    Run(0.05f);
  }
  GameObject* tip;
  ContactProgress* progress;
  Counter* done;
  std::vector<GameObject*> checks;
};

TEST_F(Contact, each_check_point_counts_once_and_the_last_distinct_one_finishes) {
  TipTo({-2, 0, 0});
  // The tip backs away to end the contact, so that the next touch of the same point is a new one.
  TipTo({-4, 0, 0});
  TipTo({-2, 0, 0});  // the same point again
  TipTo({0, 2, 0});   // not a check point
  EXPECT_EQ(progress->touched, 1);
  EXPECT_NEAR(progress->fill->fillAmount, 1.0f / 3, 1e-4);
  TipTo({0, 0, 0});
  EXPECT_EQ(done->calls, 0);
  TipTo({2, 0, 0});
  EXPECT_EQ(progress->touched, 3);
  EXPECT_FLOAT_EQ(progress->fill->fillAmount, 1);
  EXPECT_EQ(done->calls, 1);
  EXPECT_TRUE(progress->done);
}

TEST_F(Contact, listed_check_points_replace_the_tag_and_a_paused_game_counts_nothing) {
  // Only the point at x 2 is listed, and one touch is enough to finish.
  progress->checkPoints = {checks[2]};
  progress->total = 1;
  MyConstants::IS_GAME_RUNNING = false;
  TipTo({2, 0, 0});
  EXPECT_EQ(progress->touched, 0);
  MyConstants::IS_GAME_RUNNING = true;
  // This move also takes the tip off the listed point it reached during the pause, so the touch
  // that follows is a fresh one.
  TipTo({-2, 0, 0});  // tagged, but not listed
  TipTo({2, 0, 0});
  EXPECT_EQ(progress->touched, 1);
  EXPECT_EQ(done->calls, 1);
}

}  // namespace
}  // namespace surgery_test
