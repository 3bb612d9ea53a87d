/*
 * Checks the countdown, the heart rate, the result screen and the cross and tick marks by running
 * headless frames and reading the components' public fields. The timer feeds the result: a budget
 * run down or a heart rate brought to zero ends the procedure, and the figures shown come from the
 * timer's state. Two tests build a World for each case, so no component carries over from one row
 * to the next. The game-running flag and the store live outside the world, which is why the result
 * tests clear the store themselves.
 */
#include "platform/store/store.h"
#include "platform/tween/tween.h"
#include "procedure_test_support.h"
#include "shell/my_constants.h"

namespace procedure_test {
namespace {

TEST(DisplayTime, ShowsMinutesAndSecondsWithTwoDigitsAndDropsWholeHours) {
  // The minutes are taken within the hour: 7384 s is 2 h 3 min 4 s and shows "03 : 04", while 3600
  // s wraps round to "00 : 00".
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "00 : 00"},    {9, "00 : 09"},    {60, "01 : 00"},    {125, "02 : 05"},
               {3599, "59 : 59"}, {3600, "00 : 00"}, {3725, "02 : 05"}, {7384, "03 : 04"}};
  for (const auto& c : cases) EXPECT_EQ(SurgeryTimer::FormatTime(c.seconds), c.text) << c.seconds;
}

class Clock : public ProcedureTest {};

TEST_F(Clock, ABudgetOf30SecondsTurnsRedOnTheFirstTick) {
  SurgeryTimer& t = Timer(30);
  // The first tick falls between 0.05 s and 0.15 s. A remainder of 30 is not yet a warning; the
  // tick down to 29 raises it.
  Run(0.05f);
  EXPECT_EQ(t.timerText->text, "00 : 30");
  EXPECT_FALSE(t.isWarning);
  Run(0.1f);
  EXPECT_EQ(t.timerText->text, "00 : 29");
  EXPECT_TRUE(t.isWarning);
  EXPECT_EQ(t.timerText->GetColor(), Color::red());
  EXPECT_TRUE(t.IsInvoking("BlinkStart"));
}

TEST_F(Clock, ABudgetOfNSecondsFailsNPlusATenthAfterTheStart) {
  SurgeryTimer& t = Timer(3);
  SurgeryEnd& end = End();
  // With ticks about 0.1, 1.1 and 2.1 s after the start the clock reads zero well before 3.05 s,
  // but the failure comes with the next tick, near 3.1 s.
  Run(3.05f);
  EXPECT_EQ(t.timerText->text, "00 : 00");
  EXPECT_FALSE(end.gameEnd);
  Run(0.1f);
  EXPECT_TRUE(end.gameEnd);
  EXPECT_EQ(end.greetingText->text, "Bad luck, surgeon!");
  EXPECT_FALSE(MyConstants::IS_GAME_RUNNING);
}

TEST_F(Clock, PausingFreezesTheClockAndItRunsOnAfterwards) {
  SurgeryTimer& t = Timer(240);
  Run(1.5f);
  // Ticks near 0.1 and 1.1 s took two seconds off. After the pause one more scaled second passes
  // the tick near 2.1 s, hence 237.
  EXPECT_EQ(t.timer, 238);
  Time::SetTimeScale(0);
  Run(10);
  EXPECT_EQ(t.timer, 238);
  Time::SetTimeScale(1);
  Run(1);
  EXPECT_EQ(t.timer, 237);
}

TEST_F(Clock, TheLastHeartbeatFailsTheProcedureAndLaterWrongToolsChangeNothing) {
  SurgeryTimer& t = Timer(240, 3);
  SurgeryEnd& end = End();
  Frame();
  t.DecreaseHeartRate();
  t.DecreaseHeartRate();
  EXPECT_FALSE(end.gameEnd);
  t.DecreaseHeartRate();
  EXPECT_EQ(t.hrmText->text, "0");
  EXPECT_TRUE(end.gameEnd);
  // A call after the end must leave both the count of mistakes and the heart rate alone, so the
  // rate cannot go below zero.
  t.DecreaseHeartRate();
  EXPECT_EQ(t.mistakes, 3);
  EXPECT_EQ(t.hrm, 0);
  EXPECT_EQ(end.textItems[2]->text, "3");
}

class Result : public ProcedureTest {
 protected:
  // Stored keys outlive a World, so they are wiped on both sides of a test.
  void SetUp() override { Store::DeleteAll(); }
  void TearDown() override { Store::DeleteAll(); }
};

TEST_F(Result, TheTimeUsedIsTheBudgetLessTheTimeLeft) {
  // The text drops a part that is zero: 300 - 175 = 125 gives "2m 5s", 300 - 180 = 120 gives "2m "
  // with its trailing space, and 240 - 195 = 45 gives "45s".
  const struct {
    int budget, left;
    const char* shown;
  } cases[] = {{300, 175, "2m 5s"}, {300, 180, "2m "}, {240, 0, "4m "}, {240, 195, "45s"}};
  for (const auto& c : cases) {
    World world;
    SurgeryTimer* t = world.CreateObject("Clock")->AddComponent<SurgeryTimer>();
    t->totalTime = c.budget;
    SurgeryEnd* end = world.CreateObject("Result")->AddComponent<SurgeryEnd>();
    for (int i = 0; i < 3; ++i) end->textItems.push_back(world.CreateObject("Figure")->AddComponent<Text>());
    world.Frame(1.0 / 60);
    // Set after the first frame, once the components have started, so the chosen remainder is what
    // the result reads.
    t->timer = c.left;
    end->GameplayEnd("s");
    EXPECT_EQ(end->textItems[1]->text, c.shown) << c.budget << " - " << c.left;
  }
}

TEST_F(Result, SuccessUnlocksTheNextLevelOnlyUpwards) {
  // A stored 0 stands for a missing key. Winning level 6 would unlock 7, but 8 is stored already
  // and stays.
  const struct {
    int level, stored, after;
  } cases[] = {{5, 0, 6}, {9, 9, 10}, {6, 8, 8}, {5, 5, 6}};
  for (const auto& c : cases) {
    World world;
    if (c.stored) Store::SetInt("LevelsUnlocked", c.stored);
    else Store::DeleteKey("LevelsUnlocked");
    SurgeryEnd* end = world.CreateObject("Result")->AddComponent<SurgeryEnd>();
    end->levelNumber = c.level;
    world.Frame(1.0 / 60);
    end->GameplayEnd("s");
    EXPECT_EQ(Store::GetInt("LevelsUnlocked"), c.after) << "level " << c.level << ", stored " << c.stored;
    EXPECT_EQ(Store::GetInt("IsFirstTimeSurgery"), 1);
  }
}

TEST_F(Result, TheFirstResultStaysAndALateSuccessUnlocksNothing) {
  Store::SetInt("LevelsUnlocked", 5);
  SurgeryTimer& t = Timer(240, 5);
  SurgeryEnd& end = End(5);
  Run(10);
  t.DecreaseHeartRate();
  end.GameplayEnd("f");
  const std::string used = end.textItems[1]->text;
  Run(1);
  end.GameplayEnd("s");
  end.GameplayEnd("f");
  Run(4);
  EXPECT_EQ(end.greetingText->text, "Bad luck, surgeon!");
  EXPECT_EQ(end.textItems[1]->text, used);
  // Ten ticks fit into the first 10 s. Had the later calls worked the time out again, the extra
  // second would show as "11s".
  EXPECT_EQ(used, "10s");
  for (Text* figure : end.textItems) EXPECT_EQ(figure->GetColor(), Color::red());
  EXPECT_TRUE(end.opStatus->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_FALSE(end.opStatus->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_NEAR(end.popup->transform()->localPosition().y, 0, 1e-3f);
  EXPECT_NEAR(end.textItems[2]->transform()->localScale().x, 1, 1e-3f);
  EXPECT_EQ(Store::GetInt("LevelsUnlocked"), 5);
  EXPECT_FALSE(Store::HasKey("IsFirstTimeSurgery"));
}

class Marks : public ProcedureTest {};

TEST_F(Marks, ATickCutsAFlyingCrossShortAndLeavesItWhereItIs) {
  // The qualifier is needed: inside this fixture plain Marks names the fixture class, not the
  // helper method.
  CrossAndTick& marks = ProcedureTest::Marks();
  Frame();
  marks.EnableCross();
  Run(0.7f);  // the cross is dropping away and fading
  GameObject* cross = marks.cross->gameObject();
  const Vec3 where = cross->transform()->localPosition();
  const float alpha = marks.cross->GetColor().a;
  // The cross must be caught in mid-flight, or the comparisons below would prove nothing.
  ASSERT_LT(where.y, -10);
  ASSERT_LT(alpha, 1);
  marks.EnableTick();
  Run(0.5f);
  EXPECT_EQ(cross->transform()->localPosition(), where);
  EXPECT_EQ(marks.cross->GetColor().a, alpha);
  EXPECT_FALSE(Tween::IsTweening(cross));
  Run(1.5f);
  EXPECT_GT(marks.tick->transform()->localPosition().y, 400);
  EXPECT_LT(marks.tick->GetColor().a, 0.05f);
}

TEST_F(Marks, ATickSwitchedOffShowsAgainWhenAskedFor) {
  CrossAndTick& marks = ProcedureTest::Marks();
  Frame();
  marks.DisableTick();
  EXPECT_FALSE(marks.tick->enabled());
  marks.EnableTick();
  Run(0.3f);
  EXPECT_TRUE(marks.tick->enabled());
  EXPECT_GT(marks.tick->transform()->localScale().x, 1);
}

}  // namespace
}  // namespace procedure_test
