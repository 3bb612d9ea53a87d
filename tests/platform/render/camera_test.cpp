// The main camera's mapping between screen pixels, viewport points and the
// world, and which camera is the main one.
#include "render_test_support.h"

namespace {
class CameraTest : public RenderScene {};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

// The camera sits away from the origin, so a mapping that ignored its position would fail.
TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAtSeveralWindowSizes) {
  struct Size { int w, h; } sizes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {1080, 1920}};
  cameraObject_->transform()->SetPosition({3, -2, -10});
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetSize(s.w, s.h);
    const float aspect = static_cast<float>(s.w) / s.h;
    // The pointer at depth 10 lies on the plane z = 0, 10 in front of the camera.
    ExpectNear(camera_->ScreenToWorldPoint({s.w / 2.0f, s.h / 2.0f, 10}), {3, -2, 0});
    // The view reaches 5.4 units up and down and 5.4 times the aspect to each side. At 1920x1080
    // that is 9.6, so the lower left pixel maps to (3 - 9.6, -2 - 5.4) = (-6.6, -7.4).
    ExpectNear(camera_->ScreenToWorldPoint({0, 0, 10}), {3 - 5.4f * aspect, -2 - 5.4f, 0});
    ExpectNear(camera_->ScreenToWorldPoint({float(s.w), float(s.h), 10}), {3 + 5.4f * aspect, -2 + 5.4f, 0});
    // The third point has depth 4, so the depth must survive the round trip as well. The tolerance
    // is in pixels and grows with the window's width: 2.56 at 1280.
    for (Vec3 screen : {Vec3(10, 20, 10), Vec3(s.w * 0.7f, s.h * 0.2f, 10), Vec3(s.w - 1.0f, 5, 4)})
      ExpectNear(camera_->WorldToScreenPoint(camera_->ScreenToWorldPoint(screen)), screen, 2e-3f * s.w);
    ExpectNear(camera_->ViewportToWorldPoint({1, 1, 10}), camera_->ScreenToWorldPoint({float(s.w), float(s.h), 10}));
    ExpectNear(camera_->ScreenToViewportPoint({s.w / 4.0f, s.h / 2.0f, 10}), {0.25f, 0.5f, 10});
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  camera_->orthographicSize = 5;
  Screen::SetSize(1080, 1920);
  ExpectNear(camera_->ViewportToWorldPoint({0.5f, 1, 10}), {0, 5, 0});
  // The view is 10 units high, so a 1080x1920 window shows 10 * 0.5625 = 5.625 units across.
  EXPECT_NEAR(camera_->view().width(), 10 * 1080.0f / 1920.0f, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheOneTaggedMainCameraWhileItIsEnabled) {
  GameObject* other = world_->CreateObject("Other");
  // This camera has no tag, so it is the main one only while the tagged camera is inactive or
  // destroyed.
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera_);
  cameraObject_->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  cameraObject_->SetActive(true);
  EXPECT_EQ(Camera::main(), camera_);
  world_->DestroyImmediate(cameraObject_);
  EXPECT_EQ(Camera::main(), second);
}
