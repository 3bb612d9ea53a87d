/*
 * Builds the small worlds the procedure tests run in: a camera, bare objects, tools, a toolbar, a
 * clock, a result screen and the marks. Make is the base of the builders, and Part adds a collider
 * to it. What they return belongs to the world and lasts as long as the fixture. Stroke and Run
 * then move the pointer and the clock, and input is handled in the frames between.
 */
#include "procedure_test_support.h"

#include "platform/render/camera.h"

namespace procedure_test {

ProcedureTest::ProcedureTest() : input_(world_.Module<InputModule>()) {
  // Screen, focus and time scale are set outside the world, so a value left by an earlier test
  // would carry over if it were not set again here.
  Log::SetEcho(false);
  Screen::SetSize(1920, 1080);
  Application::SetFocused(true);
  Time::SetTimeScale(1);
  GameObject* camera = world_.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();
}

ProcedureTest::~ProcedureTest() = default;

void ProcedureTest::Run(float seconds) {
  // Rounds to the nearest frame: 0.12 s gives 7.2 and runs 7 frames, while a product that falls
  // just short of a whole number still gets its full count.
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) Frame();
}

GameObject* ProcedureTest::Make(const std::string& name, Vec3 at, Transform* parent) {
  GameObject* o = world_.CreateObject(name, parent);
  o->transform()->SetLocalPosition(at);
  return o;
}

GameObject* ProcedureTest::Part(const std::string& name, Vec3 at, Vec2 size, Transform* parent) {
  GameObject* o = Make(name, at, parent);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = size;
  box->isTrigger = true;
  // Off until asked for, so a test must enable the collider of any part that should be touched.
  box->SetEnabled(false);
  return o;
}

GameObject* ProcedureTest::Tool(const std::string& name, std::vector<GameObject*> items) {
  world_.BeginBatch();
  GameObject* tool = Make(name);
  tool->AddComponent<Image>();
  GameObject* look = Make("Selected", {}, tool->transform());
  look->AddComponent<Image>();
  look->AddComponent<EnableTool>()->items = std::move(items);
  // Switched off last, with the items already handed over, so the tool starts out unselected.
  look->SetActive(false);
  world_.EndBatch();
  return tool;
}

ToolsManager& ProcedureTest::Tools(std::vector<GameObject*> tools, std::vector<GameObject*> scenes) {
  auto* m = Make("Toolbar")->AddComponent<ToolsManager>();
  m->tools = std::move(tools);
  m->scenes = std::move(scenes);
  return *m;
}

SurgeryTimer& ProcedureTest::Timer(int totalTime, int totalHeartRate) {
  world_.BeginBatch();
  GameObject* clock = Make("Clock");
  auto* t = clock->AddComponent<SurgeryTimer>();
  t->totalTime = totalTime;
  t->totalHeartRate = totalHeartRate;
  t->timerText = Make("Digits", {}, clock->transform())->AddComponent<Text>();
  t->hrmText = Make("HeartRate", {}, clock->transform())->AddComponent<Text>();
  t->bg_img = Make("Warning", {}, clock->transform())->AddComponent<Image>();
  // The texts and the warning picture are all assigned before the batch closes.
  world_.EndBatch();
  return *t;
}

SurgeryEnd& ProcedureTest::End(int levelNumber) {
  world_.BeginBatch();
  GameObject* root = Make("Result");
  auto* e = root->AddComponent<SurgeryEnd>();
  e->levelNumber = levelNumber;
  e->BG = Make("Dim", {}, root->transform());
  e->BG->AddComponent<Image>();
  e->popup = Make("Popup", {0, 1300, 0}, root->transform());
  e->greetingText = Make("Greeting", {}, e->popup->transform())->AddComponent<Text>();
  for (int i = 0; i < 3; ++i) {
    GameObject* figure = Make("Figure" + std::to_string(i), {}, e->popup->transform());
    // The three figures start at scale zero, so they take up no space until something scales them
    // up.
    figure->transform()->SetLocalScale({0, 0, 0});
    e->textItems.push_back(figure->AddComponent<Text>());
  }
  e->opStatus = Make("OpStatus", {}, e->popup->transform());
  // The order fixes the child indices, Success at 0 and Failure at 1, and both start hidden.
  for (const char* stamp : {"Success", "Failure"}) Make(stamp, {}, e->opStatus->transform())->SetActive(false);
  world_.EndBatch();
  return *e;
}

CrossAndTick& ProcedureTest::Marks() {
  world_.BeginBatch();
  GameObject* root = Make("Marks");
  auto* m = root->AddComponent<CrossAndTick>();
  m->cross = Make("Cross", {}, root->transform())->AddComponent<Image>();
  m->tick = Make("Tick", {}, root->transform())->AddComponent<Image>();
  world_.EndBatch();
  return *m;
}

// Presses, moves in equal parts with a frame after each, and releases, taking steps + 2 frames in
// all. With 4 steps the finger stops at a quarter, half, three quarters and the end; the cast to
// float keeps the first three from being cut to 0.
void ProcedureTest::Stroke(Vec3 from, Vec3 to, int steps) {
  Press(from);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Frame();
  }
  Release();
  Frame();
}

}  // namespace procedure_test
