// The open-heart levels on their shipped scenes: the director's experience and
// win rules, the popup each patient opens, and the tools whose order or
// hand-over matters. The whole operation is played by the level's play scripts.
#include <string>

#include "character_surgery/hud/xp.h"
#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_heart_machine.h"
#include "character_surgery/open_heart/hs_jhilri.h"
#include "character_surgery/open_heart/hs_line_tool.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/open_heart/hs_sew.h"
#include "character_surgery/open_heart/hs_skeleton.h"
#include "character_surgery/open_heart/hs_strecher.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "open_heart_test_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/advertisement_wrapper.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"

namespace character_test {
namespace {

constexpr const char* kSuper = "HeartSurgery_Super";
constexpr const char* kTargets = "Game/Patient/Targets/";

// Adds the forceps' moves to the shared scene helpers. They call the drag, contact and tap
// handlers directly, so no pointer travel is needed.
class OpenHeart : public OpenHeartScene {
 protected:
  int Points() const { return MyUtils::GetInt(MyConstants::XP); }
  // The forceps as the finger leaves them on a target: picked up, docked.
  void DockForceps(const std::string& target) {
    auto* forceps = Tool(5)->GetComponent<HS_Jhilri>();
    ASSERT_TRUE(forceps->canBegin) << "re-armed before " << target;
    forceps->BeginDrag();
    forceps->OnTriggerEnter2D(Obj(std::string(kTargets) + target));
    // Once docked, the tool's tag is "Untagged", so Due(5) is false while the forceps sit on a
    // target.
    Run(0.2f);
    ASSERT_TRUE(Tool(5)->CompareTag("Untagged")) << "docked on " << target;
  }
  void TapTip() { FindObjectOfType<HS_JhilriAnimation>(true)->JhilriClick(); }
  // Does one side of a turn. The wait at the end is needed before the next call, whose DockForceps
  // asserts canBegin.
  void LiftWithForceps(const std::string& target) {
    DockForceps(target);
    TapTip();
    Run(1.2f);  // back in the slot and re-armed
  }
  int Turn() { return Tool(5)->GetComponent<HS_Jhilri>()->turn; }
};

// EnableTool pays 10 points a call, not a slot: twice for 5 and once for 13 makes 30. Slot 0 pays
// nothing, neither when the level enables it nor when the test does.
TEST_F(OpenHeart, EveryEnabledSlotButTheFirstAddsExperienceAlsoWhenEnabledAgain) {
  Load(kSuper, 3);
  const int start = Points();
  Run(2);  // the first group slides in and the syringe becomes usable
  ASSERT_TRUE(Due(0));
  EXPECT_EQ(Points(), start) << "slot 0 adds nothing";
  Director().EnableTool(0);
  EXPECT_EQ(Points(), start);
  Director().EnableTool(5);
  Director().EnableTool(5);
  Director().EnableTool(13);
  EXPECT_EQ(Points(), start + 30);
  EXPECT_TRUE(Due(5) && Due(13));
  EXPECT_EQ(HS::ImageOf(Tool(5))->color, Color::white()) << "a usable tool is drawn at full colour";
}

// For patients 1 to 3 the win keeps the larger of the stored level and the patient number plus 2:
// patient 1 with 2 stored gives 3, with 5 stored stays at 5. Numbers 0 and 4 leave the store as it
// was.
TEST_F(OpenHeart, TheWinStoresTheUnlockedLevelOnlyWhenItRaisesItAndOnlyForOurPatients) {
  Load(kSuper, 3);
  struct Case {
    int character;
    int stored;  // 0: nothing stored yet
    int expected;
  } cases[] = {
      {1, 0, 3}, {1, 2, 3}, {1, 5, 5}, {2, 3, 4}, {2, 9, 9}, {3, 4, 5}, {3, 1, 5}, {0, 2, 2}, {4, 2, 2}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    // Deleting the key tests a store without a level, and also drops what the row before left
    // behind.
    if (c.stored) MyUtils::SetInt(MyConstants::LevelsUnlocked, c.stored);
    else Store::DeleteKey(MyConstants::LevelsUnlocked);
    MyConstants::CHAR_NO = c.character;
    Director().ShowWellDonePopup();
    EXPECT_EQ(MyUtils::GetInt(MyConstants::LevelsUnlocked), c.expected)
        << "patient " << c.character << ", stored " << c.stored;
  }
}

TEST_F(OpenHeart, TheWinAsksForTheBannerAfterHalfASecondAndTheInterstitialAfterOneOfRealTimeEvenWhenPaused) {
  Load(kSuper, 3);
  world_.CreateObject("Ads")->AddComponent<AdvertisementWrapper>();
  Frame();
  // Drops earlier lines, so that asked() finds only requests made from the win on.
  Log::ClearLines();
  Time::SetTimeScale(0);
  Director().ShowWellDonePopup();
  EXPECT_TRUE(Obj("Game/GameplayEndParticles")->activeSelf());
  auto asked = [](const char* call) { return Log::Contains(std::string("AdvertisementWrapper: ") + call); };
  Run(0.45f);
  EXPECT_FALSE(asked("ShowBigBanner"));
  Run(0.1f);
  EXPECT_TRUE(asked("ShowBigBanner")) << "0.55 s";
  EXPECT_FALSE(asked("ShowInterstitial"));
  Run(0.4f);
  EXPECT_FALSE(asked("ShowInterstitial")) << "0.95 s";
  Run(0.1f);
  EXPECT_TRUE(asked("ShowInterstitial")) << "1.05 s";
  Time::SetTimeScale(1);
}

// The patient number matters and not the scene alone: the Super scene with number 0 opens nothing.
// Each popup is checked 0.05 s before and after its own moment, as the delays range from 1.0 to
// 2.7 s.
TEST_F(OpenHeart, EachPatientOpensItsOwnPopupUnderTheFadeAndAnyOtherNumberOpensNone) {
  struct Case {
    const char* scene;
    int character;
    const char* popup;  // null: none may open
    float activeAt;     // seconds after the call
  } cases[] = {
      {"HeartSurgery_Spider", 1, "HeartAngina", 2.7f},
      {"HeartSurgery_Bat", 2, "HeartAorta", 1.0f},
      {"HeartSurgery_Super", 3, "HeartRepair", 1.7f},
      {"HeartSurgery_Super", 0, nullptr, 0},
      {"HeartSurgery_Spider", 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    Load(c.scene, c.character);
    HS_PopupManager* popups = HS_PopupManager::instance;
    ASSERT_NE(popups, nullptr);
    popups->OpenPopup();
    if (!c.popup) {
      // Longer than the slowest delay of 2.7 s, so a popup opened by mistake would be up by now. A
      // path that the scene does not have passes as well.
      Run(4);
      for (const char* p : {"HeartAngina", "HeartAorta", "HeartRepair"})
        if (GameObject* o = world_.FindByPath(p)) {
          EXPECT_FALSE(o->activeSelf()) << c.scene << " patient " << c.character;
        }
      continue;
    }
    Run(c.activeAt - 0.05f);
    EXPECT_FALSE(Obj(c.popup)->activeSelf()) << c.popup << " before the screen is covered";
    Run(0.1f);
    EXPECT_TRUE(Obj(c.popup)->activeSelf()) << c.popup;
  }
}

// Plays the forceps through their four turns. A turn counts once both sides are lifted, and what
// it releases depends on how many came before: pliers, scissors, rib cage, then slot 11. The
// forceps are enabled by hand before each turn, since the tools in between are not played here.
TEST_F(OpenHeart, TheForcepsDoFourTurnsEachSideInEitherOrderAndTheLungsLeadToTheScissorsOnLevelFour) {
  Load(kSuper, 3);
  Run(2);
  Director().EnableTool(5);
  // Membrane off: right first. One side is not a turn.
  LiftWithForceps("JhilriTargets/JhilriCollider_right");
  EXPECT_EQ(Turn(), 0);
  EXPECT_FALSE(Due(6));
  LiftWithForceps("JhilriTargets/JhilriCollider_left");
  EXPECT_EQ(Turn(), 1);
  EXPECT_TRUE(Due(6)) << "the pliers come next";
  EXPECT_TRUE(Obj("Game/Patient/Targets/LungTargets")->activeSelf());
  EXPECT_FLOAT_EQ(Obj("Game/Patient/Inside/MembraneLeft")->transform()->localPosition().x, -320);

  // Lungs out, left first: on the super hero the scissors follow, no popup.
  Director().EnableTool(5);
  LiftWithForceps("LungTargets/LungCollider_left");
  EXPECT_EQ(Turn(), 1);
  LiftWithForceps("LungTargets/LungCollider_right");
  EXPECT_EQ(Turn(), 2);
  EXPECT_TRUE(Due(7));
  Run(3);
  EXPECT_FALSE(Obj("HeartRepair")->activeSelf());

  // Lungs back: the tray hands back the rib cage, which went onto it earlier.
  GameObject* ribs = Obj("Game/Patient/Inside/RibCage");
  // Tagged by hand, as the steps before it are not played. The cage has to reach the tray and be
  // hidden there, about 5 s later, for the next turn to have something to bring back.
  ribs->SetTag("MoveToolTag");
  ribs->GetComponent<HS_Skeleton>()->OnTriggerEnter2D(Obj("Game/Handtray"));
  Run(5.5f);
  ASSERT_FALSE(ribs->activeSelf());
  Director().EnableTool(5);
  LiftWithForceps("LungBackTargets/LungBack_right");
  LiftWithForceps("LungBackTargets/LungBack_left");
  EXPECT_EQ(Turn(), 3);
  EXPECT_TRUE(ribs->activeSelf() && ribs->CompareTag("MoveToolTag"));

  // Membrane back: the retractor closes and leaves, and the third tray group comes.
  Director().EnableTool(5);
  LiftWithForceps("JhilriBackTargets/JhilriBack_left");
  // One side alone must not complete the turn; only after the second side may slot 11 become
  // usable.
  EXPECT_FALSE(Due(11));
  LiftWithForceps("JhilriBackTargets/JhilriBack_right");
  Run(6);
  EXPECT_TRUE(Due(11)) << "the chest needle after the retractor has gone";
  EXPECT_FALSE(Due(5));
}

TEST_F(OpenHeart, OnTheOtherPatientsTheLungsOpenTheirPopupInsteadOfTheScissors) {
  for (auto [scene, character, popup] : {std::tuple{"HeartSurgery_Spider", 1, "HeartAngina"}, std::tuple{"HeartSurgery_Bat", 2, "HeartAorta"}}) {
    Load(scene, character);
    Run(2);
    // Starts at the second turn: the count and the visible lung targets are what the membrane turn
    // leaves, as the test above checks.
    Tool(5)->GetComponent<HS_Jhilri>()->turn = 1;
    Obj("Game/Patient/Targets/LungTargets")->SetActive(true);
    Director().EnableTool(5);
    LiftWithForceps("LungTargets/LungCollider_right");
    LiftWithForceps("LungTargets/LungCollider_left");
    EXPECT_FALSE(Due(7)) << scene;
    Run(3);
    EXPECT_TRUE(Obj(popup)->activeSelf()) << scene;
  }
}

// One slot hands out two halves in a fixed order. isLeftDone records that the left one is in
// place, and the next BeginDrag then shows the right one. A half changes parent only on its own
// side's target; on the other side it stays a child of the tool.
TEST_F(OpenHeart, TheRetractorHandsOutTheLeftHalfFirstAndEachHalfFitsOnlyItsOwnSide) {
  Load(kSuper, 3);
  Run(2);
  Director().EnableTool(4);
  auto* slot = Tool(4)->GetComponent<HS_Strecher>();
  GameObject* left = Obj("Game/Cart/Slot4/Retractor/strecher_left");
  GameObject* right = Obj("Game/Cart/Slot4/Retractor/strecher_right");
  GameObject* leftTarget = Obj(std::string(kTargets) + "StrecherCollider_left");
  GameObject* rightTarget = Obj(std::string(kTargets) + "StrecherCollider_right");

  slot->BeginDrag();
  EXPECT_TRUE(HS::ImageOf(left)->enabled()) << "the left half comes first";
  EXPECT_FALSE(HS::ImageOf(right)->enabled());
  left->GetComponent<HS_StrecherCollision>()->OnTriggerEnter2D(rightTarget);
  EXPECT_EQ(left->parent(), Tool(4)) << "the left half does not fit the right side";
  slot->EndDrag();
  Run(0.5f);
  EXPECT_FALSE(HS::ImageOf(left)->enabled()) << "let go, it went back into the slot";

  slot->BeginDrag();
  left->GetComponent<HS_StrecherCollision>()->OnTriggerEnter2D(leftTarget);
  EXPECT_EQ(left->parent(), leftTarget);
  EXPECT_TRUE(slot->isLeftDone);
  EXPECT_TRUE(Tool(4)->CompareTag("Untagged"));
  Run(0.4f);
  // The tool loses its tag when the left half docks and has it back within 0.4 s, so that it can
  // be dragged again for the right half.
  EXPECT_TRUE(Tool(4)->CompareTag("MoveToolTag"));
  slot->EndDrag();
  Run(0.5f);

  slot->BeginDrag();
  EXPECT_TRUE(HS::ImageOf(right)->enabled()) << "now the right half";
  right->GetComponent<HS_StrecherCollision>()->OnTriggerEnter2D(rightTarget);
  EXPECT_EQ(right->parent(), rightTarget);
  auto* wound = Obj("Game/Patient/OpenWound")->GetComponent<Image>();
  // Brackets the end of the cranking: at 2.3 s the forceps are not yet due, at 2.6 s the wound is
  // 5 x 120.6 = 603 wide and they are.
  Run(2.3f);
  EXPECT_FALSE(Due(5));
  Run(0.3f);
  EXPECT_NEAR(wound->rectTransform()->sizeDelta().x, 603, 0.01f) << "five cranks of 120.6";
  EXPECT_TRUE(Due(5));
}

// The view is 10.8 units high and centred on 0, so a width of 1440 gives a half of 7.2 units, 1728
// gives 8.64 and 1920 gives 9.6. Corner 0 is the lower left and corner 2 the upper right, so these
// two check all four edges.
TEST_F(OpenHeart, OnNarrowScreensTheTrayAndTheMachineComeFullyIntoView) {
  for (const int width : {1440, 1728, 1920}) {  // 4:3, 16:10, 16:9
    SCOPED_TRACE(width);
    // Set before the load, so that the scene starts up at this width.
    Screen::SetSize(width, 1080);
    Load(kSuper, 0);
    Run(2);
    Obj("Game/Handtray")->GetComponent<HS_Handtray>()->BringTrayWithSkeleton();
    auto* machine = Obj("Game/Machine")->GetComponent<HS_HeartMachine>();
    machine->StartCoroutine(machine->BringMachine(0));
    // The tray waits 1 s before it moves, so the run has to cover that and the slide.
    Run(2.5f);
    const float half = 5.4f * width / 1080;  // half the view's width in world units
    for (const char* path : {"Game/Handtray", "Game/Machine"}) {
      Vec3 c[4];
      Obj(path)->GetComponent<RectTransform>()->GetWorldCorners(c);
      EXPECT_GE(c[0].x, -half - 1e-3f) << path;
      EXPECT_LE(c[2].x, half + 1e-3f) << path;
      EXPECT_GE(c[0].y, -5.4f - 1e-3f) << path;
      EXPECT_LE(c[2].y, 5.4f + 1e-3f) << path;
    }
  }
}

// Follows one object through both hand-overs. On the tray the cage gets a new parent, loses its
// tag and hides after 5 s. BringTrayWithSkeleton shows and tags it again and leaves the chest
// target's collider on; taking the cage turns that collider off.
TEST_F(OpenHeart, TheRibCageGoesOntoTheHandTrayAndComesBackIntoTheChest) {
  Load(kSuper, 3);
  Run(2);
  GameObject* ribs = Obj("Game/Patient/Inside/RibCage");
  GameObject* tray = Obj("Game/Handtray");
  GameObject* home = Obj(std::string(kTargets) + "SkeletonCut");
  auto* cage = ribs->GetComponent<HS_Skeleton>();
  ribs->SetTag("MoveToolTag");

  cage->OnTriggerEnter2D(tray);
  EXPECT_EQ(ribs->parent(), tray);
  EXPECT_TRUE(ribs->CompareTag("Untagged"));
  EXPECT_TRUE(Due(5));
  EXPECT_FALSE(Obj(std::string(kTargets) + "PlierPoints")->activeSelf());
  Run(5.1f);
  EXPECT_FALSE(ribs->activeSelf()) << "hidden on the tray 5 s later";

  tray->GetComponent<HS_Handtray>()->BringTrayWithSkeleton();
  EXPECT_TRUE(ribs->activeSelf() && ribs->CompareTag("MoveToolTag"));
  EXPECT_TRUE(home->GetComponent<BoxCollider2D>()->enabled());
  // Kept to show that the tray has not moved after 0.9 s and has moved left by 1.9 s.
  const float parked = tray->transform()->localPosition().x;
  Run(0.9f);
  EXPECT_FLOAT_EQ(tray->transform()->localPosition().x, parked) << "the tray comes after 1 s";
  Run(1);
  EXPECT_LT(tray->transform()->localPosition().x, parked);

  cage->OnTriggerEnter2D(home);
  EXPECT_EQ(ribs->parent(), home);
  EXPECT_FALSE(home->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(Due(10)) << "the clip applier";
  EXPECT_TRUE(Obj(std::string(kTargets) + "PlierPoints")->activeSelf());
}

// Each pipe appears only after the one before it is in a socket, while the socket is free to
// choose: pipe 1 goes to socket 2, pipe 2 to 0, pipe 3 to 3 and pipe 4 to 1. Machine and pipes
// carry the same component type, so a contact is sent to the pipe's own.
TEST_F(OpenHeart, TheMachinesFourPipesGoIntoTheSocketsInAnyOrderAndTheFourthFreshensTheHeart) {
  Load(kSuper, 0);  // no popup on this number: the tray brings the heart straight back
  Run(2);
  // The heart lies stopped on the hand tray, as the tongs leave it.
  GameObject* heart = Obj("Game/Patient/Inside/HeartParent/Heart");
  heart->GetComponent<Heart_Animation>()->StopHeartBeat();
  // The position is relative to the parent, so it is set after the heart has been moved under the
  // tray.
  heart->transform()->SetParent(Obj("Game/Handtray")->transform(), false);
  heart->transform()->SetLocalPosition({-100, 105, 0});
  auto* machine = Obj("Game/Machine")->GetComponent<HS_HeartMachine>();
  machine->StartCoroutine(machine->BringMachine(0));
  Run(1);
  const int order[] = {2, 0, 3, 1};
  for (int n = 1; n <= 4; ++n) {
    GameObject* pipe = Obj("Game/Machine/PipeRack/" + std::to_string(n));
    ASSERT_TRUE(HS::ImageOf(pipe)->enabled()) << "pipe " << n << " was brought";
    if (n < 4) {
      EXPECT_FALSE(HS::ImageOf(Obj("Game/Machine/PipeRack/" + std::to_string(n + 1)))->enabled());
    }
    GameObject* socket = Obj(std::string(kTargets) + "Sockets/Socket" + std::to_string(order[n - 1]));
    pipe->GetComponent<HS_HeartMachine>()->OnTriggerEnter2D(socket);
    EXPECT_EQ(pipe->parent(), socket);
    EXPECT_TRUE(pipe->CompareTag("Untagged"));
    Run(0.5f);
  }
  EXPECT_TRUE(heart->CompareTag("MoveToolTag")) << "draggable back into the chest";
  EXPECT_EQ(HS::ImageOf(heart)->sprite->path(), "Zoom_Gameplay_2/heart insides/heart/1");
  Run(1);
  EXPECT_FALSE(Obj("HeartRepair")->activeSelf());
  EXPECT_LT(Obj("Game/Handtray")->transform()->localPosition().x, 1400) << "the tray brings the heart";
}

// The marker advances by a fixed step per downward event, not by the distance the finger covers:
// 143 events of 0.5 move the finger 71.5 but the marker 500.5, which is 3.5 an event.
TEST_F(OpenHeart, TheMarkerDrawsOnlyOnDownwardMovesAndTheKnifeLeavesTheCutNotQuiteFull) {
  Load(kSuper, 3);
  Run(2);
  float y = 700;
  // Moves the pointer and also writes the new height to y, from which the loops below count down.
  // The knife's finger therefore goes on from where the marker's stopped.
  auto finger = [&](float x, float to) {
    input_.PointerMove({x, y = to});
    Frame();
  };
  Director().EnableTool(1);
  auto* marker = Tool(1)->GetComponent<HS_Marker>();
  marker->BeginDrag();
  marker->OnTriggerEnter2D(Obj(std::string(kTargets) + "MarkerCollider"));
  Run(0.2f);
  ASSERT_TRUE(marker->moving_tool->CompareTag("MoveToolTag")) << "docked";
  auto* line = Obj("Game/Patient/MarkerLine")->GetComponent<Image>();
  const float top = marker->transform()->localPosition().y;
  input_.PointerDown({1500, 700});  // a finger beside the patient
  Frame();
  finger(1500, 700);
  marker->Marker_Drag();
  finger(1600, 700);
  marker->Marker_Drag();
  finger(1600, 760);
  marker->Marker_Drag();
  EXPECT_FLOAT_EQ(line->fillAmount, 0) << "sideways and upwards draw nothing";
  int events = 0;
  // The cap ends the loop if nothing is drawn; the exact count below then fails.
  while (line->fillAmount < 1 && events < 300) {
    finger(1600, y - 0.5f);  // however small the move, one step an event
    marker->Marker_Drag();
    ++events;
  }
  EXPECT_EQ(events, 143);
  EXPECT_NEAR(top - marker->transform()->localPosition().y, 500.5f, 0.01f);

  Run(2);
  ASSERT_TRUE(Due(2));
  auto* knife = Tool(2)->GetComponent<HS_Knife>();
  knife->BeginDrag();
  knife->OnTriggerEnter2D(Obj(std::string(kTargets) + "KnifeCollider"));
  Run(0.2f);
  auto* blood = Obj("Game/Patient/Blood")->GetComponent<Image>();
  auto* cut = Obj("Game/Patient/Cut")->GetComponent<Image>();
  knife->KnifeDrag();  // the first event only notes where the finger is
  events = 0;
  while (blood->fillAmount < 1 && events < 300) {
    finger(1600, y - 2);
    knife->KnifeDrag();
    ++events;
  }
  // The loop runs until the blood is full, which takes 164 events; the cut's own image has then
  // reached only about 0.90.
  EXPECT_EQ(events, 164);
  EXPECT_NEAR(cut->fillAmount, 0.90f, 0.005f);
  Run(1);
  EXPECT_TRUE(Due(3)) << "the gauze";
}

// The popup is shown by hand to skip its delay. After it closes, the forceps are due and the
// needle stands at turn 1, where picking it up shows the skin cut's hints and not the vein's.
TEST_F(OpenHeart, AfterTheSpiderHerosPopupTheChestNeedleShowsTheSkinCutHints) {
  Load("HeartSurgery_Spider", 1);
  Run(2);
  HS_PopupManager* popups = HS_PopupManager::instance;
  Obj("HeartAngina")->SetActive(true);
  popups->CloseAngina();
  Run(2);
  EXPECT_FALSE(Obj("HeartAngina")->activeSelf());
  EXPECT_TRUE(Due(5)) << "the forceps, to put the lungs back";
  Director().EnableTool(11);
  auto* needle = Tool(11)->GetComponent<HS_Sew>();
  EXPECT_EQ(needle->turn, 1);
  needle->BeginDrag();
  EXPECT_TRUE(Obj(std::string(kTargets) + "CutStitches/Stitch0/Hint")->activeSelf());
  EXPECT_FALSE(Obj(std::string(kTargets) + "VeinStitches/Vein0/Hint")->activeSelf());
}

}  // namespace
}  // namespace character_test
