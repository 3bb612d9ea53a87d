/*
 * Gives each derived test a fresh world with one camera tagged MainCamera at z = -10 and a black
 * background, and takes it down again afterwards. A test adds sprites to that world, has frames
 * drawn through its render module, then reads pixels back and compares them with a tolerance. The
 * content root and the screen size belong to the whole process, not to the fixture, so TearDown
 * must put them back for the tests that follow.
 */
#pragma once
// A small world with a main camera, the test pictures under
// tests/platform/render/content, and helpers to read drawn pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"

inline const std::string kTestContent = std::string(VENTRICLE_SOURCE_DIR) + "/tests/platform/render/content";

class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Screen::SetSize(1920, 1080);
    // Has to come before the first AddSprite, which loads its picture by name through Resources.
    Resources::SetContentRoot(kTestContent);
    world_ = std::make_unique<World>();
    cameraObject_ = world_->CreateObject("Main Camera");
    cameraObject_->SetTag("MainCamera");
    cameraObject_->transform()->SetPosition({0, 0, -10});
    camera_ = cameraObject_->AddComponent<Camera>();
    camera_->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    // Destroys the world while the test content root still holds; cameraObject_ and camera_ must
    // not be used after this.
    world_.reset();
    Resources::SetContentRoot(VENTRICLE_CONTENT_DIR);
    Screen::SetSize(1920, 1080);
  }

  SpriteRenderer* AddSprite(const std::string& name, const std::string& picture, Vec3 at, int order = 0,
                            Transform* parent = nullptr) {
    GameObject* o = world_->CreateObject(name, parent);
    o->transform()->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite(picture);
    r->sortingOrder = order;
    return r;
  }

  RenderWorld& render() { return world_->Module<RenderWorld>(); }

  std::unique_ptr<World> world_;
  GameObject* cameraObject_ = nullptr;
  Camera* camera_ = nullptr;
};

// The colour of one pixel of a surface, any format.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  // A null surface or a point outside it gives zero in all four channels, which ColorNear accepts
  // as black because it ignores alpha.
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  SDL_LockSurface(s);
  // Rows are stepped by pitch, which counts bytes and may be larger than width times bytes per
  // pixel.
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 value = 0;
  // Copies just the pixel's own bytes, so a 3-byte pixel never reads past the row's end and value
  // keeps its fourth byte zero.
  std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_UnlockSurface(s);
  return c;
}

inline ::testing::AssertionResult ColorNear(SDL_Color c, int r, int g, int b, int tolerance = 8) {
  // The bound is inclusive and applies to each channel alone: with tolerance 8, a red of 247
  // passes for 255 and 246 does not.
  auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  if (near(c.r, r) && near(c.g, g) && near(c.b, b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                                       << "), expected (" << r << ", " << g << ", " << b << ")";
}
