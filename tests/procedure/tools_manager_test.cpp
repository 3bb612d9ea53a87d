/*
 * Drives the tool sequence through its public calls, with a knife, forceps and a needle due in
 * that order. Tags tell which tool is due, the tool's image and its child look tell whether it is
 * in hand, and the timer records what a wrong choice costs. Selection, hint pulses and scene
 * changes play out over time, so the tests run frames between a call and its check, often just
 * before and just after the expected moment.
 */
#include "platform/tween/tween.h"
#include "shell/my_constants.h"
#include "procedure_test_support.h"

namespace procedure_test {
namespace {

class ToolSequencer : public ProcedureTest {
 protected:
  // Tools, timer and marks are all made before the single frame that starts them. The tests rely
  // on that frame: from then on the knife carries the tag of the due tool and its hint delay is
  // running.
  void SetUp() override {
    knifePart = Part("incision", {0, 0, 0});
    knife = Tool("Knife", {knifePart});
    forcep = Tool("Forcep");
    needle = Tool("Needle");
    tools = &Tools({knife, forcep, needle});
    timer = &Timer();
    Marks();
    Frame();  // everything starts: the knife is due
  }

  // The two looks exclude each other: in hand, the idle picture on the tool itself is off and its
  // first child is shown.
  static bool InHand(GameObject* tool) {
    return !tool->GetComponent<Image>()->enabled() && tool->transform()->GetChild(0)->gameObject()->activeSelf();
  }
  // The white colour is part of being idle, so a red look left over from a wrong tap fails this
  // check even when it is hidden.
  static bool Idle(GameObject* tool) {
    GameObject* look = tool->transform()->GetChild(0)->gameObject();
    return tool->GetComponent<Image>()->enabled() && !look->activeSelf() &&
           look->GetComponent<Image>()->GetColor() == Color::white();
  }

  GameObject *knifePart = nullptr, *knife = nullptr, *forcep = nullptr, *needle = nullptr;
  ToolsManager* tools = nullptr;
  SurgeryTimer* timer = nullptr;
};

TEST_F(ToolSequencer, TheDueToolIsSelectedOnceAndSwitchesItsPartsOn) {
  EXPECT_TRUE(knife->CompareTag("MoveTool"));
  EXPECT_FALSE(forcep->CompareTag("MoveTool"));
  tools->SelectTool(knife);
  Frame();
  tools->SelectTool(knife);  // the second tap only shows the selected look again
  Run(0.5f);
  EXPECT_EQ(tools->currTool, knife);
  EXPECT_TRUE(tools->toolSelected);
  EXPECT_TRUE(InHand(knife));
  EXPECT_TRUE(knifePart->GetComponent<BoxCollider2D>()->enabled());
  // Tapping the tool already in hand is no mistake.
  EXPECT_EQ(timer->mistakes, 0);
  EXPECT_NEAR(knife->transform()->localScale().x, 1.1f, 1e-3f);

  tools->UnselectTool();
  Run(0.5f);
  EXPECT_TRUE(Idle(knife));
  EXPECT_TRUE(knife->CompareTag("Untagged"));
  EXPECT_FALSE(knifePart->GetComponent<BoxCollider2D>()->enabled()) << "the knife's parts go off with its look";
}

// Each case taps `tapped` after `prepare`; the tap is wrong.
struct WrongTap {
  const char* name;
  // A value of 2 also goes through the selection first, because the knife must be in hand before
  // it can be put down.
  int prepare;  // 0: nothing, 1: knife in hand, 2: knife put down
  int tapped;   // 0 knife, 1 forcep, 2 needle
};

void PrintTo(const WrongTap& c, std::ostream* os) { *os << c.name; }

class WrongTaps : public ToolSequencer, public ::testing::WithParamInterface<WrongTap> {};

TEST_P(WrongTaps, CostHeartRateShowTheCrossAndLeaveTheToolIdleAfterAMoment) {
  const WrongTap& c = GetParam();
  if (c.prepare >= 1) tools->SelectTool(knife);
  if (c.prepare == 2) tools->UnselectTool();
  Run(0.5f);
  GameObject* tapped = std::vector<GameObject*>{knife, forcep, needle}[c.tapped];
  tools->SelectTool(tapped);
  EXPECT_EQ(timer->mistakes, 1);
  // The default heart rate is 5, so one mistake leaves 4.
  EXPECT_EQ(timer->hrm, 4);
  EXPECT_EQ(tapped->transform()->GetChild(0)->GetComponent<Image>()->GetColor(), Color::red());
  // The checks at 0.25 s and 0.35 s enclose the moment at which the red look goes and the idle
  // picture returns.
  Run(0.25f);
  EXPECT_TRUE(InHand(tapped)) << "the red look shows for a moment";
  Run(0.1f);
  EXPECT_TRUE(Idle(tapped));
  Run(1);
  EXPECT_NEAR(tapped->transform()->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(tools->currTool, c.prepare == 1 ? knife : nullptr) << "a wrong tap puts nothing down";
  if (c.prepare == 1) {
    EXPECT_TRUE(InHand(knife));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongTaps,
                         ::testing::Values(WrongTap{"ToolNotYetDue", 0, 1}, WrongTap{"AnotherToolInHand", 1, 2},
                                           WrongTap{"TheToolJustPutDown", 2, 0}, WrongTap{"AfterPuttingDown", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolSequencer, SelectingWithinASecondCancelsTheHintPulse) {
  // The knife became due in the fixture's frame, so it is taken half a second before its pulse
  // would start. At 2 s there must be no scale tween, or it would disturb the 1.1 of a tool in
  // hand.
  Run(0.5f);
  tools->SelectTool(knife);
  Run(1.5f);
  EXPECT_FALSE(Tween::IsTweening(knife, TweenProperty::Scale));
  EXPECT_NEAR(knife->transform()->localScale().x, 1.1f, 1e-3f);

  // Unselected, the next due tool starts pulsing a second after it became due.
  tools->EnableTool();
  // 0.9 s and then 1.1 s after the call lie on either side of the one-second delay.
  Run(0.9f);
  EXPECT_FALSE(Tween::IsTweening(forcep, TweenProperty::Scale));
  Run(0.2f);
  EXPECT_TRUE(Tween::IsTweening(forcep, TweenProperty::Scale));
  tools->DisableHint();
  EXPECT_FALSE(Tween::IsTweening(forcep, TweenProperty::Scale));
}

TEST_F(ToolSequencer, TheToolInHandStaysInHandWhenTheNextIsDue) {
  tools->SelectTool(knife);
  tools->EnableTool();  // a step made the forceps due without putting the knife down
  Run(0.4f);
  // Tapping the knife again is still right although the forceps are due now: what is in hand
  // counts before what comes next.
  tools->SelectTool(knife);
  Run(0.4f);
  EXPECT_EQ(tools->currTool, knife);
  EXPECT_TRUE(InHand(knife));
  EXPECT_EQ(timer->mistakes, 0);

  // Taking the due tool puts the knife back by itself; no UnselectTool is needed between them.
  tools->SelectTool(forcep);
  Run(0.4f);
  EXPECT_EQ(tools->currTool, forcep);
  EXPECT_TRUE(Idle(knife));
  EXPECT_TRUE(InHand(forcep));
}

TEST_F(ToolSequencer, NothingIsSelectedWhileTheGameIsNotRunningOrPastTheLastTool) {
  // The flag is static and shared with the code under test, so it is set back to true before the
  // sequence goes on.
  MyConstants::IS_GAME_RUNNING = false;
  tools->SelectTool(knife);
  EXPECT_TRUE(Idle(knife));
  EXPECT_EQ(timer->mistakes, 0);
  MyConstants::IS_GAME_RUNNING = true;

  tools->UnselectTool();  // nothing in hand: only closes selection
  // More calls than there are tools: the number stops at 3 and the needle keeps its tag, instead
  // of the sequence running off the list.
  for (int i = 0; i < 5; ++i) tools->EnableTool();
  EXPECT_EQ(tools->tool_no, 3);
  EXPECT_TRUE(needle->CompareTag("MoveTool"));
}

TEST_F(ToolSequencer, ChangeSceneSwitchesTwoSecondsAfterTheCall) {
  GameObject* outside = Make("Outside");
  GameObject* inside = Make("Inside");
  inside->SetActive(false);
  tools->scenes = {outside, inside};
  // Time is read from the world's clock, and the loop gives up after 3 s, so a switch that does
  // not come fails the test rather than hanging it. The tolerance is one and a half frames, 0.025
  // s.
  const double start = world_.clock().time();
  tools->ChangeScene(1, 0, 1);
  while (!inside->activeSelf() && world_.clock().time() - start < 3) Frame();
  EXPECT_NEAR(world_.clock().time() - start, 2.0, 1.5 / 60);
  EXPECT_FALSE(outside->activeSelf());
}

}  // namespace
}  // namespace procedure_test
