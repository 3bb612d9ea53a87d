/*
 * Checks which objects hear pointer events, and in what order, for both UI rectangles and 2D
 * colliders. The fixture sets up a camera and puts rectangle targets into the dispatcher; tests
 * then place objects, send input and compare the text from Step. Step runs frames and empties the
 * log, so an expected string covers what happened since the step before, and a bare Step call
 * throws those events away.
 */
#include <gtest/gtest.h>

#include "input_test_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_components.h"

namespace input_test {
namespace {

// A 1920x1080 screen on the default camera: 100 pixels a world unit, the
// world origin in the middle of the screen.
class PointerEvents : public InputTest {
 protected:
  PointerEvents() {
    GameObject* camera = world_.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto targets = std::make_unique<RectTargets>();
    // Taken before the move, which leaves the unique_ptr null. The dispatcher owns the targets
    // from then on, and this plain pointer is kept for adding elements and reading the test count.
    rects_ = targets.get();
    input_.dispatch().SetTargets(std::move(targets));
  }

  // World (5, 0) becomes screen (1460, 540), and world (0, 3) becomes (960, 840).
  static Vec2 ScreenOf(Vec2 world) { return {960 + world.x * 100, 540 + world.y * 100}; }

  // The size is the full width and height: the default box reaches 1 unit, or 100 pixels, each way
  // from its centre.
  GameObject* Box(const std::string& name, Vec2 center, Vec2 size = {2, 2}) {
    GameObject* o = Logged(name);
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
  }
  // A UI element over this screen rectangle, on top of those made before.
  GameObject* Element(const std::string& name, Vec2 min, Vec2 max, bool handles = true, Transform* parent = nullptr) {
    // Without handles the object gets no EventLog, so it is found by hit tests but takes no
    // pointer events.
    GameObject* o = handles ? Logged(name, parent) : world_.CreateObject(name, parent);
    rects_->ui.push_back({o, min, max});
    return o;
  }
  std::string Step(int frames = 1) {
    Frame(frames);
    return HeardText();
  }

  RectTargets* rects_ = nullptr;
};

TEST_F(PointerEvents, AColliderHearsDownDragAndUpAndUpAsButtonOnlyWhenReleasedOverIt) {
  Box("heart", {0, 0});
  Box("tray", {5, 0});

  input_.PointerDown(ScreenOf({0, 0}));
  EXPECT_EQ(Step(), "heart:menter heart:mdown");
  EXPECT_EQ(Step(), "heart:mdrag") << "held still";
  input_.PointerMove(ScreenOf({0.5f, 0}));
  EXPECT_EQ(Step(), "heart:mdrag");
  input_.PointerUp();
  // The scripted pointer stops hovering once it is lifted, so an exit follows the release.
  EXPECT_EQ(Step(), "heart:mup heart:mbutton heart:mexit");
  EXPECT_EQ(Step(), "");

  input_.PointerDown(ScreenOf({0, 0}));
  Step();
  input_.PointerMove(ScreenOf({5, 0}));
  EXPECT_EQ(Step(), "heart:mexit tray:menter heart:mdrag") << "the pressed collider keeps the drag";
  input_.PointerUp();
  // Released over the tray: the heart gets its up but no "as button" call, and the tray, never
  // pressed, just sees the pointer leave.
  EXPECT_EQ(Step(), "heart:mup tray:mexit");
}

TEST_F(PointerEvents, TheSceneIsTestedOnlyWhenThePointerMovesGoesDownOrUp) {
  GameObject* button = Element("button", {900, 500}, {1020, 580});
  input_.PointerDown({960, 540});
  EXPECT_EQ(Step(), "button:enter button:down");
  // Baseline after the press; the later checks compare against it, so they don't depend on how
  // many tests the press itself took.
  const int afterDown = rects_->asked;
  EXPECT_EQ(Step(10), "") << "held still";
  EXPECT_EQ(rects_->asked, afterDown) << "a still pointer over a still scene is not tested again";
  input_.PointerMove({970, 540});
  Step();
  EXPECT_EQ(rects_->asked, afterDown + 1);

  // A cover switched on under the still finger takes effect at the release.
  GameObject* cover = Element("cover", {0, 0}, {1920, 1080}, false);
  Step(3);
  input_.PointerUp();
  EXPECT_EQ(Step(), "button:exit button:up") << "released over the cover: no click";

  // What lay under the pointer switched off: it is tested again at once.
  cover->SetActive(false);
  input_.MouseMove({960, 540});
  EXPECT_EQ(Step(), "button:enter");
  button->SetActive(false);
  // The button hears no exit, because an inactive object is sent nothing.
  EXPECT_EQ(Step(), "");
  button->SetActive(true);
  Destroy(cover);
  // Nothing moves the pointer here, so the enter can come only from the new test that the cover's
  // removal sets off. The second frame leaves time for it.
  EXPECT_EQ(Step(2), "button:enter") << "an object going away has the scene tested again";
}

TEST_F(PointerEvents, AMouseEntersAndLeavesCollidersWithoutPressing) {
  Box("heart", {0, 0});
  input_.MouseMove(ScreenOf({-5, 0}));
  EXPECT_EQ(Step(), "");
  input_.MouseMove(ScreenOf({0, 0.5f}));
  EXPECT_EQ(Step(), "heart:menter");
  input_.MouseDown(0, ScreenOf({0, 0.5f}));
  input_.MouseUp(0, ScreenOf({0, 0.5f}));
  // Down and up were sent together, so they play out over two frames.
  EXPECT_EQ(Step(2), "heart:mdown heart:mup heart:mbutton") << "a mouse stays over it after the click";
  input_.MouseMove(ScreenOf({0, 3}));
  EXPECT_EQ(Step(), "heart:mexit");
}

TEST_F(PointerEvents, TheTopmostColliderTakesThePressAndInactiveOrDestroyedObjectsHearNothing) {
  Box("under", {0, 0}, {4, 4});
  // Both boxes have the same centre, and this one, made second, takes the press.
  GameObject* over = Box("over", {0, 0});
  input_.PointerDown(ScreenOf({0, 0}));
  EXPECT_EQ(Step(), "over:menter over:mdown");
  input_.PointerUp();
  Step();

  over->GetComponent<EventLog>()->SetEnabled(false);
  input_.PointerDown(ScreenOf({0, 0}));
  EXPECT_EQ(Step(), "") << "a disabled behaviour hears nothing, and its collider still covers what is under it";
  input_.PointerUp();
  Step();

  over->GetComponent<EventLog>()->SetEnabled(true);
  // Makes the log destroy its own object while the press is being delivered, so the dispatcher has
  // to cope with losing its pressed object.
  over->GetComponent<EventLog>()->destroyOn = "mdown";
  input_.PointerDown(ScreenOf({0, 0}));
  EXPECT_EQ(Step(), "over:menter over:mdown");
  EXPECT_EQ(Step(), "under:menter") << "destroyed at the end of the frame of its press: no drag; the finger is over the one beneath now";
  input_.PointerUp();
  EXPECT_EQ(Step(), "under:mexit") << "no up: the one beneath was not pressed";
}

TEST_F(PointerEvents, AUiDragBeginsPastTheThresholdThenDragsAndEndsAfterUp) {
  GameObject* tool = Element("tool", {0, 0}, {400, 400});
  input_.PointerDown({100, 100});
  EXPECT_EQ(Step(), "tool:enter tool:down");
  // About 7 pixels from the press, which is still under the threshold; the next move, 30 pixels
  // from it, is past it.
  input_.PointerMove({105, 105});
  EXPECT_EQ(Step(), "") << "within the threshold it is still a press";
  input_.PointerMove({130, 100});
  EXPECT_EQ(Step(), "tool:begin tool:drag");
  // A reference to the data of the latest event heard, here the drag. It is overwritten by the
  // next one, so it has to be read before another step.
  const PointerEventData& e = tool->GetComponent<EventLog>()->last;
  EXPECT_EQ(e.pressPosition, Vec2(100, 100));
  EXPECT_EQ(e.position, Vec2(130, 100));
  // Counted from the last position (105, 105), not from the press: (130, 100) - (105, 105) = (25,
  // -5).
  EXPECT_EQ(e.delta, Vec2(25, -5));
  EXPECT_TRUE(e.dragging);
  EXPECT_EQ(e.pointerPress, tool);
  EXPECT_EQ(Step(), "") << "no drag in a frame the pointer did not move";
  input_.PointerMove({600, 100});
  EXPECT_EQ(Step(), "tool:exit tool:drag") << "the pressed element keeps the drag off its area";
  input_.PointerUp();
  EXPECT_EQ(Step(), "tool:up tool:end") << "no click: released away from it";

  input_.PointerDown({100, 100});
  Step();
  input_.PointerMove({200, 200});
  Step();
  input_.PointerUp();
  // A drag doesn't rule out a click; what counts is that the release is over the pressed element.
  // The order is up, click, end, exit.
  EXPECT_EQ(Step(), "tool:up tool:click tool:end tool:exit") << "released over it after a drag";
}

TEST_F(PointerEvents, AClickNeedsTheReleaseOverThePressedElement) {
  Element("ok", {0, 0}, {100, 100});
  Element("cancel", {200, 0}, {300, 100});
  input_.PointerDown({50, 50});
  input_.PointerUp();
  EXPECT_EQ(Step(2), "ok:enter ok:down ok:up ok:click ok:exit");

  input_.PointerDown({50, 50});
  Step();
  input_.PointerMove({250, 50});
  // The move of 200 pixels also starts a drag on the pressed element. The other one is entered but
  // hears no down, so it can't be clicked.
  EXPECT_EQ(Step(), "ok:exit cancel:enter ok:begin ok:drag");
  input_.PointerUp();
  EXPECT_EQ(Step(), "ok:up ok:end cancel:exit") << "released over another element: neither is clicked";
}

TEST_F(PointerEvents, APressOnAPictureGoesToTheNearestParentThatTakesIt) {
  GameObject* button = Element("button", {0, 0}, {200, 100});
  GameObject* label = Element("label", {0, 0}, {200, 100}, /*handles=*/false, button->transform());
  // The tween shows that having some component isn't enough to take a press: the search has to go
  // on from the icon through the label to the button.
  Element("icon", {150, 0}, {200, 100}, false, label->transform())->AddComponent<TweenScale>();
  input_.PointerDown({175, 50});  // on the icon, over the label, over the button
  input_.PointerUp();
  EXPECT_EQ(Step(2), "button:enter button:down button:up button:click button:exit");
}

TEST_F(PointerEvents, AUiElementAboveAColliderTakesThePressButAPassivePictureDoesNot) {
  Box("patient", {0, 0}, {4, 4});
  Element("panelButton", ScreenOf({-1, -1}), ScreenOf({0, 0}));
  Element("fade", ScreenOf({0, 0}), ScreenOf({1, 1}), /*handles=*/false);

  input_.PointerDown(ScreenOf({-0.5f, -0.5f}));
  // The collider underneath still sees the pointer enter, but gets no press.
  EXPECT_EQ(Step(), "panelButton:enter panelButton:down patient:menter");
  input_.PointerUp();
  EXPECT_EQ(Step(), "panelButton:up panelButton:click panelButton:exit patient:mexit");

  // Lies inside the fade alone, screen (1010, 590). The fade takes no events, so the press goes
  // through to the collider.
  input_.PointerDown(ScreenOf({0.5f, 0.5f}));
  EXPECT_EQ(Step(), "patient:menter patient:mdown");
  input_.PointerUp();
  Step();
}

TEST_F(PointerEvents, LosingFocusMidPressEndsItWithoutAClick) {
  Element("tool", {0, 0}, {400, 400});
  Box("heart", {0, 0});
  input_.PointerDown({100, 100});
  Step();
  input_.FocusChanged(false);
  // Focus and pause calls go to all the objects first, and then the press is ended with up and
  // exit, with no click between them.
  EXPECT_EQ(Step(), "tool:unfocus heart:unfocus tool:pause heart:pause tool:up tool:exit");
  // Focus has to come back before the second half, since a second loss in a row would be dropped
  // as a repeat.
  input_.FocusChanged(true);
  Step();

  // The middle of the screen is outside the tool, which ends at 400, so this press goes to the
  // collider and must end without an "as button" call.
  input_.PointerDown(ScreenOf({0, 0}));
  Step();
  input_.FocusChanged(false);
  EXPECT_EQ(Step(), "tool:unfocus heart:unfocus tool:pause heart:pause heart:mup heart:mexit");
}

}  // namespace
}  // namespace input_test
