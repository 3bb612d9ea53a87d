// A step's event written in the scene: its bindings run at once or after
// their delay, as scheduled calls of the behaviour they name.
#include "platform/scene_file/scene_builder.h"
#include "platform/scene_file/scene_reader.h"
#include "surgery/tap_steps.h"
#include "surgery_test_support.h"

namespace surgery_test {
namespace {

// Tests of event lists put together in code, without a scene file.
class StepEvent : public KitTest {};

TEST_F(StepEvent, a_binding_with_a_delay_runs_that_long_after_the_event_on_the_game_clock) {
  Counter& tray = *Make("Tray")->AddComponent<Counter>();
  EventList done;
  // One call is due at once, one after half a second with the argument 7, and one after two
  // seconds.
  done.bindings = {Bind(tray), Bind(tray, 0.5f, "Add", Value::Int(7)), Bind(tray, 2)};
  Frame();
  const double start = Time::time();
  done.Invoke();
  EXPECT_EQ(tray.calls, 1);  // the one without a delay, now
  // A waiting binding is listed under its method name among the behaviour's own scheduled calls.
  EXPECT_TRUE(tray.IsInvoking("Add"));
  Run(2.1f);
  // Stops the test if a call is absent, since the times are read by index below.
  ASSERT_EQ(tray.times.size(), 3u);
  // Calls run on frames, so each may come up to one frame of 1/60 second away from its due time.
  EXPECT_NEAR(tray.times[1] - start, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_EQ(tray.lastArg, 7);
  EXPECT_NEAR(tray.times[2] - start, 2.0, 1.0 / 60 + 1e-6);

  // Paused, the delayed calls wait.
  done.Invoke();
  // Three calls are already counted and the undelayed one makes four. The other two wait through
  // the pause and bring the count to six afterwards.
  Time::SetTimeScale(0);
  Run(3);
  EXPECT_EQ(tray.calls, 4);
  Time::SetTimeScale(1);
  Run(2.1f);
  EXPECT_EQ(tray.calls, 6);
}

TEST_F(StepEvent, a_delayed_call_is_cancelled_with_its_behaviours_other_calls_and_dies_with_it) {
  Counter& tray = *Make("Tray")->AddComponent<Counter>();
  EventList done;
  done.bindings = {Bind(tray, 1)};
  done.Invoke();
  // The cancelling is done on the behaviour and not on the event list, which keeps no hold on the
  // waiting call.
  tray.CancelInvoke();
  Run(1.5f);
  EXPECT_EQ(tray.calls, 0);

  done.Invoke();
  Destroy(tray.gameObject());
  Run(1.5f);  // nothing runs on a destroyed behaviour (and nothing crashes)
  // The waiting call has left the scheduler as well, so none is pending.
  EXPECT_FALSE(world_.scheduler().invokeCount());
}

class StepEventFile : public KitTest {
 protected:
  // Parses the text, then checks the scene if parsing gave one. It builds into the given world
  // only when no fault was found, and returns the faults; without a world it only checks.
  std::vector<std::string> Read(const std::string& text, World* build = nullptr) {
    SceneReader reader(VENTRICLE_CONTENT_DIR "/prefabs", VENTRICLE_SOURCE_DIR);
    std::vector<std::string> errors;
    auto blueprint = reader.ParseScene(text, "content/scenes/Test.json", errors);
    if (blueprint) reader.CheckScene(*blueprint, errors);
    if (blueprint && errors.empty() && build) BuildScene(*build, *blueprint);
    return errors;
  }
};

TEST_F(StepEventFile, a_scene_writes_the_delay_beside_the_method_and_its_faults_are_named) {
  const std::string scene = R"({"objects": [
    {"name": "Tray", "components": [{"type": "Counter"}]},
    {"name": "Step", "components": [{"type": "TapSteps", "taps": 1, "onDone": [
      {"target": "Tray", "method": "Counter.Count"},
      {"target": "Tray", "method": "Counter.Add", "arg": 3, "delay": 1}]}]}]})";
  ASSERT_EQ(Read(scene, &world_), std::vector<std::string>{});
  Frame();
  // With taps at 1, a single tap fires onDone: Count runs at once, and Add with 3 follows a second
  // later.
  world_.FindByPath("Step")->GetComponent<TapSteps>()->Tap();
  Counter& tray = *world_.FindByPath("Tray")->GetComponent<Counter>();
  EXPECT_EQ(tray.calls, 1);
  Run(1.1f);
  EXPECT_EQ(tray.calls, 2);
  EXPECT_EQ(tray.lastArg, 3);

  struct Case { const char* binding; const char* expected; };
  // In the third row the delay itself is valid; the fault lies in the kind of component it is
  // asked of.
  const Case cases[] = {
      {R"({"target": "Tray", "method": "Counter.Count", "delay": -1})", "delay must be a number of seconds, 0 or more"},
      {R"({"target": "Tray", "method": "Counter.Count", "delay": "soon"})", "delay must be a number of seconds, 0 or more"},
      {R"({"target": "Pic", "method": "Image.SetNativeSize", "delay": 1})", "Image is not a behaviour, so its calls cannot wait"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"objects": [{"name": "Tray", "components": [{"type": "Counter"}]},
      {"name": "Pic", "components": [{"type": "Image"}]},
      {"name": "Step", "components": [{"type": "TapSteps", "onDone": [)") + c.binding + "]}]}]}";
    const std::vector<std::string> errors = Read(text);
    // front() on an empty list is undefined, so the test must stop here if no fault was reported.
    ASSERT_FALSE(errors.empty()) << c.binding;
    EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
    // The message must also say where the fault is, by object, component and field.
    EXPECT_NE(errors.front().find("Step: TapSteps.onDone"), std::string::npos) << errors.front();
  }
}

}  // namespace
}  // namespace surgery_test
