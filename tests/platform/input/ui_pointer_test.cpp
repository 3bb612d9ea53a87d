/*
 * Checks who gets a tap when UI elements and a world collider lie under the same pixel. The
 * fixture stacks a button, with a label of equal size on it, over the middle of a larger collider,
 * so the pixel chosen decides which of them a press can reach. Each test sets the pointer state
 * and then runs a frame, once for the press and once for the release, and reads the outcome from
 * the logged callbacks and mostly from the click count too.
 */
#include <gtest/gtest.h>

#include "input_test_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace input_test {
namespace {

// The scene's own canvas, button and collider: a 1920x1080 screen, where a
// canvas unit is a pixel and the world origin is the middle of the screen.
class ScenePointer : public InputTest {
 protected:
  ScenePointer() {
    GameObject* camera = world_.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();

    patient_ = Logged("patient");
    patient_->AddComponent<BoxCollider2D>()->size = {4, 4};  // 400 px square around the middle

    canvas_ = world_.CreateObject("Canvas", nullptr, &RectTransform::StaticType());
    canvas_->AddComponent<Canvas>();
    button_ = world_.CreateObject("Ok", canvas_->transform(), &RectTransform::StaticType());
    static_cast<RectTransform*>(button_->transform())->SetSizeDelta({200, 100});
    button_->AddComponent<Image>();
    button_->AddComponent<Button>()->AddListener([this] { ++clicks_; });
    // The label has an image but no Button and covers its whole parent, so a press on it has to
    // pass up to the button.
    label_ = world_.CreateObject("Label", button_->transform(), &RectTransform::StaticType());
    static_cast<RectTransform*>(label_->transform())->SetSizeDelta({200, 100});
    label_->AddComponent<Image>();
  }

  GameObject* patient_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* button_ = nullptr;
  GameObject* label_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScenePointer, AButtonAboveAColliderTakesTheTapThroughItsLabel) {
  ASSERT_EQ(UiRaycast::Hit({960, 540}).front(), label_) << "the label is drawn over its button";
  input_.PointerDown({960, 540});
  Frame();
  EXPECT_TRUE(button_->GetComponent<Button>()->pressed());
  EXPECT_EQ(input_.dispatch().pressedElement(), button_);
  input_.PointerUp();
  Frame();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(HeardText(), "patient:menter patient:mexit") << "the patient is under the finger but not pressed";
}

TEST_F(ScenePointer, BesideTheButtonTheColliderIsPressedAndNothingIsClicked) {
  // 160 px from the centre is outside the button, whose half height is 50, but inside the
  // collider, whose half height is 200.
  input_.PointerDown({960, 700});
  Frame();
  input_.PointerUp();
  Frame();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(HeardText(), "patient:menter patient:mdown patient:mup patient:mbutton patient:mexit");
}

TEST_F(ScenePointer, APictureOnTheCanvasDoesNotHandItsPressToTheCanvasBehaviours) {
  canvas_->AddComponent<EventLog>();  // a behaviour that runs the whole screen
  GameObject* backdrop = world_.CreateObject("Backdrop", canvas_->transform(), &RectTransform::StaticType());
  static_cast<RectTransform*>(backdrop->transform())->SetSizeDelta({1920, 1080});
  backdrop->AddComponent<Image>();
  backdrop->transform()->SetAsFirstSibling();  // under the button
  input_.PointerDown({960, 700});
  Frame();
  input_.PointerUp();
  Frame();
  // The canvas carries a log too, so a press handed up from the backdrop would add entries beside
  // the patient's.
  EXPECT_EQ(HeardText(), "patient:menter patient:mdown patient:mup patient:mbutton patient:mexit");
}

TEST_F(ScenePointer, AHiddenButtonTakesNothing) {
  // The label is a child and goes inactive with the button, which leaves this pixel to the
  // collider.
  button_->SetActive(false);
  input_.PointerDown({960, 540});
  Frame();
  input_.PointerUp();
  Frame();
  EXPECT_EQ(clicks_, 0);
  EXPECT_EQ(HeardText(), "patient:menter patient:mdown patient:mup patient:mbutton patient:mexit");
}

}  // namespace
}  // namespace input_test
