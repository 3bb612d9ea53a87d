// Scene files: what they make, and the one-line message each fault gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/scene_file/scene_builder.h"
#include "platform/scene_file/scene_library.h"
#include "platform/scene_file/scene_reader.h"

namespace {
// A picture stand-in: exists when its name does not start with "missing".
struct Picture { std::string path; };
}  // namespace

// Makes Picture usable as a reflected field that is written in JSON as a string. The
// specialisation must stand before Marker, whose Reflect uses it. Reading the path and checking
// that the picture exists are separate steps, which is why a scene with a missing picture can be
// faulted by a check and still be loaded in a running game.
template <>
struct FieldTraits<Picture> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static constexpr Value::Kind valueKind = Value::Kind::String;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(const Picture& p) { return Value::String(p.path); }
  // Succeeds for a missing picture too; only CheckAsset asks whether it exists.
  static bool FromValue(const Value& v, Picture& out, std::string&) { out.path = v.s; return true; }
  static bool CheckAsset(const std::string& path, std::string& error) {
    // Gives only the end of the message: the reader puts the file, the object and "Marker.picture"
    // in front of it, as the expected lines below show.
    if (path.rfind("missing", 0) == 0) { error = "picture \"" + path + "\" not found"; return false; }
    return true;
  }
};

// The component that the scenes and prefabs below are written with. Its fields cover plain values,
// references, a list, an asset and events, so one object in JSON can exercise each of these
// conversions.
class Marker : public Behaviour {
  VT_COMPONENT(Marker, Behaviour)
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Vec3 goal;
  Color tint;
  // The three pointers are written as paths in JSON, and the field's type decides what the path
  // yields: "Other" gives the object itself for target, but that object's Marker for other.
  GameObject* target = nullptr;
  Transform* anchor = nullptr;
  Marker* other = nullptr;
  std::vector<GameObject*> list;
  Picture picture;
  EventList onDone;
  std::string awokeSeeing;  // the target's name as Awake saw it
  // Records the target at the moment of Awake, so a test can tell whether references were filled
  // in before it or only later.
  void Awake() override { awokeSeeing = target ? target->name() : "none"; }
  // Adds instead of assigning, so a second call by mistake would show in the total.
  void Hit(int n) { count += n; }
  // The names given here are the keys a scene file may use, so a new field must be added here
  // before JSON can set it. awokeSeeing is left out on purpose of the tests: it is a result, not
  // an input. Hit is listed so that an event can name it as "Marker.Hit".
  static void Reflect(Reflector<Marker>& r) {
    r.Field("count", &Marker::count).Field("speed", &Marker::speed).Field("on", &Marker::on)
        .Field("label", &Marker::label).Field("goal", &Marker::goal).Field("tint", &Marker::tint)
        .Field("target", &Marker::target).Field("anchor", &Marker::anchor).Field("other", &Marker::other)
        .Field("list", &Marker::list).Field("picture", &Marker::picture).Field("onDone", &Marker::onDone)
        .Method("Hit", &Marker::Hit);
  }
};
VT_REGISTER(Marker)

namespace fs = std::filesystem;

// Gives each test its own content folder on disk, with empty scenes and prefabs folders. Read
// checks scene text held in memory, while Library works from files that Write has put there first.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("scene_file_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run that did not reach TearDown may have left under the same name.
    fs::remove_all(root);
    fs::create_directories(root / "content" / "scenes");
    fs::create_directories(root / "content" / "prefabs");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& relative, const std::string& text) {
    // The stream is a temporary, so the file is closed and complete when the statement ends. An
    // existing file is replaced, but a missing folder is not made: the caller must create it
    // first.
    std::ofstream(root / "content" / relative) << text;
  }
  // Returns the faults of parsing and of checking in one list; an empty list means the scene is
  // good. Prefabs come from the test's prefabs folder, so a test that uses one must write it
  // before calling this.
  std::vector<std::string> Read(const std::string& text) {
    SceneReader reader((root / "content" / "prefabs").string(), root.string());
    std::vector<std::string> errors;
    // The path only names the scene in messages; no such file is written.
    auto blueprint = reader.ParseScene(text, "content/scenes/Test.json", errors);
    // Checking needs a blueprint, so text that gives none reports its parse faults alone.
    if (blueprint) reader.CheckScene(*blueprint, errors);
    return errors;
  }
  // The content's library with its build order read.
  std::unique_ptr<SceneLibrary> Library() {
    // Needs build.json to be written already, as the build order is read at once.
    auto library = std::make_unique<SceneLibrary>((root / "content").string());
    std::vector<std::string> errors;
    // An EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(library->LoadBuildOrder(errors));
    return library;
  }
  fs::path root;
};

TEST_F(SceneFileTest, each_fault_is_one_line_naming_the_file_the_object_and_the_problem) {
  struct Case { const char* scene; const char* expected; };
  // Each expected text is the beginning of the message, not all of it, so the malformed case can
  // stop at "column" without fixing the number.
  const Case cases[] = {
      {R"({"objects": [ {"name": "A",} ]})", "content/scenes/Test.json: malformed JSON at line 1, column"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "content/scenes/Test.json: A: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "cuont": 1}]}]}]})",
       "content/scenes/Test.json: A/B: Marker has no field \"cuont\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": "three"}]}]})",
       "content/scenes/Test.json: A: Marker.count: expected a whole number, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "target": "Nowhere/B"}]}]})",
       "content/scenes/Test.json: A: Marker.target: missing reference \"Nowhere/B\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "other": "B"}]}, {"name": "B"}]})",
       "content/scenes/Test.json: A: Marker.other: reference \"B\" has no Marker"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "picture": "missing/heart"}]}]})",
       "content/scenes/Test.json: A: Marker.picture: picture \"missing/heart\" not found"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "onDone": [{"target": "A", "method": "Marker.Miss"}]}]}]})",
       "content/scenes/Test.json: A: Marker.onDone: [0]: Marker has no method \"Miss\""},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "content/scenes/Test.json: A: unknown key \"colour\""},
      {R"({"objects": [{"prefab": "Ghost"}]})", "content/prefabs/Ghost.json: prefab \"Ghost\" not found"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors = Read(c.scene);
    // Stops the test here on an empty list, since front() on it would be undefined.
    ASSERT_FALSE(errors.empty()) << c.scene;
    // rfind with position 0 matches only at the start, so the message must begin with the expected
    // text.
    EXPECT_EQ(errors.front().rfind(c.expected, 0), 0u) << "got: " << errors.front() << "\nfor: " << c.scene;
  }
}

TEST_F(SceneFileTest, a_scene_builds_objects_with_fields_and_references_set_before_awake) {
  const char* text = R"({
    // comments are allowed
    "objects": [
      {"name": "Root", "tag": "Player", "transform": {"localPosition": [1, 2, 0], "localEulerAngles": [0, 0, 90]},
       "components": [{"type": "Marker", "count": 3, "speed": 1.5, "on": true, "label": "hi",
                       "goal": [1, 2, 3], "tint": "#FF000080", "target": "Other", "anchor": "./Child",
                       "other": "Other", "list": ["Other", "Root/Child"],
                       "onDone": [{"target": "Other", "method": "Marker.Hit", "arg": 4}]}],
       "children": [{"name": "Child", "active": false}]},
      {"name": "Other", "components": [{"type": "Marker"}]}
    ]})";
  // Read gives back faults only, so the text is parsed again below for its blueprint. This
  // assertion is what allows the blueprint to be used there without another check.
  ASSERT_TRUE(Read(text).empty());
  SceneReader reader((root / "content" / "prefabs").string(), root.string());
  std::vector<std::string> errors;
  auto blueprint = reader.ParseScene(text, "Test.json", errors);
  World world;
  BuildScene(world, *blueprint);
  GameObject* r = world.FindByPath("Root");
  ASSERT_NE(r, nullptr);
  auto* m = r->GetComponent<Marker>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(r->tag(), "Player");
  EXPECT_EQ(r->transform()->localPosition(), Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(r->transform()->localEulerAngles().z, 90);
  EXPECT_EQ(m->count, 3);
  EXPECT_FLOAT_EQ(m->speed, 1.5f);
  EXPECT_TRUE(m->on);
  EXPECT_EQ(m->label, "hi");
  EXPECT_EQ(m->goal, Vec3(1, 2, 3));
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(m->target, world.FindByPath("Other"));
  // "./Child" starts from the object that holds the component, whereas "Other" and "Root/Child"
  // start from the top of the scene.
  EXPECT_EQ(m->anchor, world.FindByPath("Root/Child")->transform());
  EXPECT_EQ(m->other, world.FindByPath("Other")->GetComponent<Marker>());
  ASSERT_EQ(m->list.size(), 2u);
  EXPECT_EQ(m->list[1]->name(), "Child");
  // Other is written after Root in the file, yet Root's Awake already saw its name: the object
  // existed and the reference was set by then.
  EXPECT_EQ(m->awokeSeeing, "Other");
  // An inactive object is still found by its path.
  EXPECT_FALSE(world.FindByPath("Root/Child")->activeSelf());
  m->onDone.Invoke();
  // The event passes its arg to Hit on Other, whose count was not given in the file: 0 + 4 = 4.
  EXPECT_EQ(world.FindByPath("Other")->GetComponent<Marker>()->count, 4);
}

TEST_F(SceneFileTest, a_prefab_with_overrides_and_a_broken_scene_leaves_the_current_one_running) {
  Write("prefabs/Panel.json", R"({"name": "Panel", "components": [{"type": "Marker", "count": 1, "target": "./Title"}],
                                  "children": [{"name": "Title", "components": [{"type": "Marker", "label": "old"}]}]})");
  Write("scenes/Good.json", R"({"objects": [{"prefab": "Panel", "name": "Pause",
                                  "set": {"Marker.count": 7, "Title:Marker.label": "Paused", "Title:active": false}}]})");
  Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  Write("scenes/Pictured.json", R"({"objects": [{"name": "P", "components": [{"type": "Marker", "picture": "missing/heart"}]}]})");
  Write("build.json", R"({"scenes": ["Good", "Broken", "Pictured"]})");
  // Declared before the world, so it is destroyed after it and outlives the world it is installed
  // in.
  std::unique_ptr<SceneLibrary> library = Library();
  World world;
  library->Install(world);
  ASSERT_TRUE(world.scenes().LoadSceneNow("Good"));
  GameObject* pause = world.FindByPath("Pause");
  ASSERT_NE(pause, nullptr);
  // An override key without a colon addresses the prefab's top object; "Title:Marker.label" goes
  // to the child named before the colon.
  EXPECT_EQ(pause->GetComponent<Marker>()->count, 7);
  // "./Title" in the prefab leads to this instance's own child, although the scene renamed the
  // instance from Panel to Pause.
  EXPECT_EQ(pause->GetComponent<Marker>()->target, world.FindByPath("Pause/Title"));
  EXPECT_EQ(world.FindByPath("Pause/Title")->GetComponent<Marker>()->label, "Paused");
  EXPECT_FALSE(world.FindByPath("Pause/Title")->activeSelf());

  // Empties the log so that the searches below can only match lines written from here on.
  Log::ClearLines();
  EXPECT_FALSE(world.scenes().LoadSceneNow("Broken"));
  // A refused load must leave the name and the objects of the current scene alone, so the new
  // scene has to be found good before the old one is dropped.
  EXPECT_EQ(world.scenes().activeSceneName(), "Good");
  EXPECT_NE(world.FindByPath("Pause"), nullptr);
  EXPECT_TRUE(Log::Contains("content/scenes/Broken.json: X: unknown component type \"Nope\""));

  // The name is refused by the call itself, because build.json does not list it.
  EXPECT_FALSE(world.scenes().LoadScene("NotInBuild"));
  EXPECT_TRUE(Log::Contains("scene \"NotInBuild\" is not in the build"));

  // A missing picture does not stop a running game (validation reports it).
  EXPECT_TRUE(world.scenes().LoadSceneNow("Pictured"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Pictured");

  GameObject* made = library->Instantiate(world, "Panel", nullptr);
  ASSERT_NE(made, nullptr);
  // An instance made straight from the prefab, with no scene around it, has its "./Title"
  // reference filled in as well.
  EXPECT_EQ(made->GetComponent<Marker>()->target, made->transform()->Find("Title")->gameObject());
}

// An override may rename the prefab it is given to: the faults of that object
// still name it as it was written, those of its children as it is now.
TEST_F(SceneFileTest, a_prefab_renamed_by_its_overrides_is_named_as_written_in_its_own_faults) {
  // Inner has a Marker but no child is named "x", so the override that starts with "x:" has
  // nowhere to go.
  Write("prefabs/Box.json", R"({"name": "Box", "children": [{"name": "Inner", "components": [{"type": "Marker"}]}]})");
  // The whole list is compared, so the order counts too: reading goes on after a fault, giving two
  // for the first Box and then one for the second's added child.
  EXPECT_EQ(Read(R"({"objects": [{"prefab": "Box", "set": {"name": "Renamed", "x:Marker.count": 1}, "children": 3},
                                 {"prefab": "Box", "set": {"name": "Other"}, "children": [{"name": "Kid", "nope": 1}]}]})"),
            (std::vector<std::string>{"content/scenes/Test.json: Box: override \"x:Marker.count\": no child \"x\"",
                                      "content/scenes/Test.json: Box: \"children\" must be an array",
                                      "content/scenes/Test.json: Other/Kid: unknown key \"nope\""}));
}

TEST_F(SceneFileTest, validation_lists_every_fault_of_every_scene_prefab_and_picture) {
  fs::create_directories(root / "content" / "art" / "ui");
  Write("art/ui/bad.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>hi</text></svg>)");
  // No scene uses this prefab, which shows that prefabs are checked on their own account.
  Write("prefabs/Broken.json", R"({"name": "B", "components": [{"type": "Marker", "target": "./Nope"}]})");
  Write("scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "picture": "ui/bad"}]}]})");
  Write("build.json", R"({"scenes": ["One", "Two"]})");
  SceneLibrary library((root / "content").string());
  std::vector<std::string> errors;
  // Called without LoadBuildOrder before it; the scene "Two", listed without a file, is still
  // reported.
  library.ValidateAll(errors);
  // Looks for the text anywhere in any message, so neither the order of the faults nor further
  // ones matter.
  auto has = [&](const std::string& s) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(has("content/art/ui/bad.svg: uses <text>, which the game cannot draw"));
  EXPECT_TRUE(has("content/build.json: scene \"Two\" has no file content/scenes/Two.json"));
  EXPECT_TRUE(has("content/prefabs/Broken.json: B: Marker.target: missing reference \"./Nope\""));
}

TEST_F(SceneFileTest, a_scene_loaded_again_is_made_afresh_and_a_changed_file_is_read_again) {
  Write("prefabs/Panel.json", R"({"name": "Panel", "components": [{"type": "Marker", "target": "./Title"}],
                                  "children": [{"name": "Title"}]})");
  Write("scenes/Good.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 7, "target": "B"}]},
                                             {"name": "B"}]})");
  Write("scenes/Other.json", R"({"objects": [{"name": "O"}]})");
  Write("build.json", R"({"scenes": ["Good", "Other"]})");
  std::unique_ptr<SceneLibrary> library = Library();
  World world;
  library->Install(world);
  ASSERT_TRUE(world.scenes().LoadSceneNow("Good"));
  Marker* first = world.FindByPath("A")->GetComponent<Marker>();
  // Changes the live objects only. If they shared data with what the library keeps of the scene,
  // the 99 and the extra list entry would turn up again after the reload.
  first->count = 99;
  first->list.push_back(world.FindByPath("B"));
  ASSERT_TRUE(world.scenes().LoadSceneNow("Other"));
  ASSERT_TRUE(world.scenes().LoadSceneNow("Good"));
  // Looked up anew, because the first Marker belonged to the scene that was left and its pointer
  // may no longer be used.
  Marker* again = world.FindByPath("A")->GetComponent<Marker>();
  EXPECT_EQ(again->count, 7) << "what the last visit changed does not come back";
  EXPECT_TRUE(again->list.empty());
  EXPECT_EQ(again->target, world.FindByPath("B")) << "references point into the new scene";

  // Rewritten while Good is the active scene and already read twice: the next load must notice the
  // new text, which has count 8 and no B.
  Write("scenes/Good.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 8}]}]})");
  ASSERT_TRUE(world.scenes().LoadSceneNow("Good"));
  EXPECT_EQ(world.FindByPath("A")->GetComponent<Marker>()->count, 8);
  EXPECT_EQ(world.FindByPath("B"), nullptr);

  // Both instances are named Panel, so their children are reached through each one's transform and
  // not by a path.
  GameObject* one = library->Instantiate(world, "Panel", nullptr);
  GameObject* two = library->Instantiate(world, "Panel", nullptr);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->GetComponent<Marker>()->target, one->transform()->Find("Title")->gameObject());
  // A reference resolved once and reused would make the second instance point at the first one's
  // Title.
  EXPECT_EQ(two->GetComponent<Marker>()->target, two->transform()->Find("Title")->gameObject());
}
