/*
 * Lets the player draw stitches across a wound and closes it part by part. A press begins a line,
 * the drag moves its free end, and the release either rejects it with a cross or tests it against
 * the wound's edge collider. A crossing splits the wound into a stitched and an open piece, and
 * wound then points at the open one for the next stitch. Once the open piece is small enough, a
 * crossing closes it for good and invokes onDone.
 */
#include "procedure/wound/my_draw_stitch.h"

#include "platform/physics/box_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/cross_and_tick.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/wound/stitch_split.h"
#include "shell/get_local_point.h"
#include "shell/my_constants.h"

VT_REGISTER(MyDrawStitch)

void MyDrawStitch::Reflect(Reflector<MyDrawStitch>& r) {
  r.Field("wound", &MyDrawStitch::wound)
      .Field("startPoint", &MyDrawStitch::startPoint)
      .Field("endPoint", &MyDrawStitch::endPoint)
      .Field("woundLength", &MyDrawStitch::woundLength)
      .Field("upperBound_x", &MyDrawStitch::upperBound_x)
      .Field("lowerBound_x", &MyDrawStitch::lowerBound_x)
      .Field("totalWoundScale", &MyDrawStitch::totalWoundScale)
      .Field("line", &MyDrawStitch::line)
      .Field("mousePos", &MyDrawStitch::mousePos)
      .Field("startPos", &MyDrawStitch::startPos)
      .Field("endPos", &MyDrawStitch::endPos)
      .Field("midpoint", &MyDrawStitch::midpoint)
      .Field("canDraw", &MyDrawStitch::canDraw)
      .Field("drawLine", &MyDrawStitch::drawLine)
      .Field("startCollider", &MyDrawStitch::startCollider)
      .Field("endCollider", &MyDrawStitch::endCollider)
      .Field("stitchHint", &MyDrawStitch::stitchHint)
      .Field("isFirstStitchDone", &MyDrawStitch::isFirstStitchDone)
      .Field("lineSortingOrder", &MyDrawStitch::lineSortingOrder)
      .Field("onDone", &MyDrawStitch::onDone);
}

namespace {
Vec3 At(Vec3 p, float z) {
  p.z = z;
  return p;
}

EdgeCollider2D* EdgeOf(GameObject* o) { return o ? o->GetComponent<EdgeCollider2D>() : nullptr; }
}  // namespace

void MyDrawStitch::Start() {
  EdgeCollider2D* edge = EdgeOf(wound);
  if (!edge || edge->points.size() < 2) return;
  // Measured once, in the wound's local space. The pieces made later are scaled copies with the
  // same local edge points, so these values still hold for them. Point 0 gives the lower bound and
  // point 1 the upper, so the edge is expected to run towards rising x.
  startPoint = {edge->points[0].x, edge->points[0].y, 0};
  endPoint = {edge->points[1].x, edge->points[1].y, 0};
  woundLength = Vec3::Distance(startPoint, endPoint);
  upperBound_x = endPoint.x;
  lowerBound_x = startPoint.x;
  totalWoundScale = wound->transform()->lossyScale().x;
}

void MyDrawStitch::Update() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  stroke_.Update();
  mousePos = stroke_.point();
  // drawLine must already be true when the press begins, and the release clears it, so it has to
  // be set again for each stitch.
  if (stroke_.began() && !line && drawLine) BeginLine();
  if (stroke_.down() && line) line->SetPosition(1, At(mousePos, 0));
  if (stroke_.ended() && drawLine) ReleaseLine();
}

void MyDrawStitch::BeginLine() {
  GameObject* object = gameObject()->world().CreateObject("Line", transform());
  line = object->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetWidth(0.1f, 0.1f);
  line->SetColors(Color::black(), Color::black());
  line->useWorldSpace = true;
  line->sortingOrder = lineSortingOrder;
  if (!isFirstStitchDone) {
    isFirstStitchDone = true;
    if (stitchHint) stitchHint->SetActive(false);
  }
  startPos = At(mousePos, -1);
  // Both ends start at the finger, so the line has no length until the drag moves its second
  // point.
  line->SetPosition(0, startPos);
  line->SetPosition(1, startPos);
}

void MyDrawStitch::ReleaseLine() {
  // A stitch needs two different points. A release with no end point, or on the point it started
  // from, removes the line and shows the cross.
  if ((!line && !canDraw) || startCollider == endCollider || !endCollider) {
    if (line) Destroy(line->gameObject());
    line = nullptr;
    if (CrossAndTick* marks = CrossAndTick::_instance) marks->EnableCross();
  } else if (line) {
    endPos = At(mousePos, -1);
    line->SetPosition(1, endPos);
    CrossingTest();
    line = nullptr;  // it stays drawn as a stitch
  }
  drawLine = false;
}

void MyDrawStitch::SetStitchPointsEnabled(bool on) {
  for (GameObject* point : {startCollider, endCollider})
    if (point)
      if (auto* box = point->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void MyDrawStitch::CrossingTest() {
  // The boxes of the two points lie at the ends of the line, so they are off during the cast and
  // on again after it.
  SetStitchPointsEnabled(false);
  // Only the open part of the wound counts: the line may pass over other
  // colliders of the scene on its way.
  EdgeCollider2D* edge = EdgeOf(wound);
  for (const RaycastHit2D& hit : Physics2D::LinecastAll(startPos.xy(), endPos.xy())) {
    // A wound without an edge collider matches nothing, so no part is closed.
    if (!edge || hit.collider != edge) continue;
    Vec3 point{hit.point.x, hit.point.y, 0};
    auto* local = wound->GetComponent<GetLocalPoint>();
    // Either way the crossing ends up in the wound's local space, the same as startPoint and
    // endPoint, which SplitWound needs.
    midpoint = local ? local->getPoint(point) : wound->transform()->InverseTransformPoint(point);
    CloseWoundPart();
    // One stitch closes one part. After CloseWoundPart the wound may be another object, and edge
    // no longer belongs to it.
    break;
  }
  SetStitchPointsEnabled(true);
}

void MyDrawStitch::CloseWoundPart() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayStitches(); });
  Transform* w = wound->transform();
  // The world scale shrinks with every split, as each piece is a child of the one before. If a
  // wound of scale 1 leaves an open piece of 0.5, that is not above the limit, and the next
  // crossing closes it.
  if (w->lossyScale().x > 0.5f) {
    World& world = gameObject()->world();
    // Both copies first, so neither copies the other.
    GameObject* left = world.Instantiate(*wound);
    GameObject* right = world.Instantiate(*wound);
    const StitchSplit split = SplitWound(midpoint, startPoint, endPoint, woundLength, upperBound_x);
    auto place = [w](GameObject* part, const char* name, Vec3 scale, Vec3 position) {
      part->SetName(name);
      // The pieces take the split's scale and position relative to the old wound, so it has to
      // stay as their parent; below, only its sprite is hidden.
      part->transform()->SetParent(w, false);
      part->transform()->SetLocalEulerAngles({0, 0, 0});
      part->transform()->SetLocalScale(scale);
      part->transform()->SetLocalPosition(position);
    };
    place(left, "left", split.leftScale, split.leftPosition);
    place(right, "right", split.rightScale, split.rightPosition);
    if (auto* sprite = wound->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    GameObject* stitched = split.rightStitched ? right : left;
    GameObject* open = split.rightStitched ? left : right;
    // The open piece keeps the one edge collider left, so a later line cannot count by crossing
    // the old wound or the stitched part.
    if (EdgeCollider2D* e = EdgeOf(wound)) Destroy(e);
    if (EdgeCollider2D* e = EdgeOf(stitched)) Destroy(e);
    wound = open;
    return;
  }
  const Vec3 s = w->localScale();
  // The last piece is not split: it keeps its width and is flattened to a height of 0.2.
  w->SetLocalScale({s.x, 0.2f, 0});
  if (startCollider) Destroy(startCollider);
  if (endCollider) Destroy(endCollider);
  // With the component off, Update takes no more strokes after the wound is closed.
  SetEnabled(false);
  onDone.Invoke();
}
