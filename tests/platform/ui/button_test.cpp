// Buttons: a click calls the bindings of onClick and the listeners, only while
// the button is interactable and active; the tint shows its state.
#include "platform/engine/event_list.h"
#include "platform/ui/button.h"
#include "ui_test_support.h"

namespace {
class ClickCounter : public Behaviour {
  VT_COMPONENT(ClickCounter, Behaviour)
  int total = 0;
  void Add(int n) { total += n; }
  static void Reflect(Reflector<ClickCounter>& r) { r.Method("Add", &ClickCounter::Add); }
};
}  // namespace
VT_REGISTER(ClickCounter)

namespace {
class ButtonTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    Canvas* canvas = MakeCanvas();
    image_ = MakeImage("Play", canvas->transform(), {0, 0}, {300, 120});
    button_ = image_->gameObject()->AddComponent<Button>();
    counter_ = world_->CreateObject("Counter")->AddComponent<ClickCounter>();
    // As a scene file binds it: {"target": "Counter", "method": "ClickCounter.Add", "arg": 5}
    std::string error;
    Value binding = Value::Array({Value::Array({Value::Object(counter_->gameObject()), Value::String("ClickCounter.Add"), Value::Int(5)})});
    ASSERT_TRUE(Button::StaticType().FindField("onClick")->set(*button_, binding, error)) << error;
    world_->Frame(1.0 / 60);
  }
  Image* image_ = nullptr;
  Button* button_ = nullptr;
  ClickCounter* counter_ = nullptr;
};
}  // namespace

TEST_F(ButtonTest, AClickCallsTheBindingsOnlyWhileInteractable) {
  int listened = 0;
  button_->AddListener([&] { ++listened; });
  PointerEventData e;
  button_->OnPointerClick(e);
  EXPECT_EQ(counter_->total, 5);
  EXPECT_EQ(listened, 1);

  button_->interactable = false;
  button_->OnPointerClick(e);
  EXPECT_EQ(counter_->total, 5);

  button_->interactable = true;
  button_->gameObject()->SetActive(false);
  button_->OnPointerClick(e);
  EXPECT_EQ(counter_->total, 5);
  button_->gameObject()->SetActive(true);
  button_->OnPointerClick(e);
  EXPECT_EQ(counter_->total, 10);
  EXPECT_EQ(listened, 2);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedWhenPressedOrDisabledWithoutTouchingItsColour) {
  image_->SetColor({1, 1, 1, 0.5f});  // a fade in progress
  PointerEventData e;
  button_->OnPointerDown(e);
  EXPECT_EQ(image_->tint(), button_->pressedColor);
  button_->OnPointerUp(e);
  EXPECT_EQ(image_->tint(), button_->normalColor);
  button_->interactable = false;  // set as a plain field, as the level screen does
  world_->Frame(1.0 / 60);
  EXPECT_EQ(image_->tint(), button_->disabledColor);
  EXPECT_EQ(image_->GetColor().a, 0.5f);
}
