// "The" behaviour of a kind in the world, and the process-wide values that
// start afresh with each world.
#include "shell/exit.h"
#include "shell/my_constants.h"
#include "surgery_test_support.h"

namespace surgery_test {
namespace {

// Uses the default claim settings: making one claims nothing, and the place is filled only by an
// explicit call.
class Sole : public Behaviour {
  VT_COMPONENT(Sole, Behaviour)
  static inline Singleton<Sole> _instance;
};
VT_REGISTER(Sole)

// Kinds whose objects claim as they wake (the first keeps it) or as they are enabled (the latest).
class FirstAwake : public Behaviour {
  VT_COMPONENT(FirstAwake, Behaviour)
  static inline Singleton<FirstAwake, ClaimWhen::Awake, ClaimRule::First> _Instance;
};
VT_REGISTER(FirstAwake)
class LatestEnabled : public Behaviour {
  VT_COMPONENT(LatestEnabled, Behaviour)
  static inline Singleton<LatestEnabled, ClaimWhen::Enable> _instance;
};
VT_REGISTER(LatestEnabled)

class SingletonTest : public KitTest {};

TEST_F(SingletonTest, the_latest_claim_or_the_first_holds_and_a_destroyed_holder_gives_up_its_place) {
  Sole* a = Make("A")->AddComponent<Sole>();
  Sole* b = Make("B")->AddComponent<Sole>();
  EXPECT_EQ(Sole::_instance.Get(), nullptr);
  EXPECT_EQ(Sole::_instance.Find(), a);  // none claimed: the first in the world
  Sole::_instance.Claim(b);
  EXPECT_EQ(static_cast<Sole*>(Sole::_instance), b);
  // ClaimFirst gives way to a holder that is still there, so b keeps the place. The same call
  // succeeds at the end, once the place is empty.
  EXPECT_FALSE(Sole::_instance.ClaimFirst(a));
  // No call is made on the singleton here; the holder's end alone empties the place by the next
  // frame.
  Destroy(b->gameObject());
  Frame();
  EXPECT_EQ(Sole::_instance.Get(), nullptr);
  EXPECT_TRUE(Sole::_instance.ClaimFirst(a));
}

TEST_F(SingletonTest, a_kind_kept_across_scenes_sees_off_the_copy_the_next_scene_brings) {
  Sole* first = Make("First")->AddComponent<Sole>();
  // KeepFirst does two things for the first one: it claims the place and makes the object
  // persistent.
  EXPECT_TRUE(Sole::_instance.KeepFirst(first, Singleton<Sole>::Copy::DestroyedNow));
  EXPECT_TRUE(first->gameObject()->persistent());
  // The object is held in its own pointer because the behaviour added to it is destroyed inside
  // KeepFirst.
  GameObject* copy = Make("Copy");
  EXPECT_FALSE(Sole::_instance.KeepFirst(copy->AddComponent<Sole>(), Singleton<Sole>::Copy::DestroyedNow));
  EXPECT_TRUE(copy->destroyed());
  EXPECT_EQ(Sole::_instance.Get(), first);
}

TEST_F(SingletonTest, a_kind_that_claims_on_a_hook_is_claimed_by_the_world_as_the_hook_runs) {
  FirstAwake* first = Make("A")->AddComponent<FirstAwake>();
  // The second to wake finds the place taken and does not replace the first.
  Make("B")->AddComponent<FirstAwake>();
  EXPECT_EQ(static_cast<FirstAwake*>(FirstAwake::_Instance), first);

  GameObject* a = Make("FadeA");
  LatestEnabled* fadeA = a->AddComponent<LatestEnabled>();
  GameObject* b = Make("FadeB");
  LatestEnabled* fadeB = b->AddComponent<LatestEnabled>();
  EXPECT_EQ(static_cast<LatestEnabled*>(LatestEnabled::_instance), fadeB);
  // fadeA was enabled before fadeB, so it has to go off and on again to become the latest.
  a->SetActive(false);
  a->SetActive(true);  // enabled again: the latest
  EXPECT_EQ(static_cast<LatestEnabled*>(LatestEnabled::_instance), fadeA);
  Destroy(a);
  Frame();
  EXPECT_EQ(LatestEnabled::_instance.Get(), nullptr) << "gone with its holder, until another is enabled";
  // fadeB stayed enabled all along but does not inherit the empty place; only a new enabling
  // claims it.
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_EQ(static_cast<LatestEnabled*>(LatestEnabled::_instance), fadeB);
}

TEST(WorldReset, claims_and_the_games_run_wide_values_start_afresh_with_a_new_world) {
  {
    // This world ends with the block, before the next one is made. Every value set here differs
    // from its starting one, such as CHAR_NO at 3 against 0, so a value carried over would show.
    World world;
    Sole::_instance.Claim(world.CreateObject("A")->AddComponent<Sole>());
    MyConstants::CHAR_NO = 3;
    MyConstants::IS_GAME_RUNNING = false;
    Exit::stopAtLoading = false;
    Exit::stopExitPopUp = true;
  }
  World next;
  EXPECT_EQ(Sole::_instance.Get(), nullptr);
  EXPECT_EQ(MyConstants::CHAR_NO, 0);
  EXPECT_TRUE(MyConstants::IS_GAME_RUNNING);
  EXPECT_TRUE(Exit::stopAtLoading);
  EXPECT_FALSE(Exit::stopExitPopUp);
}

}  // namespace
}  // namespace surgery_test
