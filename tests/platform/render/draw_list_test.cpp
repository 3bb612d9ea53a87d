// Building the frame's draw list: what is drawn, in which order, at what
// raster size, and that a steady scene builds it without allocating.
#include "alloc_counter.h"
#include "platform/assets/sprite.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "render_test_support.h"

namespace {
class DrawListTest : public RenderScene {
 protected:
  // The components that drew, in the order they draw.
  std::vector<const void*> DrawOrder() {
    DrawList list;
    render().BuildDrawList(list, 1920, 1080);
    std::vector<const void*> out;
    for (const DrawCommand& c : list.commands()) out.push_back(c.source);
    return out;
  }
};
}  // namespace

TEST_F(DrawListTest, SortingOrderDecidesAndHierarchyOrderBreaksTies) {
  SpriteRenderer* high = AddSprite("High", "test/red_square", {0, 0, 0}, 1);
  SpriteRenderer* first = AddSprite("First", "test/red_square", {0, 0, 0}, 0);
  SpriteRenderer* second = AddSprite("Second", "test/red_square", {0, 0, 0}, 0);
  SpriteRenderer* child = AddSprite("Child", "test/red_square", {0, 0, 0}, 0, first->transform());
  SpriteRenderer* low = AddSprite("Low", "test/red_square", {0, 0, 0}, -3);
  EXPECT_EQ(DrawOrder(), (std::vector<const void*>{low, first, child, second, high}));

  first->transform()->SetAsLastSibling();  // its child moves with it
  EXPECT_EQ(DrawOrder(), (std::vector<const void*>{low, second, first, child, high}));

  second->sortingOrder = 2;
  EXPECT_EQ(DrawOrder(), (std::vector<const void*>{low, first, child, high, second}));
}

TEST_F(DrawListTest, InactiveObjectsDisabledRenderersAndOffScreenSpritesDrawNothing) {
  SpriteRenderer* shown = AddSprite("Shown", "test/red_square", {0, 0, 0});
  SpriteRenderer* parent = AddSprite("Parent", "test/red_square", {0, 0, 0});
  AddSprite("Child", "test/red_square", {0, 0, 0}, 0, parent->transform());
  SpriteRenderer* off = AddSprite("Off", "test/red_square", {0, 0, 0});
  AddSprite("FarAway", "test/red_square", {40, 0, 0});
  SpriteRenderer* clear = AddSprite("Clear", "test/red_square", {0, 0, 0});
  parent->gameObject()->SetActive(false);
  off->SetEnabled(false);
  clear->color.a = 0;
  EXPECT_EQ(DrawOrder(), (std::vector<const void*>{shown}));
  EXPECT_EQ(render().sourceCount(), 3u);  // shown, far away and clear are enabled; the rest left
}

TEST_F(DrawListTest, ASpriteIsAQuadOfItsWorldSizeTurnedAndMirroredWithItsObject) {
  Screen::SetSize(192, 108);  // 10 pixels per world unit
  SpriteRenderer* s = AddSprite("Wide", "test/green_wide", {1, 1, 0});  // 2 x 1 units
  DrawList list;
  render().BuildDrawList(list, 192, 108);
  ASSERT_EQ(list.vertices().size(), 4u);
  // Corners: lower left, lower right, upper right, upper left; pixel rows run down.
  const SDL_Vertex* v = list.vertices().data();
  EXPECT_FLOAT_EQ(v[0].position.x, 96 + 0);
  EXPECT_FLOAT_EQ(v[0].position.y, 54 - 5);
  EXPECT_FLOAT_EQ(v[2].position.x, 96 + 20);
  EXPECT_FLOAT_EQ(v[2].position.y, 54 - 15);
  // The bottom row of the texture; a texture rounded up to whole pixels is not quite covered.
  EXPECT_FLOAT_EQ(v[0].tex_coord.x, 0);
  EXPECT_GT(v[0].tex_coord.y, 0.9f);
  EXPECT_LE(v[0].tex_coord.y, 1.0f);
  EXPECT_FLOAT_EQ(v[3].tex_coord.y, 0);

  s->transform()->SetLocalScale({-1, 1, 1});  // mirrored: the left corner shows the right edge
  s->transform()->SetLocalEulerAngles({0, 0, 90});
  render().BuildDrawList(list, 192, 108);
  v = list.vertices().data();
  // The lower-left corner (-1, -0.5) mirrors to (1, -0.5) and turns to (0.5, 1).
  EXPECT_NEAR(v[0].position.x, 96 + 15, 1e-3);
  EXPECT_NEAR(v[0].position.y, 54 - 20, 1e-3);
  EXPECT_FLOAT_EQ(v[0].tex_coord.x, 0);

  s->flipX = true;
  render().BuildDrawList(list, 192, 108);
  EXPECT_FLOAT_EQ(list.vertices()[0].tex_coord.x, 1);
}

TEST(TextureBucket, StepsUpBySquareRootsOfTwoAndKeepsTheShape) {
  struct Case {
    Vec2 natural, drawn;
    int w, h;
  } cases[] = {
      {{100, 100}, {100, 100}, 100, 100},  // its own size is a step
      {{100, 100}, {101, 101}, 142, 142},  // just above: the next step
      {{100, 100}, {140, 140}, 142, 142},  // same step, no new raster
      {{200, 100}, {100, 10}, 100, 50},    // the larger demand decides; the shape is kept
      {{200, 100}, {10, 90}, 200, 100},
      {{100, 100}, {3000, 3000}, 3200, 3200},
      {{1000, 1000}, {9000, 9000}, 4096, 4096},  // never past the largest texture
      {{100, 100}, {0.1f, 0.1f}, 2, 2},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    TextureBucket(c.natural, c.drawn, 4096, w, h);
    EXPECT_EQ(w, c.w) << c.drawn.x;
    EXPECT_EQ(h, c.h) << c.drawn.x;
  }
}

TEST_F(DrawListTest, ASteadySceneBuildsItsListWithoutAllocating) {
  for (int i = 0; i < 50; ++i)
    AddSprite("S" + std::to_string(i), i % 2 ? "test/red_square" : "test/halves", {i * 0.1f - 2, 0, 0}, i % 3);
  auto* line = world_->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}});
  auto* sparks = world_->CreateObject("Sparks")->AddComponent<ParticleSystem>();
  sparks->burstCount = 20;
  sparks->Play();
  DrawList list;
  render().BuildDrawList(list, 1920, 1080);
  render().BuildDrawList(list, 1920, 1080);
  AllocCounter::Start();
  render().BuildDrawList(list, 1920, 1080);
  EXPECT_EQ(AllocCounter::Stop(), 0);
  EXPECT_GE(list.commands().size(), 52u);
}
