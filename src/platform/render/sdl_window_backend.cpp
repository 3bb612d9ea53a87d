#include "platform/render/sdl_window_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/render/painter.h"
#include "platform/render/png_file.h"

bool SdlWindowBackend::StartVideo() {
#if defined(__unix__) && !defined(__ANDROID__)
  // When the video starts, the input method reads the locale's table of
  // compose sequences, thousands of lines. The game takes no typed text, so it
  // is given an empty table. Only for the start: programs the game opens
  // later (a web page) get the player's own.
  const char* own = std::getenv("XCOMPOSEFILE");
  const std::string saved = own ? own : "";
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (own) setenv("XCOMPOSEFILE", saved.c_str(), 1);
  else unsetenv("XCOMPOSEFILE");
  return status == 0;
#else
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#endif
}

namespace {
// A window made for OpenGL from the start when that is the renderer SDL will
// pick: otherwise SDL makes the window a second time when the renderer comes.
Uint32 RendererWindowFlag() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  SDL_RendererInfo first;
  const bool openGl = (asked && *asked) ? std::strcmp(asked, "opengl") == 0
                                        : SDL_GetRenderDriverInfo(0, &first) == 0 && std::strcmp(first.name, "opengl") == 0;
  return openGl ? SDL_WINDOW_OPENGL : 0;
}
}  // namespace

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (const Uint32 gl = RendererWindowFlag())
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags | gl);
  // Without OpenGL here the window is made plain, for whichever renderer works.
  if (!window_)
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    Log::Error(std::string("Render: cannot open the window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    Log::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
      // Software drawing goes into a plain window.
      SDL_DestroyWindow(window_);
      window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
      if (!window_) {
        Log::Error(std::string("Render: cannot open the window: ") + SDL_GetError());
        return;
      }
      SDL_SetWindowMinimumSize(window_, 320, 180);
    }
    r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::Error(std::string("Render: cannot draw into the window: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  Attach(r);
  // The window keeps drawing while new pictures are made; they appear when
  // ready. Those of the first frame start once it is shown.
  painter().textures().SetBackground(true);
  painter().textures().HoldBackground(true);
  Screen::SetSize(this->width(), this->height());
}

SdlWindowBackend::~SdlWindowBackend() {
  SDL_Renderer* r = renderer();
  Detach();
  if (r) SDL_DestroyRenderer(r);
  if (window_) SDL_DestroyWindow(window_);
}

int SdlWindowBackend::width() const {
  int w = 0, h = 0;
  if (renderer()) SDL_GetRendererOutputSize(renderer(), &w, &h);
  return w > 0 ? w : 1;
}

int SdlWindowBackend::height() const {
  int w = 0, h = 0;
  if (renderer()) SDL_GetRendererOutputSize(renderer(), &w, &h);
  return h > 0 ? h : 1;
}

void SdlWindowBackend::Present() {
  SDL_RenderPresent(renderer());
  if (shown_) return;
  shown_ = true;
  painter().textures().HoldBackground(false);
}

void SdlWindowBackend::ToggleFullScreen() {
  if (!window_) return;
  const bool on = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Render: cannot change full screen: ") + SDL_GetError());
    return;
  }
  fullScreen_ = on;
  Screen::SetFullScreen(on);
}

bool SdlWindowBackend::ReadPixels(Pixels& out, std::string& error) {
  out.width = width();
  out.height = height();
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  // Reads back the frame drawn and not yet presented.
  if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) == 0) return true;
  error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  return false;
}
