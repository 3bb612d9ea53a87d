// The heart-repair popup of level 4 on its shipped scene: the treatments
// whose counting a player feels (the laser's burn, the injection's stroke)
// and the spray's side. The whole popup is played by the level's play script.
#include "character_surgery/heart_repair/her_gel_spray.h"
#include "character_surgery/heart_repair/her_laser_injection.h"
#include "character_surgery/heart_repair/her_sub_manager.h"
#include "open_heart_test_support.h"
#include "platform/ui/image.h"

namespace character_test {
namespace {

// Switches the popup on directly instead of through the popup manager, so no opening delay has to
// be waited for. A null sub ends the set-up with a fatal failure, and gtest then skips the test
// body.
class HeartRepair : public OpenHeartScene {
 protected:
  void SetUp() override {
    Load("HeartSurgery_Super", 3);
    popup = Obj("HeartRepair");
    popup->SetActive(true);
    Frame();
    sub = popup->GetComponent<HER_SubManager>();
    ASSERT_NE(sub, nullptr);
  }
  GameObject* popup = nullptr;
  HER_SubManager* sub = nullptr;
};

TEST_F(HeartRepair, AFatPieceBurnsAwayAfter91StepsOfLaserContactAndKeepsItsFadeBetweenTouches) {
  sub->NextPipe();  // all pipes on: the laser comes
  GameObject* laser = Obj("HeartRepair/LeftTools/LaserFatBurner");
  ASSERT_TRUE(laser->activeInHierarchy());
  auto* fat = Obj("HeartRepair/Fats/Fat0")->GetComponent<HER_Fat>();
  // The contact handler is called directly, so the steps are counted exactly and do not depend on
  // physics frames. Fifty steps leave a at 0.5, which is 0.01 a step; 50 + 40 leave about 0.1, and
  // the next step ends it.
  for (int i = 0; i < 50; ++i) fat->OnTriggerStay2D(laser);
  EXPECT_FALSE(fat->isDone);
  EXPECT_NEAR(fat->a, 0.5f, 1e-4f) << "left half burnt";
  Run(0.5f);  // the finger lifts the laser and comes back
  for (int i = 0; i < 40; ++i) fat->OnTriggerStay2D(laser);
  EXPECT_FALSE(fat->isDone) << "90 steps";
  fat->OnTriggerStay2D(laser);
  EXPECT_TRUE(fat->isDone) << "91 steps";
  EXPECT_EQ(laser->GetComponent<HER_Laser>()->removeFatCount, 1);
  fat->OnTriggerStay2D(laser);
  EXPECT_EQ(laser->GetComponent<HER_Laser>()->removeFatCount, 1) << "a burnt piece counts once";
  EXPECT_FALSE(Obj("HeartRepair/Fats/Fat0/Hint")->activeSelf());
}

TEST_F(HeartRepair, OnlyUpwardStrokePastTheLastCountedHeightAdvancesTheInjection) {
  auto* tool = Obj("HeartRepair/LeftTools/InjectionTool")->GetComponent<HER_InjectionToolDrag>();
  EXPECT_FALSE(tool->canMove) << "the injection waits for the laser's work";
  sub->FatRemoved();
  EXPECT_TRUE(tool->canMove);
  tool->OnTriggerEnter2D(Obj("HeartRepair/Injuries/Injury0"));
  ASSERT_TRUE(tool->isCollided && tool->canInject);
  ASSERT_FALSE(tool->canMove);

  float y = 400;
  // Moves the finger and keeps its height in y, from which the loop below goes on; the frame lets
  // the input arrive before ObjectDrag is called.
  auto finger = [&](float x, float to) {
    input_.PointerMove({x, y = to});
    Frame();
  };
  // The stroke starts at height 400, which is the mark to beat.
  input_.PointerDown({1900, y});
  Frame();
  tool->ObjectPointerDown();
  finger(1900, 390);
  tool->ObjectDrag();
  finger(1800, 390);
  tool->ObjectDrag();
  EXPECT_FLOAT_EQ(tool->fillAmountSyrum, 0) << "down and sideways do nothing";
  // 410 passes the mark of 400 and becomes the new one, so 405 and then 408 add nothing, although
  // the move from 405 to 408 is upwards.
  finger(1800, 410);
  tool->ObjectDrag();
  finger(1800, 405);
  tool->ObjectDrag();
  finger(1800, 408);
  tool->ObjectDrag();
  EXPECT_NEAR(tool->fillAmountSyrum, 0.01f, 1e-6f) << "only the move past 400 counted";
  int steps = 1;
  // Goes on from 408, so the first move, to 411, already beats 410. One step is counted above and
  // 70 follow, ending at 408 + 210 = 618; the limit of 200 keeps an injection that never finishes
  // from looping for ever.
  while (tool->canInject && steps < 200) {
    finger(1800, y + 3);
    tool->ObjectDrag();
    ++steps;
  }
  EXPECT_EQ(steps, 71) << "an injection takes 71 upward steps";
  EXPECT_FLOAT_EQ(Obj("HeartRepair/Injuries/Injury0")->GetComponent<Image>()->color.a, 0);
  input_.PointerUp();
  Frame();
}

TEST_F(HeartRepair, TheSprayIsMirroredOnTheSecondSpotOnly) {
  auto* spray = Obj("HeartRepair/LeftTools/Spray")->GetComponent<HER_SprayTool>();
  sub->GelDirtRemoved();
  ASSERT_TRUE(spray->canMove);
  spray->OnTriggerEnter2D(Obj("HeartRepair/Dirt/spray1"));
  EXPECT_FLOAT_EQ(spray->transform()->localEulerAngles().y, 0);
  // 4.5 s covers the spraying and the way home. The same wait after the second spot leaves canMove
  // false, as no spot remains.
  Run(4.5f);
  ASSERT_TRUE(spray->canMove) << "home and usable again after the first spot";
  spray->OnTriggerEnter2D(Obj("HeartRepair/Dirt/spray2"));
  EXPECT_FLOAT_EQ(spray->transform()->localEulerAngles().y, 180);
  Run(4.5f);
  EXPECT_FALSE(spray->canMove) << "done after the second spot";
  EXPECT_TRUE(Obj("HeartRepair/ElectricShock")->activeSelf());
  EXPECT_FLOAT_EQ(Obj("HeartRepair/LeftTools")->transform()->localPosition().x, -1000);
}

}  // namespace
}  // namespace character_test
