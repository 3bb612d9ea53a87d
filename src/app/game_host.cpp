/*
 * Joins one world's modules to the window or offscreen picture, to the test ads and to whoever
 * plays, a person or a script. Input arrives by two roads, SDL events through HandleEvent and
 * scripted calls such as PointerDown. On both, the recorder hears a press first, then the ads may
 * claim it, and what is left goes to the input module. Ads measure from the top left and the
 * screen from the bottom left, so points and rectangles are flipped where the two meet.
 * InstallModules has to run before any input, since it sets the input module pointer.
 */
#include "app/game_host.h"

#include <SDL.h>

#include "app/store_commit.h"
#include "automation/play_recorder.h"
#include "platform/audio/audio_world.h"
#include "platform/engine/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/offscreen_backend.h"
#include "platform/render/render_world.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sdk/sdk_sandbox.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tween.h"
#include "platform/ui/ui_raycast.h"

GameHost::GameHost(World& world, SdkSandbox& sdk, bool headless) : world_(world), sdk_(sdk), headless_(headless) {}

// The render module belongs to the world, which must outlive the host, while the backend is owned
// here and the overlay callback holds this host. Both are taken back first, or a later draw would
// reach freed objects.
GameHost::~GameHost() {
  if (auto* render = world_.FindModule<RenderWorld>()) {
    render->SetBackend(nullptr);
    render->SetOverlay({});
  }
}

void GameHost::InstallModules(int width, int height, std::unique_ptr<RenderBackend> window) {
  world_.Module<StoreCommitModule>();
  input_ = &world_.Module<InputModule>();
  world_.Module<AudioWorld>();
  RenderWorld& render = world_.Module<RenderWorld>();
  if (window) {
    backend_ = std::move(window);
    // The size the window really got replaces the one asked for.
    Screen::SetSize(backend_->width(), backend_->height());
    render.SetBackend(backend_.get());
  } else {
    // Headless frames are drawn only for screenshots: the picture to draw
    // them into is made at the first one.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Screen::SetSize(width_, height_);
  }
  render.SetOverlay([this](DrawList& list) { DrawOverlays(list); });
  // Pointer events over sprites go to the one drawn on top.
  Physics2D::SetSortKey([](const GameObject* o) {
    const SpriteRenderer* s = o->GetComponent<SpriteRenderer>();
    return s ? s->sortingOrder : 0;
  });
}

void GameHost::AfterFrame() {
  // The game calls this after every frame it runs; the flag lets only the first call through.
  if (soundPrepared_) return;
  soundPrepared_ = true;
  world_.Module<AudioWorld>().Prepare();
}

namespace {
// Dark words on a light panel, light words on a dark one.
SDL_Color TextOn(const SdkColor& back) {
  // Weighted brightness from 0 to 255: white gives 255 and gets dark words, pure red gives about
  // 76 and gets white ones. Even pure green, at about 149.7, stays under the limit.
  const float luminance = 0.299f * back.r + 0.587f * back.g + 0.114f * back.b;
  return luminance > 150 ? SDL_Color{30, 30, 40, 255} : SDL_Color{255, 255, 255, 255};
}

const char* CloseWord(AdOverlayKind kind) {
  switch (kind) {
    case AdOverlayKind::ConsentForm: return "Consent";
    case AdOverlayKind::ReviewDialog: return "Submit";
    default: return "X";
  }
}
}  // namespace

// The render module calls this with its draw list, and the ads are laid out for that list's size.
// They are added in the sandbox's order, each as background, label, then close button.
void GameHost::DrawOverlays(DrawList& list) {
  const SdkVec2 size{static_cast<float>(list.width()), static_cast<float>(list.height())};
  for (const AdOverlay& ad : sdk_.VisibleOverlays(size)) {
    const Color back{ad.background.r / 255.0f, ad.background.g / 255.0f, ad.background.b / 255.0f, ad.background.a / 255.0f};
    list.AddPixelRect(ad.rect.x, ad.rect.y, ad.rect.w, ad.rect.h, back);
    TextBlock& label = list.AddPixelText(ad.rect.x, ad.rect.y, ad.rect.w, ad.rect.h);
    label.text = ad.label;
    label.bold = true;
    // Three tenths of the ad's height, within limits: a height of 100 gives 30, 40 gives 12 raised
    // to 14, and 200 gives 60 lowered to 48.
    label.fontSize = std::clamp(ad.rect.h * 0.3f, 14.0f, 48.0f);
    label.color = TextOn(ad.background);
    if (ad.closeButton) {
      const SdkRect& c = *ad.closeButton;
      list.AddPixelRect(c.x, c.y, c.w, c.h, Color(0.1f, 0.1f, 0.1f, 0.85f));
      TextBlock& word = list.AddPixelText(c.x, c.y, c.w, c.h);
      word.text = CloseWord(ad.kind);
      word.bold = true;
      word.fontSize = c.h * 0.5f;
      word.color = {255, 255, 255, 255};
    }
  }
}

std::string GameHost::OverlayAt(Vec2 screen) const {
  const SdkVec2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const SdkVec2 p{screen.x, size.y - screen.y};
  const std::vector<AdOverlay> overlays = sdk_.VisibleOverlays(size);
  // Backwards, because DrawOverlays adds them front to back of the list and the last one added
  // lies on top.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
    if (it->rect.Contains(p)) return it->label;
  return {};
}

void GameHost::PublishCoveredAreas() {
  const SdkVec2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Most frames no banner moves and the screen keeps its size.
  const std::uint64_t changes = sdk_.BannerFrameChanges();
  // The published_ flag makes the first call go through even when the change count is still 0.
  if (published_ && changes == publishedChanges_ && size.x == publishedSize_.x && size.y == publishedSize_.y) return;
  published_ = true;
  publishedChanges_ = changes;
  publishedSize_ = size;
  std::vector<ScreenArea> areas;
  // An ad rectangle starts at its top edge, a screen area at its bottom one: on a screen 1080
  // high, a banner at y 980 and 100 high gives 1080 - 980 - 100 = 0, the bottom of the screen.
  for (const SdkRect& r : sdk_.BannerFrames(size)) areas.push_back({r.x, size.y - r.y - r.h, r.w, r.h});
  Screen::SetCoveredAreas(std::move(areas));
}

bool GameHost::Covered() const { return sdk_.FullScreenAdShowing(); }

bool GameHost::TapAd(Vec2 screen) {
  // The ads lie out their rectangles with the origin at the top left.
  const SdkVec2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return sdk_.HandleTap({screen.x, size.y - screen.y}, size);
}

// The order of the checks matters: F11 and size changes are handled here and never recorded, the
// recorder comes before the ads, and the input module gets only what neither an ad nor a covering
// ad has kept.
bool GameHost::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return false;
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
    if (auto* window = dynamic_cast<SdlWindowBackend*>(backend_.get())) window->ToggleFullScreen();
    return true;
  }
  if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
    Screen::SetSize(backend_->width(), backend_->height());
    return true;
  }
  if (recorder_) {
    // Before the ads take their taps: a replay taps them too.
    int w = 1, h = 1;
    if (auto* window = dynamic_cast<SdlWindowBackend*>(backend_.get())) SDL_GetWindowSize(window->window(), &w, &h);
    RecordWindowInput(e, w, h);
  }
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    int w = 1, h = 1;
    SDL_GetWindowSize(SDL_GetWindowFromID(e.button.windowID), &w, &h);
    // Scales window coordinates to screen pixels and turns y upwards: with a 1280x720 window and a
    // 2560x1440 screen, a click at (640, 180) becomes (1280, 1080).
    const Vec2 screen{e.button.x * Screen::width() / static_cast<float>(w),
                      (h - e.button.y) * Screen::height() / static_cast<float>(h)};
    if (TapAd(screen)) {
      pressOnAd_ = true;
      return true;
    }
  }
  // The moves and the release after a press on an ad are swallowed, since the game never heard
  // that press.
  if (pressOnAd_ && (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION)) {
    if (e.type == SDL_MOUSEBUTTONUP) pressOnAd_ = false;
    return true;
  }
  // Under a full-screen ad the game hears no presses, moves or keys, only a
  // release it was owed and what happens to its window.
  if (Covered() && e.type != SDL_MOUSEBUTTONUP && e.type != SDL_WINDOWEVENT) return true;
  // Without a window the size stays 1 x 1, so later divisions by it are never by zero.
  int w = 1, h = 1;
  if (auto* window = dynamic_cast<SdlWindowBackend*>(backend_.get())) SDL_GetWindowSize(window->window(), &w, &h);
  input_->FromSdlEvent(e, w, h);
  return true;
}

void GameHost::RecordWindowInput(const SDL_Event& e, int w, int h) {
  // Window pixels (origin top-left) to screen pixels, as the input takes them.
  const auto mouse = [&](int x, int y) {
    return Vec2{x * Screen::width() / static_cast<float>(w), (h - y) * Screen::height() / static_cast<float>(h)};
  };
  // SDL gives finger positions as fractions of the window from the top left, so y 0.25 on a screen
  // 1080 high becomes 810.
  const auto finger = [&](float x, float y) { return Vec2{x * Screen::width(), (1 - y) * Screen::height()}; };
  const bool mouseAsFinger = (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) &&
                            e.tfinger.touchId == SDL_MOUSE_TOUCHID;
  if (mouseAsFinger) return;  // the mouse is recorded as itself
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A touch screen's own events are recorded as a finger's.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      if (e.type == SDL_MOUSEBUTTONDOWN) recorder_->Press(mouse(e.button.x, e.button.y));
      else recorder_->Release();
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) recorder_->Move(mouse(e.motion.x, e.motion.y));
      return;
    case SDL_FINGERDOWN:
      // Only one finger is followed: -1 means none, and further fingers are left out until the
      // followed one lifts.
      if (recordedFinger_ < 0) {
        recordedFinger_ = e.tfinger.fingerId;
        recorder_->Press(finger(e.tfinger.x, e.tfinger.y));
      }
      return;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == recordedFinger_) recorder_->Move(finger(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId == recordedFinger_) {
        recordedFinger_ = -1;
        recorder_->Release();
      }
      return;
    case SDL_KEYDOWN:
      // A held key repeats its key-down event, but counts as one press of back.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) recorder_->Back();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) recorder_->Focus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) recorder_->Focus(false);
      return;
    case SDL_APP_WILLENTERBACKGROUND: recorder_->Focus(false); return;
    case SDL_APP_DIDENTERFOREGROUND: recorder_->Focus(true); return;
    default: return;
  }
}

bool GameHost::ScreenPointOf(GameObject* object, Vec2& out, std::string& error) {
  if (UiRaycast::ScreenPointOf(object, out)) return true;
  error = "no camera shows \"" + object->name() + "\"";
  return false;
}

// Returns the name of the ad that took the press, or an empty string when the game got it. The
// label is read before the tap, so it names what lay under the pointer whatever the tap does to
// the overlays. An ad with no label still returns some words, or the caller would think the game
// was pressed.
std::string GameHost::PointerDown(Vec2 screen) {
  if (recorder_) recorder_->Press(screen);
  const std::string over = OverlayAt(screen);
  pressOnAd_ = TapAd(screen);
  if (!pressOnAd_) input_->PointerDown(screen);
  return pressOnAd_ ? (over.empty() ? std::string("a test ad") : over) : std::string();
}

void GameHost::PointerMove(Vec2 screen) {
  if (recorder_) recorder_->Move(screen);
  if (!pressOnAd_ && !Covered()) input_->PointerMove(screen);
}

void GameHost::PointerUp() {
  if (recorder_) recorder_->Release();
  // The release of a press on an ad ends there. Any other goes to the game even under a
  // full-screen ad, so a press begun before the ad appeared does not stay held.
  if (pressOnAd_) pressOnAd_ = false;
  else input_->PointerUp();
}

void GameHost::BackKey() {
  // Recorded even when an ad then keeps the key, just as HandleEvent records before it looks at
  // the ads.
  if (recorder_) recorder_->Back();
  if (Covered()) return;  // the ad's activity has the back key
  input_->KeyDown(KeyCode::Escape);
  input_->KeyUp(KeyCode::Escape);
}

// Passed on even under a full-screen ad, as window events are in HandleEvent.
void GameHost::Focus(bool gained) {
  if (recorder_) recorder_->Focus(gained);
  input_->FocusChanged(gained);
}

bool GameHost::IsTweening(GameObject* object) {
  // Two sources are asked: tweens running on the object, then its tween components.
  if (Tween::IsTweening(object)) return true;
  // A tween component plays while it is on (a once-tween switches itself off at its end).
  for (UiTween* t : object->GetComponents<UiTween>())
    if (t->isActiveAndEnabled()) return true;
  return false;
}

bool GameHost::EventLogged(const std::string& name) { return sdk_.Analytics().LoggedThisRun(name); }

void GameHost::RequestScreenshot(const std::string& path) {
  RenderWorld& render = world_.Module<RenderWorld>();
  // Only a headless host gets here without a backend. The picture is made once, at the size kept
  // by InstallModules, and must be attached before the request so that the render module has
  // something to draw into.
  if (!backend_) {
    backend_ = std::make_unique<OffscreenBackend>(width_, height_);
    render.SetBackend(backend_.get());
  }
  render.RequestScreenshot(path);
}

bool GameHost::ScreenshotWritten(std::string& error) { return world_.Module<RenderWorld>().ScreenshotWritten(error); }
