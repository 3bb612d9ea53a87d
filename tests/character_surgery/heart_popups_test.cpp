// The spider hero's heart popup (blockage, capsule, stent) and the bat hero's
// valve popup, played in their shipped open-heart scenes. Tools are put on
// their targets by moving them there, so the physics contacts decide, as they
// do under a finger.
#include <gtest/gtest.h>

#include "character_surgery/angioplasty/ang_capsule.h"
#include "character_surgery/angioplasty/ang_rod.h"
#include "character_surgery/heart_blockage/hb_artery.h"
#include "character_surgery/heart_blockage/hb_dropper.h"
#include "character_surgery/heart_blockage/hb_laser.h"
#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/heart_blockage/hb_vacumm.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/valve_replacement/valve_dropper.h"
#include "character_surgery/valve_replacement/valve_spray_clip_scissor.h"
#include "character_surgery/valve_replacement/valve_stitch.h"
#include "character_surgery/valve_replacement/valve_tools.h"
#include "character_surgery/valve_replacement/valve_touch_tools.h"
#include "character_surgery/valve_replacement/valve_tweezer_patti.h"
#include "open_heart_test_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace character_test {
namespace {

constexpr float kUnitsPerPixel = 0.01f;  // the canvas: 100 px to a world unit
const PointerEventData kNoEvent{};

// Opens one of the two popups through the popup manager, then drives its tools by calling their
// handlers or moving them. Waiting times are chosen around the moments at which the popup's own
// delays run out, so a changed delay shows up as a failed check.
class HeartPopups : public OpenHeartScene {
 protected:
  void OpenAngina() {
    Load("HeartSurgery_Spider", 1);
    HS_PopupManager::instance->OpenPopup();
    Run(2.8f);
    ASSERT_TRUE(Obj("HeartAngina")->activeSelf());
  }
  void OpenValve() {
    Load("HeartSurgery_Bat", 2);
    HS_PopupManager::instance->OpenPopup();
    Run(1.1f);
    ASSERT_TRUE(Obj("HeartAorta")->activeSelf());
  }
  GameObject* Piece(const std::string& name) { return Obj("HeartAngina/CloseUps/CloseUp0/Pieces/" + name); }
  GameObject* Tray(int slot, const std::string& tool) { return Obj("HeartAngina/Tray/Slot" + std::to_string(slot) + "/" + tool); }
  HB_Manager& Blockage() { return *Obj("HeartAngina")->GetComponent<HB_Manager>(); }
  // The next tool of the blockage tray, slid into its slot.
  void OfferNext(int toolNo) {
    // EnableTool offers the tool that tool_no names, so a test can jump to a tool without playing
    // the ones before it.
    Blockage().tool_no = toolNo;
    Blockage().EnableTool();
    Run(1);
  }
  // Puts the tool so that the point `offset` pixels from its middle lies on the target.
  static void Touch(GameObject* tool, GameObject* target, Vec3 offset = {}) {
    // The offset is scaled from canvas pixels to world units and taken off: a nozzle at {-100,
    // 250} puts the tool 1 unit right of and 2.5 below the target. It is not turned with the tool,
    // so it fits a tool at its resting angle.
    tool->transform()->SetPosition(target->transform()->position() - offset * kUnitsPerPixel);
  }
  static void Away(GameObject* tool) { tool->transform()->SetPosition(tool->transform()->position() + Vec3{0, -6, 0}); }
  static bool Shown(GameObject* o) { return o->GetComponent<Image>()->enabled(); }
};

TEST_F(HeartPopups, TheTrayOffersOnlyTheToolWhoseTurnItIsStartingAfterTheArteryIsTapped) {
  OpenAngina();
  GameObject* vacuum = Tray(0, "Vacuum");
  // The handler is called straight, so the refusal has to come from the tool itself; the hand
  // picture stays off as the sign that no drag began.
  vacuum->GetComponent<HB_Vacumm>()->BeginDrag();
  EXPECT_FALSE(Obj("HeartAngina/Tray/Slot0/Vacuum/Hand")->activeSelf()) << "a waiting tool cannot be picked up";

  // Both taps fall in the same frame, before the vacuum has had time to move. If the second one
  // offered another tool, one of the waiting four would lose its Untagged tag.
  Obj("HeartAngina/View/Arteries")->GetComponent<HB_Artery>()->TapArtery(0);
  Obj("HeartAngina/View/Arteries")->GetComponent<HB_Artery>()->TapArtery(0);
  Run(1.5f);
  EXPECT_NEAR(Obj("HeartAngina/CloseUps/CloseUp0")->transform()->localPosition().y, 0, 1);
  EXPECT_NEAR(vacuum->transform()->localPosition().x, 0, 1) << "slid into its slot";
  EXPECT_TRUE(vacuum->CompareTag("MoveToolTag"));
  for (const char* waiting : {"Slot1/Laser", "Slot2/Dropper", "Slot3/Capsule", "Slot4/Rod"})
    EXPECT_TRUE(Obj(std::string("HeartAngina/Tray/") + waiting)->CompareTag("Untagged")) << waiting << " (a second tap offers nothing)";
}

TEST_F(HeartPopups, AToolTakenTheMomentItIsOfferedStaysInTheHand) {
  OpenAngina();
  // Not OfferNext, whose one-second wait would let the slide finish: here the drag begins in the
  // same frame as the offer, before the slide has moved the tool home.
  Blockage().tool_no = 1;
  Blockage().EnableTool();
  GameObject* laser = Tray(1, "Laser");
  laser->GetComponent<HB_Laser>()->BeginDrag();
  laser->transform()->SetPosition({-2, 0, 0});
  Run(1);
  EXPECT_NEAR(laser->transform()->position().x, -2, 0.01f) << "not pulled back into its slot";
  EXPECT_FALSE(laser->GetComponent<TweenScale>()->enabled()) << "not pulsing in the hand";
  EXPECT_EQ(Blockage().tool_no, 2);
}

TEST_F(HeartPopups, TheVacuumNeedsThreeSecondsOnAPieceAndFiveUnbrokenOnesAfterTheContactBroke) {
  OpenAngina();
  OfferNext(0);
  GameObject* vacuum = Tray(0, "Vacuum");
  auto* sucker = vacuum->GetComponent<HB_Vacumm>();
  const Vec3 nozzle{-100, 250, 0};
  GameObject* fat0 = Piece("Fat0");
  GameObject* fat1 = Piece("Fat1");

  Touch(vacuum, fat0, nozzle);
  Run(2);
  Away(vacuum);
  Run(0.2f);
  EXPECT_EQ(sucker->collision_no, 0);
  // Breaking the contact throws away the two seconds already spent and raises the demand to five.
  EXPECT_FLOAT_EQ(sucker->timer, 5);

  Touch(vacuum, fat0, nozzle);
  Run(4.7f);
  EXPECT_EQ(sucker->collision_no, 0) << "4.7 s of the five";
  // 4.7 + 0.5 = 5.2 s of unbroken contact, just past the five.
  Run(0.5f);
  EXPECT_EQ(sucker->collision_no, 1);
  EXPECT_EQ(fat0->parent(), vacuum) << "the piece went into the nozzle";

  // The next piece asks for three seconds again, not five.
  Run(1.2f);
  Touch(vacuum, fat1, nozzle);
  // 3.2 s lies between the two demands: it is enough for three seconds and would fail if five
  // still applied.
  Run(3.2f);
  EXPECT_EQ(sucker->collision_no, 2);
}

TEST_F(HeartPopups, TheLaserBurnsAPieceAfterThreeSecondsSpreadOverSeveralTouches) {
  OpenAngina();
  OfferNext(1);
  GameObject* laser = Tray(1, "Laser");
  auto* burner = laser->GetComponent<HB_Laser>();
  const Vec3 beam{0, 300, 0};
  // Unlike the vacuum, the laser keeps what it has burnt when the contact breaks: 1.2 + 1.0 = 2.2
  // s here, and the last second brings it to 3.2 s, past the three.
  for (float touch : {1.2f, 1.0f}) {
    Touch(laser, Piece("Plaque0"), beam);
    Run(touch);
    Away(laser);
    Run(0.3f);
  }
  EXPECT_EQ(burner->collision_no, 0) << "2.2 s burnt";
  Touch(laser, Piece("Plaque0"), beam);
  Run(1);
  EXPECT_EQ(burner->collision_no, 1);
  // With its collider off the burnt piece can make no further contact.
  EXPECT_FALSE(Piece("Plaque0")->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(HeartPopups, AToolLetGoOffItsTargetFliesBackIntoItsSlotAndCanBeTakenAgain) {
  OpenAngina();
  OfferNext(1);
  GameObject* laser = Tray(1, "Laser");
  auto* burner = laser->GetComponent<HB_Laser>();
  burner->BeginDrag();
  Run(0.3f);
  EXPECT_TRUE(Obj("HeartAngina/Tray/Slot1/Laser/Hand")->activeSelf());
  EXPECT_NEAR(laser->transform()->localEulerAngles().z, 90, 1) << "held, it points at the close-up";
  laser->transform()->SetPosition({-3, -3, 0});
  burner->EndDrag();
  Run(0.35f);
  EXPECT_NEAR(laser->transform()->localPosition().x, 0, 1);
  EXPECT_NEAR(laser->transform()->localPosition().y, 0, 1);
  EXPECT_NEAR(laser->transform()->localEulerAngles().z, 0, 1);
  EXPECT_TRUE(Shown(laser));
  EXPECT_FALSE(Obj("HeartAngina/Tray/Slot1/Laser/Hand")->activeSelf());
  EXPECT_TRUE(laser->CompareTag("MoveToolTag"));
}

TEST_F(HeartPopups, TheDropperIsSqueezedOnceOnEachOfTwoPlacesThenTheCloseUpLeavesAndTheNextStepComes) {
  struct Case {
    bool closesPopup;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    OpenAngina();
    auto* artery = Obj("HeartAngina/View/Arteries")->GetComponent<HB_Artery>();
    // Set before the tap, as the flag decides what follows once the dropper is done: the next tool
    // or the end of the popup.
    artery->closesPopup = c.closesPopup;
    artery->TapArtery(0);
    Run(1.2f);  // the vacuum is in its slot
    OfferNext(2);
    GameObject* dropper = Tray(2, "Dropper");
    auto* drops = dropper->GetComponent<HB_Dropper>();
    // With no place under it the squeeze is refused, so the drop keeps a scale of 0.
    drops->DropperPress();
    Run(0.5f);
    EXPECT_FLOAT_EQ(drops->drop->transform()->localScale().x, 0) << "no drop before it sits on a place";

    GameObject* sores[] = {Piece("Sore0"), Piece("Sore1")};
    for (GameObject* sore : sores) {
      const std::string place = sore->name();
      Touch(dropper, sore, {-54, -74, 0});
      Run(0.3f);
      // The contact makes the sore the dropper's parent. The squeezes below depend on that, so the
      // test stops here if it did not happen.
      ASSERT_EQ(dropper->parent(), sore) << place;
      drops->DropperPress();
      drops->DropperUnpress();
      drops->DropperPress();  // a second squeeze on the same place does nothing
      Run(0.65f);
      EXPECT_EQ(dropper->parent()->name(), "Slot2") << "back towards its slot after " << place;
      if (place == "Sore0") {
        // This wait belongs to the first place only; after the second the same 0.4 s is waited
        // below, where the close-up is checked.
        Run(0.4f);
        EXPECT_TRUE(dropper->CompareTag("MoveToolTag")) << "usable for the second place";
      }
    }
    EXPECT_EQ(drops->collision_no, 2);
    GameObject* closeUp = Obj("HeartAngina/CloseUps/CloseUp0");
    Run(0.4f);
    EXPECT_NEAR(closeUp->transform()->localPosition().y, 0, 1) << "still there 0.4 s after the return began";
    Run(0.6f);
    EXPECT_NEAR(closeUp->transform()->localPosition().y, 1000, 1) << "slid off upwards";
    Run(1.5f);
    if (c.closesPopup) {
      EXPECT_FALSE(Obj("HeartAngina")->activeSelf()) << "the popup manager closed it";
    } else {
      EXPECT_TRUE(Obj("HeartAngina")->activeSelf());
      EXPECT_TRUE(Tray(3, "Capsule")->CompareTag("MoveToolTag")) << "the capsule is next";
    }
  }
}

TEST_F(HeartPopups, EachPumpPressWidensTheStentAndSqueezesTheFatUntilThePressAfterTheFullOneEndsThePumping) {
  // The deposits start at 0.7, at 0.65 or already flat, and each must end at exactly 0, so the
  // squeezing may not carry a height below zero.
  struct Case {
    float fat;       // the deposits' height at the start
    int widenings;   // presses that widen the stent from 0.3
  } cases[] = {{0.7f, 7}, {0.65f, 7}, {0, 7}};
  for (const Case& c : cases) {
    OpenAngina();
    auto* rod = Tray(4, "Rod")->GetComponent<ANG_rod>();
    for (GameObject* fat : {rod->charbi1, rod->charbi2}) fat->transform()->SetLocalScale({1, c.fat, 1});
    float last = rod->jaali->transform()->localScale().x;
    for (int press = 1; press <= c.widenings; ++press) {
      rod->StrechGandagi();
      const float now = rod->jaali->transform()->localScale().x;
      EXPECT_GT(now, last) << "press " << press;
      last = now;
    }
    // From 0.3 to at least 1 in seven presses, an average of at least 0.1 a press.
    EXPECT_GE(last, 1.0f);
    EXPECT_FLOAT_EQ(rod->baloon->transform()->localScale().x, last) << "the balloon grows with the stent";
    for (GameObject* fat : {rod->charbi1, rod->charbi2}) EXPECT_FLOAT_EQ(fat->transform()->localScale().y, 0) << "from " << c.fat;
    EXPECT_TRUE(rod->pumpCover->GetComponent<Button>()->interactable);

    rod->StrechGandagi();  // the stent is full: this press only ends the pumping
    EXPECT_FLOAT_EQ(rod->jaali->transform()->localScale().x, last);
    EXPECT_FALSE(rod->pumpCover->GetComponent<Button>()->interactable);
    // From here times add up from the last press: at 1.1 s the pump is gone, at 2.2 s the balloon
    // has shrunk, at 3.1 s the popup is open and at 3.3 s closed. The closing is due at 2.5 + 0.7
    // = 3.2 s, between the last two.
    Run(1.1f);
    EXPECT_FLOAT_EQ(rod->pumpObj->transform()->localScale().x, 0) << "the pump has gone";
    Run(1.1f);
    EXPECT_NEAR(rod->baloon->transform()->localScale().x, 0.29f, 0.01f) << "the balloon shrank inside the stent";
    Run(0.9f);
    EXPECT_TRUE(Obj("HeartAngina")->activeSelf()) << "3.1 s";
    Run(0.2f);
    EXPECT_FALSE(Obj("HeartAngina")->activeSelf()) << "3.3 s: closed 0.7 s into the fade that began 2.5 s after the last press";
    Run(1.1f);
    EXPECT_TRUE(Due(5)) << "the operation goes on with the forceps";
  }
}

TEST_F(HeartPopups, TheSwallowedCapsuleRunsTheClockForTenSecondsAndThenShowsTheReportForFive) {
  OpenAngina();
  OfferNext(3);
  GameObject* capsule = Tray(3, "Capsule");
  auto* clock = Obj("HeartAngina/Clock")->GetComponent<TweenPosition>();
  auto* hand = Obj("HeartAngina/Clock/Hand")->GetComponent<TweenRotation>();
  auto* report = Obj("HeartAngina/Report")->GetComponent<TweenScale>();
  // Times count from this touch. Waits end shortly before and shortly after a change, which pins
  // the steps of the sequence to a few tenths of a second.
  Touch(capsule, Obj("HeartAngina/View/CapsuleCollider"));
  Run(0.1f);
  EXPECT_EQ(capsule->parent()->name(), "CapsuleCollider");
  Run(0.3f);
  EXPECT_FALSE(clock->enabled());
  Run(0.2f);
  EXPECT_TRUE(clock->enabled()) << "0.6 s: the clock slides in";
  EXPECT_FALSE(hand->enabled());
  Run(0.5f);
  EXPECT_TRUE(hand->enabled()) << "1.1 s: the hand turns";
  Run(9.8f);
  EXPECT_TRUE(clock->isOpen()) << "10.9 s";
  Run(0.3f);
  EXPECT_FALSE(clock->isOpen()) << "11.2 s: the clock leaves";
  EXPECT_FALSE(report->isOpen());
  Run(0.5f);
  EXPECT_TRUE(report->isOpen()) << "11.7 s: the report grows in";
  Run(4.8f);
  EXPECT_TRUE(report->isOpen()) << "16.5 s";
  Run(0.2f);
  EXPECT_FALSE(report->isOpen()) << "16.7 s: it shrinks away";
  EXPECT_TRUE(Tray(4, "Rod")->CompareTag("Untagged"));
  // 17.15 s in all: the rod was still Untagged at 16.7 s, so it is not offered before the report
  // has begun to shrink.
  Run(0.45f);
  EXPECT_TRUE(Tray(4, "Rod")->CompareTag("MoveToolTag")) << "the rod follows the report";
  EXPECT_FLOAT_EQ(capsule->transform()->localScale().x, 0) << "the capsule stays swallowed";
}

// --- the valve ---------------------------------------------------------------------------

TEST_F(HeartPopups, FiveDifferentStitchesEnableTheDropperAndASewnPointDoesNotCountAgain) {
  OpenValve();
  auto& valve = *Obj("HeartAorta")->GetComponent<VALVE_Tools>();
  // Goes straight to the needle. In this popup the tag Move marks a usable tool, and Untagged one
  // that is waiting or done.
  valve.EnableTool(5);
  Run(0.6f);
  GameObject* needle = Obj("HeartAorta/RightTools/Slot1/NeedleHolder/needle");
  auto* sewing = needle->GetComponent<VALVE_Stitch>();
  // Five touches but four different points: stitch1 comes twice, so counting touches instead of
  // points would give 5 and offer the dropper too early.
  for (const char* point : {"stitch1", "stitch1", "stitch2", "stitch3", "stitch4"}) {
    Touch(needle, Obj(std::string("HeartAorta/Site/") + point));
    Run(1);
  }
  EXPECT_EQ(sewing->sewCount, 4) << "stitch1 counted once";
  EXPECT_TRUE(needle->CompareTag("Move"));
  EXPECT_TRUE(valve.tools[6]->CompareTag("Untagged"));
  Touch(needle, Obj("HeartAorta/Site/stitch5"));
  Run(1.6f);
  EXPECT_EQ(sewing->sewCount, 5);
  EXPECT_TRUE(valve.tools[6]->CompareTag("Move")) << "the dropper is next";
  EXPECT_FALSE(Shown(needle)) << "the needle is back out of sight";
}

TEST_F(HeartPopups, TweezersLetGoWhileCarryingTheValveWaitBesideItAndThenTakeItToTheSideTray) {
  OpenValve();
  auto& valve = *Obj("HeartAorta")->GetComponent<VALVE_Tools>();
  valve.EnableTool(3);
  Run(0.6f);
  GameObject* tweezers = Obj("HeartAorta/LeftTools/Slot3/bottomTweezer");
  auto* tool = tweezers->GetComponent<VALVE_Tweezer>();
  tool->OnBeginDrag(kNoEvent);
  // The contact changes the tag to Respawn, which marks tweezers that hold the valve.
  Touch(tweezers, Obj("HeartAorta/Site/damagedValve/tweezerCollider"));
  Run(0.2f);
  EXPECT_TRUE(tweezers->CompareTag("Respawn"));
  EXPECT_FALSE(Shown(Obj("HeartAorta/Site/damagedValve"))) << "the cut valve is in the tweezers";
  // Letting go while holding the valve must not send the tool to its slot: it rests at {500, 400}
  // and keeps its tag.
  tool->OnEndDrag(kNoEvent);
  Run(0.4f);
  EXPECT_NEAR(tweezers->transform()->localPosition().x, 500, 1);
  EXPECT_NEAR(tweezers->transform()->localPosition().y, 400, 1);
  EXPECT_TRUE(tweezers->CompareTag("Respawn")) << "still holding it";

  // No new drag is started: reaching the tray is enough to hand the valve over.
  Touch(tweezers, Obj("HeartAorta/sideTray"));
  Run(0.2f);
  EXPECT_TRUE(tweezers->CompareTag("Untagged"));
  EXPECT_EQ(tweezers->parent()->name(), "sideTray");
  Run(0.9f);
  EXPECT_TRUE(valve.tools[4]->CompareTag("Move")) << "the new valve is next";
}

TEST_F(HeartPopups, TheDropperOnlySqueezedOnTheValveClosesThePopupAfterItsDropAndItsWayHome) {
  OpenValve();
  auto& valve = *Obj("HeartAorta")->GetComponent<VALVE_Tools>();
  valve.EnableTool(6);
  Run(0.6f);
  GameObject* dropper = Obj("HeartAorta/RightTools/Slot2/dropper");
  auto* drops = dropper->GetComponent<VALVE_Dropper>();
  // Refused while the dropper is not on the valve; isReady turns true after the contact below.
  drops->PointerDown(drops->dropImage);
  EXPECT_FALSE(drops->isPressed) << "still in the hand";
  Touch(dropper, Obj("HeartAorta/Site/damagedValve"));
  Run(0.3f);
  ASSERT_TRUE(drops->isReady);
  // The second press comes in the same frame as the first and must not upset the single drop and
  // return.
  drops->PointerDown(drops->dropImage);
  drops->PointerDown(drops->dropImage);
  Run(1.5f);
  EXPECT_EQ(dropper->parent()->name(), "Slot2") << "home 1.3 s after the squeeze";
  // The popup manager then waits 1 s and 2 s, and switches the popup off 0.7 s into the fade.
  Run(3.65f);
  // 1.5 + 3.65 = 5.15 s after the squeeze; with the next check at 5.35 s the switch-off is held to
  // a gap of 0.2 s.
  EXPECT_TRUE(Obj("HeartAorta")->activeSelf()) << "5.15 s";
  Run(0.2f);
  EXPECT_FALSE(Obj("HeartAorta")->activeSelf()) << "5.35 s";
}

TEST_F(HeartPopups, AValveToolTakenBeforeItsPulseStartsDoesNotPulseInTheHandAndStillCountsOnTheValve) {
  OpenValve();
  Run(1.6f);  // the columns are in and the spray is usable; its pulse is due at 2.0 s
  GameObject* spray = Obj("HeartAorta/LeftTools/Slot0/bottomSpray");
  ASSERT_TRUE(spray->CompareTag("Move"));
  spray->GetComponent<VALVE_Spray>()->OnBeginDrag(kNoEvent);
  // 1.6 + 0.6 = 2.2 s is past the moment the pulse was due, so one still waiting to start would be
  // running by now.
  Run(0.6f);
  EXPECT_FALSE(Tween::IsTweening(spray)) << "no pulse while carried";
  // The drag must cancel the pulse and nothing else: the contact still has to make the valve the
  // tool's parent.
  Touch(spray, Obj("HeartAorta/Site/damagedValve"));
  Run(0.1f);
  EXPECT_TRUE(spray->CompareTag("Untagged"));
  EXPECT_EQ(spray->parent()->name(), "damagedValve");
}

TEST_F(HeartPopups, ALoosePieceHeldShowsItsOtherPictureAndLetGoSlidesHomeAndSwapsBack) {
  OpenValve();
  // Built by hand, apart from the scene's own tools: the piece shows its picture, and its child
  // holds the other one, switched off.
  GameObject* piece = world_.CreateObject("Piece", Obj("HeartAorta")->transform(), &RectTransform::StaticType());
  piece->AddComponent<Image>();
  GameObject* held = world_.CreateObject("Held", piece->transform(), &RectTransform::StaticType());
  held->AddComponent<Image>()->SetEnabled(false);
  auto* touch = piece->AddComponent<VALVE_TouchTools2>();
  Frame();

  // The piece has no Move tag yet, so this drag is ignored; the same call after tagging swaps the
  // pictures.
  touch->BeginDrag();
  EXPECT_TRUE(Shown(piece)) << "an inert piece does not answer";
  piece->SetTag("Move");
  touch->BeginDrag();
  EXPECT_FALSE(Shown(piece));
  EXPECT_TRUE(Shown(held));
  piece->transform()->SetLocalPosition({300, 200, 0});
  touch->EndDrag();
  Run(0.2f);
  EXPECT_TRUE(Shown(held)) << "0.2 s";
  // The pictures swap back between 0.2 and 0.3 s after the release, by which time the piece is
  // home at x 0.
  Run(0.1f);
  EXPECT_TRUE(Shown(piece)) << "0.3 s";
  EXPECT_FALSE(Shown(held));
  EXPECT_NEAR(piece->transform()->localPosition().x, 0, 1);
}

}  // namespace
}  // namespace character_test
