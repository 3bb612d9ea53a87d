/*
 * Sets up a world for a UI test, with a 1920 by 1080 screen and a tagged main camera, and takes it
 * down again afterwards. MakeCanvas gives a root, and MakeRect and MakeImage hang rectangles below
 * the parent they are given. The world owns what the helpers create, so the raw pointers they
 * return end with TearDown.
 */
#pragma once
// A world with a main camera 10 units behind the plane z = 0 and helpers to
// build user interfaces on a canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/assets/resources.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Screen::SetSize(1920, 1080);
    world_ = std::make_unique<World>();
    GameObject* cam = world_->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Camera>();
  }
  void TearDown() override {
    // The world goes first, so nothing built in it is alive when the size is put back for the next
    // test.
    world_.reset();
    Screen::SetSize(1920, 1080);
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* o = world_->CreateObject(name, nullptr, &RectTransform::StaticType());
    Canvas* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }

  RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 anchored, Vec2 size) {
    GameObject* o = world_->CreateObject(name, parent, &RectTransform::StaticType());
    // The unchecked cast holds because the object was created with RectTransform as its transform
    // type one line above.
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }

  // A centred picture of the given size and place on a parent.
  Image* MakeImage(const std::string& name, Transform* parent, Vec2 at, Vec2 size) {
    RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    return rt->gameObject()->AddComponent<Image>();
  }

  std::unique_ptr<World> world_;
  Camera* camera_ = nullptr;
};

inline void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}
