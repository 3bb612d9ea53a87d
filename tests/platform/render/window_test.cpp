// The game window, opened on whatever video driver SDL has (the dummy driver
// in CI): it draws every frame and its screenshots read back what it drew.
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/sdl_window_backend.h"
#include "render_test_support.h"

namespace {
class WindowTest : public RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    started_ = true;
  }
  void TearDown() override {
    RenderScene::TearDown();
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool started_ = false;
};
}  // namespace

TEST_F(WindowTest, TheWindowDrawsEveryFrameAndSetsTheScreenSize) {
  Screen::SetSize(100, 100);
  SdlWindowBackend window("Ventricle test");
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(window.width(), 1280);
  EXPECT_EQ(window.height(), 720);
  camera_->backgroundColor = {0, 0, 1, 1};
  AddSprite("Red", "test/red_square", {0, 0, 0})->transform()->SetLocalScale({2, 2, 1});
  render().SetBackend(&window);
  const std::string file = (std::filesystem::path(testing::TempDir()) / "window_frame.png").string();
  world_->Frame(1.0 / 60);
  world_->Frame(1.0 / 60);
  EXPECT_EQ(render().framesDrawn(), 2);
  EXPECT_EQ(Screen::width(), 1280);  // the window's size became the screen's
  EXPECT_EQ(Screen::height(), 720);
  render().RequestScreenshot(file);
  world_->Frame(1.0 / 60);
  std::string error;
  ASSERT_TRUE(render().ScreenshotWritten(error)) << error;
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_TRUE(ColorNear(PixelAt(png, 640, 360), 255, 0, 0));
  EXPECT_TRUE(ColorNear(PixelAt(png, 10, 10), 0, 0, 255));
  SDL_FreeSurface(png);
  window.ToggleFullScreen();
  EXPECT_EQ(Screen::fullScreen(), window.fullScreen());
  render().SetBackend(nullptr);
}

// The video starts with an empty compose table, and the player's own setting
// is back afterwards for the programs the game opens (a web page).
TEST(WindowVideo, StartingTheVideoLeavesTheComposeSettingAsItWas) {
  for (const char* own : {"/tmp/players.compose", static_cast<const char*>(nullptr)}) {
    if (own) setenv("XCOMPOSEFILE", own, 1);
    else unsetenv("XCOMPOSEFILE");
    if (!SdlWindowBackend::StartVideo()) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const char* after = std::getenv("XCOMPOSEFILE");
    if (own) EXPECT_STREQ(after, own);
    else EXPECT_EQ(after, nullptr);
  }
  unsetenv("XCOMPOSEFILE");
}
