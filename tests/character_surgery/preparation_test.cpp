/*
 * Plays the preparation level on its shipped scenes. Some tests call the manager or a tool's
 * contact handler directly to count exact steps, others press, move and release a simulated
 * finger. The manager takes the tools in order: the first opening of the box makes tool 0 usable,
 * and each later EnableTool finishes one tool, the last of them winning the level. Results are
 * read from the store, the HUD and the tools' own collisionNo counts.
 */
#include <string>
#include <vector>

#include "character_surgery/hud/superhero_popup.h"
#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/hud/top_bar.h"
#include "character_surgery/preparation/cotton_collision.h"
#include "character_surgery/preparation/g1_manager.h"
#include "character_surgery/preparation/gell_collision.h"
#include "character_surgery/preparation/injection_collision.h"
#include "character_surgery/preparation/tweezer_collision.h"
#include "character_surgery/preparation/moving_tweezer_collision.h"
#include "character_surgery/preparation/tissue_collider.h"
#include "platform/audio/audio_log.h"
#include "platform/physics/box_collider2d.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "preparation_test_support.h"
#include "procedure/framework/move_tool.h"
#include "shell/exit.h"
#include "shell/my_constants.h"

namespace character_test {
namespace {

const char* kInjuries = "Canvas/Injuries/";
const char* kDrawer = "Canvas/ToolBox/Drawer";

float Alpha(GameObject* o) { return o->GetComponent<Image>()->GetColor().a; }
bool ColliderOn(GameObject* o) { return o->GetComponent<BoxCollider2D>()->enabled(); }
// The star is looked up beside the tool, under the same parent, so this works only while the tool
// is in its slot.
float StarScale(GameObject* tool) { return tool->transform()->parent()->Find("star")->localScale().x; }

// Taps are tried while the drawer moves and while the hint types; if either counted, isToolBoxOpen
// would turn false. Once the hint has closed, closing and reopening work, but toolNo stays 0.
TEST_F(PreparationScene, TheToolBoxAnswersOneTapAtATimeAndOnlyItsFirstOpeningMakesAToolUsable) {
  Load();
  GameObject* drawer = Obj(kDrawer);
  const float closedY = drawer->transform()->localPosition().y;
  Run(0.5f);
  G1_Manager& m = Manager();
  EXPECT_TRUE(m.canTap);
  m.TapToolBox();
  Run(0.2f);
  m.TapToolBox();  // during the opening
  EXPECT_TRUE(m.isToolBoxOpen);
  Run(0.3f);
  EXPECT_GT(drawer->transform()->localPosition().y, closedY + 200) << "open";
  Run(0.3f);
  EXPECT_TRUE(Tool(0)->CompareTag("MoveTool"));
  EXPECT_EQ(Tool(0)->GetComponent<Image>()->GetColor(), Color(1, 1, 1, 1));
  EXPECT_TRUE(Tool(1)->CompareTag("Untagged"));
  m.TapToolBox();  // while the first hint is typing
  EXPECT_TRUE(m.isToolBoxOpen);

  // The hint types, waits 0.8 s and closes; then the box may be closed and opened at will.
  Run(5);
  ASSERT_TRUE(m.canTap);
  m.TapToolBox();
  Run(0.6f);
  EXPECT_FALSE(m.isToolBoxOpen);
  EXPECT_NEAR(drawer->transform()->localPosition().y, closedY, 0.5f);
  m.TapToolBox();
  Run(1.5f);
  EXPECT_TRUE(m.isToolBoxOpen);
  EXPECT_EQ(m.toolNo, 0) << "a second opening makes no tool usable";
  EXPECT_TRUE(Tool(1)->CompareTag("Untagged"));
}

// Each finished tool pops its own star and adds 10 points, the last one too;
// the first EnableTool (the first opening) does neither.
TEST_F(PreparationScene, EveryFinishedToolPopsItsStarAndAddsExperienceAndTheLastWinsTheLevel) {
  struct Case {
    int storedLevels;  // -1: never stored
    int expected;
  };
  // A win raises the stored level to 2 but does not lower it: nothing stored or 1 becomes 2, while
  // 5 stays 5.
  for (const Case c : {Case{-1, 2}, Case{1, 2}, Case{5, 5}}) {
    SCOPED_TRACE(c.storedLevels);
    // Each case starts from an empty store, otherwise the level of the case before would carry
    // over.
    Store::DeleteAll();
    Store::SetInt(MyConstants::XP, 100);
    if (c.storedLevels >= 0) Store::SetInt(MyConstants::LevelsUnlocked, c.storedLevels);
    Load();
    OpenToolBox();
    G1_Manager& m = Manager();
    const int n = static_cast<int>(m.tools.size());
    Run(2);
    EXPECT_EQ(Store::GetInt(MyConstants::XP), 100);
    EXPECT_EQ(StarScale(Tool(0)), 0);
    // Opening the box has already made tool 0 usable, so the call in round "done" finishes the
    // tool of that index. In round 2 the total is 110 + 20 = 130 and stars 0 to 2 stand at full
    // size.
    for (int done = 0; done < n; ++done) {
      m.EnableTool();
      Run(1.6f);
      EXPECT_EQ(Store::GetInt(MyConstants::XP), 110 + 10 * done);
      for (int k = 0; k < n; ++k) EXPECT_NEAR(StarScale(Tool(k)), k <= done ? 1 : 0, 1e-3f) << "star " << k << " after " << done;
    }
    // The last call wins the level and does not move toolNo past the last index.
    EXPECT_EQ(m.toolNo, n - 1);
    Run(0.5f);
    Superhero_Popup* popup = Superhero_Popup::instance;
    EXPECT_EQ(popup->popupText->text, "WELL DONE!\n\nSurgery Prepration Successful");
    EXPECT_EQ(popup->sceneChange, "SelectionScreen");
    EXPECT_FALSE(TopBar::instance->runTimer);
    EXPECT_TRUE(Obj("Celebration")->activeSelf());
    EXPECT_EQ(Store::GetInt(MyConstants::LevelsUnlocked), c.expected);
  }
}

// The budget of 6 s is well inside the 11 s that pass, so a timer still above 0 shows that it
// stopped with the win.
TEST_F(PreparationScene, AWonLevelNeverTimesOut) {
  Load();
  TopBar::instance->totalTime = 6;
  OpenToolBox();
  Run(1);
  Manager().GameplayEnd();
  Run(10);
  EXPECT_EQ(Superhero_Popup::instance->popupText->text, "WELL DONE!\n\nSurgery Prepration Successful");
  EXPECT_GT(TopBar::instance->timer, 0);
}

// collisionNo counts spots wiped clear, not contacts, so it stays 0 through five wipes; the sixth
// also switches off the spot's collider and its hint.
TEST_F(PreparationScene, AFullBloodSpotTakesSixWipes) {
  Load();
  GameObject* spot = Obj(std::string(kInjuries) + "Blood0/blood");
  GameObject* hint = Obj(std::string(kInjuries) + "Blood0/hint");
  hint->SetActive(true);  // as the gauze's first pick-up leaves it
  auto* gauze = Obj("Canvas")->GetComponentInChildren<TissueCollider>();
  ASSERT_NE(gauze, nullptr);
  for (int i = 0; i < 5; ++i) gauze->OnTriggerEnter2D(spot);
  EXPECT_GT(Alpha(spot), 0) << "1 - 5 x 0.2 is a little above 0 in single precision";
  EXPECT_TRUE(ColliderOn(spot));
  EXPECT_EQ(gauze->collisionNo, 0);
  gauze->OnTriggerEnter2D(spot);
  EXPECT_LE(Alpha(spot), 0);
  EXPECT_FALSE(ColliderOn(spot));
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(gauze->collisionNo, 1);
}

// Gel and cut fade on the same contacts. The cut starts at 0.4 and is clear after two wipes, yet
// the count has to wait for the gel, which starts at 1 and has had six by the end.
TEST_F(PreparationScene, OnlyTheGelReachingClearCountsNotTheCutUnderIt) {
  Load();
  const std::string group = std::string(kInjuries) + "Cut0/GellCollider/GelGroup/";
  GameObject* gel = Obj(group + "gel");
  GameObject* cut = Obj(group + "cut");
  gel->GetComponent<Image>()->SetColor({1, 1, 1, 1});   // the gel tube's work
  cut->GetComponent<Image>()->SetColor({1, 1, 1, 0.4f});
  auto* cotton = Obj("Canvas")->GetComponentInChildren<CottonCollision>();
  ASSERT_NE(cotton, nullptr);
  cotton->OnTriggerEnter2D(gel);
  cotton->OnTriggerEnter2D(gel);
  EXPECT_LE(Alpha(cut), 0);
  EXPECT_EQ(cotton->collisionNo, 0);
  for (int i = 0; i < 4; ++i) cotton->OnTriggerEnter2D(gel);
  EXPECT_EQ(cotton->collisionNo, 1);
  EXPECT_FALSE(ColliderOn(gel));
}

// Played with the finger: a splinter held, the finger lifted, the tweezer
// stays with the pointer instead of flying home, until it touches the tray.
TEST_F(PreparationScene, ATweezerHoldingASplinterFollowsThePointerUntilItTouchesTheTray) {
  Load();
  OpenToolBox();
  GameObject* tweezer = Tool(0);
  GameObject* splinter = Obj(std::string(kInjuries) + "Splinter0/glass");
  GameObject* tray = Obj("Canvas/TrayHome/tray");
  auto* tip = tweezer->transform()->GetChild(0)->gameObject()->GetComponent<MovingTweezerCollision>();
  Press(tweezer);
  MoveTo(splinter, 0.4f);
  Run(0.1f);
  // The splinter going inactive is the sign that the tweezer has picked it up. Without that the
  // rest would test an empty tweezer, so the test stops here.
  ASSERT_FALSE(splinter->activeSelf());
  Release();
  Run(1.5f);
  EXPECT_LT(Vec2::Distance(ScreenOf(tweezer), ScreenOf(splinter)), 40) << "not home";
  EXPECT_TRUE(tweezer->transform()->GetChild(0)->gameObject()->CompareTag("MoveTool"));

  Press(Vec2{1000, 700});  // an empty part of the bed
  EXPECT_LT(Vec2::Distance(ScreenOf(tweezer), {1000, 700}), 2) << "it jumps to the finger";
  MoveTo(ScreenOf(Obj("Canvas/TrayHome")), 0.5f);
  Run(0.2f);
  EXPECT_EQ(tip->collisionNo, 1);
  EXPECT_TRUE(tray->transform()->GetChild(0)->gameObject()->activeSelf()) << "the glass lies in the tray";
  Release();

  // Left where the tray was, it is carried home with the next drag.
  Run(1);
  Press(tweezer->transform()->GetChild(0)->GetChild(0)->gameObject());
  MoveTo(finger_ + Vec2{-60, -60}, 0.3f);
  Release();
  Run(1.3f);
  EXPECT_LT(Vec3::Distance(tweezer->transform()->localPosition(), {0, 0, 0}), 0.5f);
  // Back home the tool can be picked up again.
  EXPECT_TRUE(tweezer->GetComponent<MoveTool>()->canBegin);
}

TEST_F(PreparationScene, OnANarrowScreenThePatientShrinksWhole_ItsInjuriesStayOnItAndNothingIsCutOff) {
  // Where each injury sits on the patient's picture, as fractions of it, and the picture's sides in world units.
  struct Layout {
    std::vector<Vec2> injuries;
    float left, right;
  };
  auto layoutAt = [&](int width, const std::string& scene) {
    Screen::SetSize(width, 1080);
    Load(scene);
    Frame();
    Vec3 c[4];
    Obj("Canvas/Patient")->GetComponent<RectTransform>()->GetWorldCorners(c);
    Layout out{{}, c[0].x, c[2].x};
    const Transform* injuries = Obj("Canvas/Injuries")->transform();
    for (int i = 0; i < injuries->childCount(); ++i) {
      const Vec3 p = injuries->GetChild(i)->position();
      // Dividing by the picture's own sides cancels its scale and position: an injury in the
      // middle gives (0.5, 0.5) at any width, so narrow and wide layouts can be compared directly.
      out.injuries.push_back({(p.x - c[0].x) / (c[2].x - c[0].x), (p.y - c[0].y) / (c[2].y - c[0].y)});
    }
    return out;
  };
  for (const char* scene : {"Gameplay_1_Spidey", "Gameplay_1_Batty", "Gameplay_1_Supey"}) {
    const Layout wide = layoutAt(1920, scene);
    for (const int width : {1728, 1440}) {  // 16:10 and 4:3
      const Layout narrow = layoutAt(width, scene);
      // This is 7.2 units at 1440 and 8.64 at 1728; the picture's left and right edges have to lie
      // within it.
      const float half = width / 200.0f;  // world units: 100 canvas units each, 1080 of them high
      EXPECT_GE(narrow.left, -half) << scene << " at " << width;
      EXPECT_LE(narrow.right, half) << scene << " at " << width;
      // Stops the test before the loop could index past a shorter list.
      ASSERT_EQ(narrow.injuries.size(), wide.injuries.size());
      for (size_t i = 0; i < wide.injuries.size(); ++i) {
        EXPECT_NEAR(narrow.injuries[i].x, wide.injuries[i].x, 1e-3f) << scene << " injury " << i << " at " << width;
        EXPECT_NEAR(narrow.injuries[i].y, wide.injuries[i].y, 1e-3f) << scene << " injury " << i << " at " << width;
      }
    }
  }
}

TEST_F(PreparationScene, TheBackButtonLeavesAtOnce) {
  Load();
  Run(3.5f);
  // Cleared by hand, so that the flag found set at the end comes from this press. Only one
  // explicit frame follows the release, which leaves no room for a fade before the scene changes.
  Exit::stopAtLoading = false;
  GameObject* back = Obj("Canvas/Back");
  Press(back);
  Release();
  Frame();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "SelectionScreen");
  EXPECT_TRUE(Exit::stopAtLoading);
}

TEST_F(PreparationScene, PausingStopsTheTimeBar) {
  Load();
  Run(2.5f);
  const int before = TopBar::instance->timer;
  Press(Obj("PauseDialog/PauseButton"));
  Release();
  Run(0.5f);
  EXPECT_EQ(Time::timeScale(), 0);
  const int paused = TopBar::instance->timer;
  // One tick may fall between the reading and the pause taking hold, so a difference of 1 is
  // allowed. From then on the value must hold for 5 s, and drop by exactly 3 in the 3 s after
  // resuming.
  EXPECT_LE(before - paused, 1);
  Run(5);
  EXPECT_EQ(TopBar::instance->timer, paused);
  Press(Obj("PauseDialog/Parent/Popup/Resume"));
  Release();
  Run(3);
  EXPECT_EQ(TopBar::instance->timer, paused - 3);
}

// Each job and the win are heard through the character sound player.
TEST_F(PreparationScene, EveryCueOfTheLevelIsHeard) {
  // The sound settings and the cleared log have to come before the load, so that cues played while
  // the scene starts are recorded too.
  Store::SetInt(MyConstants::KEY_SOUND, 1);
  Store::SetInt(MyConstants::SFX_KEY_SOUND, 1);
  AudioLog::Clear();
  Load();
  OpenToolBox();
  const std::string injuries = kInjuries;
  auto* tweezer = Obj("Canvas")->GetComponentInChildren<TweezerCollision>();
  tweezer->OnTriggerEnter2D(Obj(injuries + "Splinter0/glass"));
  // The tip gets its splinter from the contact before, so the two calls keep this order.
  tweezer->tip()->GetComponent<MovingTweezerCollision>()->OnTriggerEnter2D(Obj("Canvas/TrayHome/tray"));
  Obj("Canvas")->GetComponentInChildren<TissueCollider>()->OnTriggerEnter2D(Obj(injuries + "Blood0/blood"));
  auto* syringe = Obj("Canvas")->GetComponentInChildren<InjectionCollision>();
  // The tag is given by hand, since in play a tool has it only once its turn has come.
  syringe->gameObject()->SetTag("MoveTool");
  syringe->OnTriggerEnter2D(Obj(injuries + "Shot0/InjectionCollider"));
  syringe->TapInjection();
  auto* tube = Obj("Canvas")->GetComponentInChildren<GellCollision>();
  tube->gameObject()->SetTag("MoveTool");
  tube->totalCollisions = 1;  // this one cut finishes the tube
  tube->OnTriggerEnter2D(Obj(injuries + "Cut0/GellCollider"));
  Run(2.5f);
  Manager().GameplayEnd();
  Frame();
  for (const char* clip : {"sc/MainMenuBG", "sc/toolBox", "sc/plierCut", "sc/metalCollision", "sc/cottonBudRubbingSound",
                           "sc/injectionInsertSound", "sc/medicine", "sc/particlesEffect", "sc/goodJob"})
    EXPECT_TRUE(AudioLog::Played(clip)) << clip;
}

}  // namespace
}  // namespace character_test
