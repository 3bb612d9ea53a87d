/*
 * Checks how transforms and objects relate: sibling order, parenting, conversion between local and
 * world space, lookup by name, path or tag, copying, and survival across a scene change. Poses are
 * set locally through Place and compared either as whole matrices or as vectors with a small
 * tolerance. The copy and scene tests also read the journal, where a Probe's label tells which
 * object was called and whether the label was set before the call.
 */
#include "engine_test_support.h"

namespace engine_test {
namespace {

using Hierarchy = EngineTest;

std::vector<std::string> Names(const std::vector<Transform*>& list) {
  std::vector<std::string> out;
  for (Transform* t : list) out.push_back(t->gameObject()->name());
  return out;
}

// Compares the combined result rather than angles and scales, since different angles and signs can
// describe one pose: in x and y, a half turn about y looks like a negative x scale. The x and y
// translation gets a wider tolerance.
void ExpectSameMatrix(const Affine2D& a, const Affine2D& b) {
  EXPECT_NEAR(a.a, b.a, 1e-4);
  EXPECT_NEAR(a.b, b.b, 1e-4);
  EXPECT_NEAR(a.c, b.c, 1e-4);
  EXPECT_NEAR(a.d, b.d, 1e-4);
  EXPECT_NEAR(a.tx, b.tx, 1e-3);
  EXPECT_NEAR(a.ty, b.ty, 1e-3);
  EXPECT_NEAR(a.tz, b.tz, 1e-4);
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Pose {
  Vec3 position, euler, scale{1, 1, 1};
};

void Place(GameObject* o, const Pose& p) {
  o->transform()->SetLocalPosition(p.position);
  o->transform()->SetLocalEulerAngles(p.euler);
  o->transform()->SetLocalScale(p.scale);
}

TEST_F(Hierarchy, SiblingOrderCanBeReadAndChanged) {
  GameObject* panel = Make("panel");
  for (const char* n : {"a", "b", "c", "d"}) Make(n, panel->transform());
  Transform* t = panel->transform();
  Transform* c = t->Find("c");
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  c->SetAsFirstSibling();
  EXPECT_EQ(Names(t->children()), (std::vector<std::string>{"c", "a", "b", "d"}));
  c->SetAsLastSibling();
  EXPECT_EQ(Names(t->children()), (std::vector<std::string>{"a", "b", "d", "c"}));
  // The index counts places after the object has been taken out: removing "a" leaves b, d, c, and
  // inserting at 2 gives b, d, a, c.
  t->Find("a")->SetSiblingIndex(2);
  EXPECT_EQ(Names(t->children()), (std::vector<std::string>{"b", "d", "a", "c"}));
  // An index past the end is held to the last place.
  t->Find("b")->SetSiblingIndex(99);
  EXPECT_EQ(Names(t->children()), (std::vector<std::string>{"d", "a", "c", "b"}));
  EXPECT_EQ(t->GetChild(1)->gameObject()->name(), "a");
  EXPECT_EQ(t->GetChild(4), nullptr);

  GameObject* other = Make("other");
  other->transform()->SetAsFirstSibling();
  EXPECT_EQ(world.roots().front(), other->transform()) << "root objects have an order too";
}

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  struct Case {
    const char* what;
    Pose parent, child;
  };
  // The cases mix turns, sizes and two kinds of mirroring, a half turn about y and a negative x
  // scale, because recomputing a local pose under a new parent must keep the handedness.
  const Case cases[] = {
      {"moved parent", {{100, 50, 0}, {}, {1, 1, 1}}, {{10, 0, 0}, {}, {1, 1, 1}}},
      {"turned and scaled parent", {{100, 50, 0}, {0, 0, 90}, {2, 2, 1}}, {{10, 5, 0}, {0, 0, 30}, {1, 1, 1}}},
      {"turned child, shrunk parent", {{0, 0, 0}, {0, 0, -45}, {0.5f, 0.5f, 1}}, {{-3, 7, 0}, {0, 0, 200}, {2, 3, 1}}},
      {"mirrored parent", {{20, 0, 0}, {0, 180, 25}, {1, 1, 1}}, {{5, 5, 0}, {0, 0, 40}, {1, 1, 1}}},
      {"mirrored child", {{20, 0, 0}, {0, 0, 25}, {1, 1, 1}}, {{5, 5, 0}, {0, 180, 40}, {1.5f, 1.5f, 1}}},
      {"both mirrored", {{20, 0, 0}, {0, 180, 25}, {2, 2, 1}}, {{5, 5, 0}, {0, 180, -60}, {1, 1, 1}}},
      {"negative parent scale", {{20, 0, 0}, {0, 0, 30}, {-1, 1, 1}}, {{5, 5, 0}, {0, 0, 50}, {1, 1, 1}}},
      {"negative child scale", {{20, 0, 0}, {0, 0, 30}, {1, 1, 1}}, {{5, 5, 0}, {0, 0, 255}, {-1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* parent = Make("parent");
    GameObject* child = Make("child");
    Place(parent, c.parent);
    Place(child, c.child);
    // The child is still a root here, so this matrix is its world pose, and it must hold both on
    // entering the parent and on leaving it.
    const Affine2D before = child->transform()->LocalToWorld();
    child->transform()->SetParent(parent->transform(), true);
    ExpectSameMatrix(child->transform()->LocalToWorld(), before);
    child->transform()->SetParent(nullptr, true);
    ExpectSameMatrix(child->transform()->LocalToWorld(), before);

    // Keeping the local pose now uses the values recomputed on the way out, so position and scale
    // must have come back as first placed, signs included. Angles are not compared, since 255 and
    // -105 are the same turn.
    child->transform()->SetParent(parent->transform(), false);
    ExpectNear(child->transform()->localPosition(), c.child.position);
    ExpectNear(child->transform()->localScale(), c.child.scale);
    DestroyImmediate(parent);
    DestroyImmediate(child);
  }
}

TEST_F(Hierarchy, APictureMirroredByTurningIsTheMirrorImageOfTheUnturnedOne) {
  // Two sprays on either side of a wound: one at z 30, the other the same pose mirrored.
  GameObject* plain = Make("spray1");
  GameObject* mirrored = Make("spray2");
  plain->transform()->SetLocalEulerAngles({0, 0, 30});
  mirrored->transform()->SetLocalEulerAngles({0, 180, 30});
  // At z 30 the point (0, 10) turns to about (-5, 8.66). The half turn about y applies after the z
  // turn and negates x, giving (5, 8.66); in the other order the point would stay at (-5, 8.66).
  const Vec3 tip = plain->transform()->TransformPoint({0, 10, 0});
  const Vec3 mirroredTip = mirrored->transform()->TransformPoint({0, 10, 0});
  EXPECT_NEAR(mirroredTip.x, -tip.x, 1e-4);
  EXPECT_NEAR(mirroredTip.y, tip.y, 1e-4);
}

TEST_F(Hierarchy, PointsGoBetweenWorldAndLocalSpace) {
  GameObject* parent = Make("parent");
  Place(parent, {{10, 0, 0}, {0, 0, 90}, {2, 2, 1}});
  GameObject* child = Make("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 5});
  // Local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0) to (10,
  // 2). The z of 5 passes unchanged because the parent's z scale is 1.
  ExpectNear(child->transform()->position(), {10, 2, 5});
  ExpectNear(parent->transform()->TransformPoint({1, 0, 0}), {10, 2, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-4);
  ExpectNear(child->transform()->lossyScale(), {2, 2, 1});

  Place(child, {{3, -2, 0}, {0, 180, 40}, {1.5f, 0.5f, 1}});
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(7, -3, 1), Vec3(-100, 250, 0)})
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint(p)), p);

  child->transform()->SetPosition({0, 0, 0});
  ExpectNear(child->transform()->position(), {0, 0, 0});
  // Seen from the parent, the origin lies at (-10, 0); turned back by 90 degrees that is (0, 10),
  // and halved by the scale it is (0, 5).
  ExpectNear(child->transform()->localPosition(), {0, 5, 0});
}

TEST_F(Hierarchy, ObjectsAreFoundByNamePathAndTagOnlyWhileActive) {
  GameObject* canvas = Make("Canvas");
  GameObject* panel = Make("Panel", canvas->transform());
  GameObject* button = Make("Button", panel->transform());
  GameObject* hidden = Make("Hidden", panel->transform());
  button->SetTag("MoveTool");
  hidden->SetTag("MoveTool");
  hidden->SetActive(false);

  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("/Canvas/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("button"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Hidden"), nullptr);
  EXPECT_EQ(canvas->transform()->Find("Panel/Hidden"), hidden->transform()) << "a transform finds inactive children";
  EXPECT_EQ(world.FindByName("Hidden", true), hidden);
  EXPECT_EQ(GameObject::FindWithTag("MoveTool"), button);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("MoveTool").size(), 1u);
  EXPECT_EQ(GameObject::FindWithTag("movetool"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Untagged"), canvas) << "untagged is a tag like any other";

  // Button keeps its own active flag, but an inactive ancestor is enough to hide it from these
  // lookups.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("MoveTool"), nullptr);
}

TEST_F(Hierarchy, InstantiateMakesADeepCopyWhoseInnerReferencesPointIntoTheCopy) {
  GameObject* outside = Make("outside");
  Probe* root = MakeProbe("dab");
  Probe* inner = MakeProbe("inner", root->transform());
  root->gameObject()->SetTag("Respawn");
  root->buddy = inner->gameObject();
  root->buddyProbe = inner;
  root->total = 7;
  inner->buddy = outside;
  root->onPing.bindings.push_back({inner->gameObject(), "Probe", "Ping", {}});
  inner->transform()->SetLocalPosition({1, 2, 0});
  // Drops what the originals wrote, so the counts below belong to the copy.
  Journal().clear();

  GameObject* copy = Instantiate(root->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copyRoot = copy->GetComponent<Probe>();
  Transform* copyInnerT = copy->transform()->Find("inner");
  ASSERT_NE(copyInnerT, nullptr);
  auto* copyInner = copyInnerT->gameObject()->GetComponent<Probe>();
  EXPECT_NE(copyInnerT->gameObject(), inner->gameObject());
  EXPECT_EQ(copy->tag(), "Respawn");
  EXPECT_EQ(copyRoot->total, 7);
  EXPECT_EQ(copyRoot->buddy, copyInnerT->gameObject());
  EXPECT_EQ(copyRoot->buddyProbe, copyInner);
  EXPECT_EQ(copyInner->buddy, outside) << "a reference outside the copy stays";
  ASSERT_EQ(copyRoot->onPing.bindings.size(), 1u);
  EXPECT_EQ(copyRoot->onPing.bindings[0].target, copyInnerT->gameObject()) << "event targets are copied references too";
  EXPECT_EQ(copyInnerT->localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(root->buddy, inner->gameObject()) << "the original is untouched";
  // The copy writes under the original's label, which shows that fields are copied before Awake
  // runs; otherwise the entry would carry the default label "p".
  EXPECT_EQ(Count("dab:Awake"), 1);
  EXPECT_EQ(Count("inner:Awake"), 1);
}

TEST_F(Hierarchy, InstantiateWithoutAParentPutsTheCopyWhereTheOriginalIsOnScreen) {
  GameObject* holder = Make("holder");
  Place(holder, {{100, 0, 0}, {0, 0, 90}, {1, 1, 1}});
  GameObject* original = Make("piece", holder->transform());
  original->transform()->SetLocalPosition({10, 0, 0});
  GameObject* loose = Instantiate(original);
  // The holder's quarter turn takes local (10, 0) to (0, 10), so the piece stands at (100, 10),
  // and the loose copy must get that as its own pose.
  ExpectNear(loose->transform()->position(), original->transform()->position());
  EXPECT_NEAR(loose->transform()->eulerAngles().z, 90, 1e-3);

  GameObject* other = Make("other", nullptr);
  other->transform()->SetLocalPosition({-50, 0, 0});
  GameObject* placed = Instantiate(original, other->transform());
  ExpectNear(placed->transform()->localPosition(), {10, 0, 0});  // under a parent the local pose is kept
  // With the third argument true the world pose wins: (100, 10) under a parent at (-50, 0) means a
  // local position of (150, 10).
  GameObject* kept = Instantiate(original, other->transform(), true);
  ExpectNear(kept->transform()->position(), original->transform()->position());
}

TEST_F(Hierarchy, AnObjectKeptAcrossLoadsSurvivesASceneChange) {
  world.scenes().SetBuildOrder({"First", "Second"});
  world.scenes().SetPreparer([](const std::string& scene, std::string& error) -> SceneBuilder {
    if (scene == "Missing") {
      error = "no such scene";
      return {};
    }
    // Captures the name by value because the builder may run after the preparer's arguments are
    // gone.
    return [scene](World& w) {
      w.CreateObject(scene + " root")->AddComponent<Probe>()->label = scene;
    };
  });
  ASSERT_TRUE(world.scenes().LoadSceneNow("First"));
  Probe* player = MakeProbe("player");
  GameObject* child = Make("child", player->transform());
  DontDestroyOnLoad(player->gameObject());
  EXPECT_TRUE(player->gameObject()->persistent());
  Frames(1);

  // The call only accepts the load; the old scene stays until the next frame ends.
  EXPECT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "First") << "the load happens at the end of the frame";
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
  EXPECT_EQ(Count("First:OnDestroy"), 1);
  EXPECT_EQ(Count("player:OnDestroy"), 0);
  EXPECT_EQ(GameObject::Find("player"), player->gameObject());
  // Keeping the root across loads keeps its children too.
  EXPECT_EQ(GameObject::Find("child"), child);
  EXPECT_NE(GameObject::Find("Second root"), nullptr);
  // The builder sets the label after adding the component, so this entry shows that the scene's
  // behaviours wake only once the label is in place.
  EXPECT_EQ(Count("Second:Awake"), 1);

  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_TRUE(Log::Contains("scene \"Nowhere\" is not in the build"));
}

}  // namespace
}  // namespace engine_test
