/*
 * Tests how a tool is picked up from its box, carried, and sent home. The tests call the drag
 * handlers themselves, in the order begin, drag, end, and use the pointer just to give Drag a
 * position. Time is stepped in small runs because the flight home and the short wait after it
 * decide when the next pick-up is accepted.
 */
#include "platform/tween/tween.h"
#include "procedure/framework/move_tool.h"
#include "procedure_test_support.h"

namespace procedure_test {
namespace {

// A tool of the preparation level's tool box, driven by its drag events.
class ToolBoxTool : public ProcedureTest {
 protected:
  void SetUp() override {
    world_.BeginBatch();
    GameObject* box = Make("ToolBox");
    // Placed before the tool, so the tool is the second child of the box, index 1, which AtRest
    // checks for.
    Make("Other", {}, box->transform());
    tool = Make("Swab", {2, -3, 0}, box->transform());
    tool->AddComponent<Image>();
    tool->AddComponent<BoxCollider2D>()->SetEnabled(false);
    carried = Make("Carried", {}, tool->transform());
    carried->SetActive(false);
    hint = Make("Hint");
    hint->SetActive(false);
    move = tool->AddComponent<MoveTool>();
    move->home = {2, -3, 0};
    move->beginRot = 30;
    move->hints = {hint->AddComponent<Image>()};
    tool->SetTag("MoveTool");
    world_.EndBatch();
    Frame();
  }
  bool AtRest() const {
    return tool->GetComponent<Image>()->enabled() && !carried->activeSelf() && tool->transform()->GetSiblingIndex() == 1;
  }
  GameObject *tool = nullptr, *carried = nullptr, *hint = nullptr;
  MoveTool* move = nullptr;
};

TEST_F(ToolBoxTool, AnUntaggedToolIgnoresTheWholeDrag) {
  tool->SetTag("Untagged");
  move->BeingDrag();
  move->Drag();
  move->EndDrag();
  Run(0.5f);
  EXPECT_TRUE(AtRest());
  EXPECT_EQ(tool->transform()->localPosition(), Vec3(2, -3, 0));
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ToolBoxTool, CarriedItShowsItsHintsAndLetGoItFliesHomeBeforeTheNextPickUp) {
  move->BeingDrag();
  EXPECT_TRUE(carried->activeSelf());
  EXPECT_FALSE(tool->GetComponent<Image>()->enabled());
  EXPECT_TRUE(tool->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(hint->activeSelf());
  Run(0.12f);
  EXPECT_TRUE(move->hints[0]->enabled());
  EXPECT_EQ(move->hints[0]->GetColor().a, 1);

  // The pick-up has already happened through BeingDrag; this press supplies the point the tool
  // should follow to.
  Press({-1, 1, 0});
  Frame();
  move->Drag();
  EXPECT_LT(Vec3::Distance(tool->transform()->position(), {-1, 1, 0}), 1e-3f);
  move->EndDrag();
  Release();
  EXPECT_FALSE(move->hints[0]->enabled()) << "the hints vanish at the release";
  EXPECT_FALSE(tool->GetComponent<BoxCollider2D>()->enabled());

  // Times since the release: at 0.5 s the tool is in flight and refuses, at 1.05 s it is home but
  // not yet ready, and at 1.17 s it can be picked up again.
  Run(0.5f);
  move->BeingDrag();
  EXPECT_FALSE(move->canDrag) << "no second pick-up while it flies home";
  Run(0.55f);
  EXPECT_TRUE(AtRest()) << "home after 1 s";
  move->BeingDrag();
  EXPECT_FALSE(carried->activeSelf()) << "ready only 0.1 s after landing";
  Run(0.12f);
  move->BeingDrag();
  EXPECT_TRUE(carried->activeSelf());
}

TEST_F(ToolBoxTool, MoveBackRetiresTheTool) {
  move->BeingDrag();
  // Moved away from the box first, so that being home afterwards proves a real flight.
  tool->transform()->SetPosition({0, 0, 0});
  move->MoveBack();
  EXPECT_TRUE(tool->CompareTag("Untagged"));
  Run(0.85f);
  EXPECT_LT(Vec3::Distance(tool->transform()->localPosition(), {2, -3, 0}), 1e-3f);
  EXPECT_TRUE(AtRest());
  // Waits past the short pause after landing, so the refusal below comes from the missing tag and
  // not from the flight.
  Run(0.2f);
  move->BeingDrag();
  EXPECT_FALSE(carried->activeSelf()) << "untagged, it can no longer be picked up";
}

}  // namespace
}  // namespace procedure_test
