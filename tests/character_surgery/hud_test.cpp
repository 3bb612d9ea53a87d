/*
 * Checks the in-level HUD and the hint bubble on their prefabs alone, without a level. Tests set
 * public fields, call the components directly, then advance simulated time and read fill amounts,
 * texts and scales back. The HUD parts are reached through their static instances, while a bubble
 * is made afresh for each test. Many expectations come in pairs, one just before and one just
 * after the moment at which something should change.
 */
#include <string>

#include "character_surgery/hud/hand_tray.h"
#include "character_surgery/hud/superhero_popup.h"
#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/hud/tool_hint_text.h"
#include "character_surgery/hud/top_bar.h"
#include "character_surgery/hud/xp.h"
#include "character_test_support.h"
#include "platform/animation/animation.h"
#include "platform/physics/box_collider2d.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/my_constants.h"

namespace character_test {
namespace {

// The HUD and the popup as a character level holds them.
class Hud : public CharacterTest {
 protected:
  // Stops short of the first frame, so that a test can set its time budget or the store before the
  // bar and the counter start.
  void SetUp() override {
    hud = Prefab("CharacterHud");
    popupObject = Prefab("SuperheroPopup");
    ASSERT_TRUE(hud && popupObject);
    top = TopBar::instance;
    bar = ToolBar::instance;
    popup = Superhero_Popup::instance;
    ASSERT_TRUE(top && bar && popup && XP::instance);
  }
  std::string Message() const { return popup->popupText->text; }
  Image* TimeFill() const { return top->timeBar; }

  GameObject *hud = nullptr, *popupObject = nullptr;
  TopBar* top = nullptr;
  ToolBar* bar = nullptr;
  Superhero_Popup* popup = nullptr;
};

// With a budget of 3, each tick takes a third of the bar. The loop ends at about 3.08 s, just
// short of the tick that opens the popup, and two more frames carry the clock over 3.1 s.
TEST_F(Hud, TheTimeBarEmptiesInItsBudgetAndTheTimeOutPopupComesOneTickLater) {
  top->totalTime = 3;
  Frame();  // the scene's first frame: the bar starts
  const float start = Time::time();
  while (Time::time() < start + 3.1f - 0.02f) Frame();
  EXPECT_NEAR(TimeFill()->fillAmount, 0, 1e-5f) << "empty after three ticks";
  EXPECT_FALSE(popup->popupShown);
  Frame();
  Frame();
  EXPECT_TRUE(popup->popupShown) << "3.1 s after the start";
  EXPECT_EQ(Message(), "OUT OF TIME!\n\nTry Again");
  EXPECT_EQ(popup->sceneChange, "SelectionScreen");
  EXPECT_FALSE(top->runTimer);
  Run(3);
  EXPECT_EQ(top->timer, 0) << "the bar has stopped for good";
  EXPECT_NEAR(TimeFill()->fillAmount, 0, 1e-5f);
}

TEST_F(Hud, ACompletedLevelNeverTimesOutAndPausingStopsTheBar) {
  top->totalTime = 4;
  Run(0.6f);
  const float afterOneTick = TimeFill()->fillAmount;
  EXPECT_NEAR(afterOneTick, 0.75f, 1e-5f);
  Time::SetTimeScale(0);
  Run(3);
  EXPECT_EQ(TimeFill()->fillAmount, afterOneTick) << "paused, the bar holds";
  Time::SetTimeScale(1);
  top->runTimer = false;  // the level is won
  // Longer than the whole budget of 4, so a bar still running would have emptied and opened the
  // popup.
  Run(6);
  EXPECT_EQ(TimeFill()->fillAmount, afterOneTick);
  EXPECT_FALSE(popup->popupShown);
}

// Text and target scene are settled separately: while the popup is up, a time-out leaves the
// message alone but still replaces "Level" in sceneChange.
TEST_F(Hud, TheFirstMessageWinsButALaterTimeOutStillSendsTheButtonToTheLevelScreen) {
  top->totalTime = 1;
  popup->sceneChange = "Level";
  Frame();
  popup->ShowPopup("WELL DONE!\n\nOperation Successful");
  Run(0.6f);
  EXPECT_NEAR(popup->BG->GetColor().a, 0.7f, 1e-3f);
  EXPECT_NEAR(popup->popup->transform()->localScale().x, 1, 1e-3f);
  Run(1.6f);  // the bar runs out behind the popup
  EXPECT_EQ(Message(), "WELL DONE!\n\nOperation Successful");
  EXPECT_EQ(popup->sceneChange, "SelectionScreen");

  popup->Cancel();
  popup->Cancel();  // a second press while the panel closes
  Run(1.1f);
  EXPECT_TRUE(loads().empty()) << "the panel closes, then the fade covers";
  Run(0.3f);
  ASSERT_EQ(loads().size(), 1u);
  EXPECT_EQ(loads()[0], "SelectionScreen");
}

// Each contact fills one share of the bar in 1 % steps, 20 a second; a share
// under 1 % jumps at once.
TEST_F(Hud, TheProgressBarFillsOneShareAContact) {
  // A share lasts its number of 1 % steps divided by 20: 1/3 is 33 steps or 1.65 s, 1/4 is 25
  // steps or 1.25 s. 1/150 is under 1 %, so its time is 0.
  struct Case {
    int contacts;
    float secondsPerContact;
  };
  Frame();
  for (const Case c : {Case{3, 1.65f}, Case{4, 1.25f}, Case{150, 0}}) {
    SCOPED_TRACE(c.contacts);
    bar->bar->fillAmount = 0;
    bar->StartBar(c.contacts);
    const int fills = c.contacts == 150 ? 1 : c.contacts;
    for (int k = 1; k <= fills; ++k) {
      bar->FillBar(k);
      const float target = static_cast<float>(k) / static_cast<float>(c.contacts);
      if (c.secondsPerContact > 0) {
        Run(c.secondsPerContact - 0.1f);
        EXPECT_LT(bar->bar->fillAmount, target - 0.005f) << "still filling at contact " << k;
      }
      Run(0.15f);
      EXPECT_NEAR(bar->bar->fillAmount, target, 0.011f) << "contact " << k;
      // The arrow travels from -250 at empty to 250 at full; a target of 0.25 puts it at -125.
      EXPECT_NEAR(bar->arrow->transform()->localPosition().y, -250 + 500 * target, 0.5f);
    }
    if (c.contacts != 150) {
      // Three shares of 33 whole steps add up to only 0.99, so exact equality needs the top-up.
      EXPECT_EQ(bar->bar->fillAmount, 1.0f) << "topped up to exactly full";
    }
  }
}

TEST_F(Hud, ResetBarEmptiesTheBarAndHandsItBackToTheCode) {
  Frame();
  bar->StartBar(1);
  bar->FillBar(1);
  Run(5.2f);
  EXPECT_EQ(bar->bar->fillAmount, 1.0f);
  bar->ResetBar();
  Run(0.8f);
  EXPECT_EQ(bar->bar->fillAmount, 0.0f);
  EXPECT_NEAR(bar->arrow->transform()->localPosition().y, -250, 0.5f);
  // The animator has to be off again after the reset; the half fill below, 50 steps or 2.5 s,
  // shows that values written by the code then stay on the bar.
  EXPECT_FALSE(bar->barAnim->enabled());
  bar->StartBar(2);
  bar->FillBar(1);
  Run(2.6f);
  EXPECT_NEAR(bar->bar->fillAmount, 0.5f, 1e-4f) << "the next tool's fill is the code's again";
}

// A tool of two contacts: its last fill lasts 2.5 s, but the level resets the
// bar 1.3 s after the last contact (0.5 s to the next tool, 0.8 s more).
TEST_F(Hud, AResetDuringTheLastFillLeavesTheBarEmptyForTheNextTool) {
  Frame();
  bar->StartBar(2);
  bar->bar->fillAmount = 0.5f;
  bar->FillBar(2);
  Run(1.3f);
  // The second fill is only 26 of its 50 steps in. The reset has to end it, or the remaining steps
  // would go on filling the next tool's bar during the 2 s below.
  bar->ResetBar();
  bar->StartBar(4);
  Run(2);
  EXPECT_EQ(bar->bar->fillAmount, 0.0f);
  EXPECT_NEAR(bar->arrow->transform()->localPosition().y, -250, 0.5f);
}

// The stored total goes in before the first frame, which shows it. IncreaseXP updates store and
// text at once, while the pulse peaks near 0.18 s and is over by 0.48 s.
TEST_F(Hud, TheExperienceCounterShowsTheStoreAndPulsesAsItRises) {
  Store::SetInt(MyConstants::XP, 100);
  Frame();
  Text* points = XP::instance->XPtext;
  EXPECT_EQ(points->text, "100");
  XP::instance->IncreaseXP();
  EXPECT_EQ(Store::GetInt(MyConstants::XP), 110);
  EXPECT_EQ(points->text, "110");
  Run(0.18f);
  EXPECT_NEAR(points->transform()->localScale().x, 2, 0.05f);
  Run(0.3f);
  EXPECT_NEAR(points->transform()->localScale().x, 1, 1e-3f);
}

// The hint bubble of one tool.
class Bubble : public CharacterTest {
 protected:
  // The hint must be in the Text child before the first frame: that frame blanks the text on show,
  // and the same words are typed back later.
  Tool_HintText* Make(const std::string& hint) {
    GameObject* o = Prefab("HintBubble");
    o->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text = hint;
    return o->GetComponent<Tool_HintText>();
  }
};

// The length is the ceiling of time times speed, less one and not below 0. At 2 characters a
// second, 1.25 s gives 2.5, rounded up to 3, so 2 characters.
TEST_F(Bubble, TypedLengthIsTheCeilingLessOne) {
  struct Case {
    float elapsed, expected;
  };
  for (const Case c : {Case{0, 0}, Case{0.5f, 0}, Case{1.25f, 2}, Case{1.5f, 2}, Case{2.0f, 3}})
    EXPECT_EQ(Tool_HintText::TypedLength(c.elapsed, 2), c.expected) << c.elapsed;
}

TEST_F(Bubble, ItTypesSixteenCharactersASecondThenClosesAndHandsTheToolBoxBack) {
  Tool_HintText* b = Make("Drag the tweezers to a splinter!");  // 32 characters
  Frame();
  EXPECT_EQ(b->txtString->text, "");
  EXPECT_EQ(b->bg->GetColor().a, 0);
  b->ShowText();
  Run(1.0f);
  // The formula gives 15 after 1 s at this speed; the bounds allow one character either way.
  const size_t typed = b->txtString->text.size();
  EXPECT_GE(typed, 14u);
  EXPECT_LE(typed, 16u);
  EXPECT_NEAR(b->bg->GetColor().a, 1, 1e-3f);
  Run(1.1f);
  EXPECT_EQ(b->txtString->text, "Drag the tweezers to a splinter!");
  EXPECT_FALSE(b->textAnimBool);
  EXPECT_TRUE(b->gameObject()->activeSelf()) << "it waits 0.8 s, then closes";
  Run(1.3f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(Bubble, AnEmptyHintClosesInsteadOfTypingForEver) {
  Tool_HintText* b = Make("");
  Frame();
  b->ShowText();
  Run(1.5f);
  EXPECT_FALSE(b->textAnimBool);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(Hud, TheHandTraySlidesInEmptyAndParksAgain) {
  GameObject* holder = MakeUi("TrayHolder");
  GameObject* tray = Prefab("HandTray", holder);
  Frame();
  // Switched on by hand, so that the check after TrayIn shows this child being hidden again.
  tray->transform()->GetChild(0)->gameObject()->SetActive(true);
  HandTray::instance->TrayIn();
  Run(0.6f);
  EXPECT_LT(Vec3::Distance(tray->transform()->localPosition(), {0, 0, 0}), 0.01f);
  EXPECT_TRUE(tray->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(tray->transform()->GetChild(0)->gameObject()->activeSelf());
  HandTray::instance->TrayOut();
  Run(0.6f);
  EXPECT_LT(Vec3::Distance(tray->transform()->localPosition(), {500, 0, 0}), 0.01f);
}

}  // namespace
}  // namespace character_test
