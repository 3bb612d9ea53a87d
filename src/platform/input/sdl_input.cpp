// Window events from SDL turned into the game's input.
#include <SDL.h>

#include "platform/engine/application.h"
#include "platform/input/input_module.h"

namespace {
KeyCode KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      return KeyCode::Escape;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

int MouseButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Window pixels (origin top-left, y down) to screen pixels (origin
// bottom-left, y up), scaled from the window's size to the screen's.
Vec2 ScreenPoint(float x, float y, int windowWidth, int windowHeight) {
  const float w = windowWidth > 0 ? static_cast<float>(windowWidth) : 1.0f;
  const float h = windowHeight > 0 ? static_cast<float>(windowHeight) : 1.0f;
  return {x * static_cast<float>(Screen::width()) / w, (h - y) * static_cast<float>(Screen::height()) / h};
}

// Fingers come normalised to 0..1 across the window.
Vec2 FingerPoint(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1 - y) * static_cast<float>(Screen::height())};
}
}  // namespace

bool InputModule::FromSdlEvent(const SDL_Event& e, int windowHeight) {
  // Same scale both ways: the window's width follows from the screen's aspect.
  const int windowWidth = Screen::height() > 0 ? windowHeight * Screen::width() / Screen::height() : windowHeight;
  return FromSdlEvent(e, windowWidth, windowHeight);
}

bool InputModule::FromSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive again as fingers; the copies SDL makes as a mouse are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const int button = MouseButtonOf(e.button.button);
      if (button < 0) return true;
      const Vec2 at = ScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowWidth, windowHeight);
      if (e.type == SDL_MOUSEBUTTONDOWN) MouseDown(button, at);
      else MouseUp(button, at);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        MouseMove(ScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), windowWidth, windowHeight));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A mouse that SDL also reports as a finger is already the pointer.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const Vec2 at = FingerPoint(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) FingerDown(e.tfinger.fingerId, at);
      else if (e.type == SDL_FINGERMOTION) FingerMove(e.tfinger.fingerId, at);
      else FingerUp(e.tfinger.fingerId, at);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = KeyOf(e.key.keysym.sym);
      if (key == KeyCode::None) return true;
      if (e.type == SDL_KEYUP) KeyUp(key);
      else if (!e.key.repeat) KeyDown(key);
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: FocusChanged(true); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: FocusChanged(false); return true;
        case SDL_WINDOWEVENT_LEAVE: MouseLeft(); return true;
        default: return false;
      }
    case SDL_APP_WILLENTERBACKGROUND: FocusChanged(false); return true;
    case SDL_APP_DIDENTERFOREGROUND: FocusChanged(true); return true;
    default: return false;
  }
}
