// SDL and its font library, loaded by the game program at its first call into
// either rather than with the program. A headless run that draws nothing never
// calls them, and so never pays for loading SDL's chain of some fifty
// libraries (windowing systems, sound servers, their codecs) at every start;
// the window opens them with its first call, SDL_Init.
//
// Every SDL call the game makes is defined here with SDL's own signature (the
// compiler checks each against SDL's headers) and passes the call on to the
// library. A call into SDL the game did not make before has no definition
// here yet and stops the link: add its line below.
#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {
void* Open(const char* file) {
  // Global, as if linked: SDL's own plug-ins and the sound and picture
  // libraries the game loads later find the same SDL.
  void* library = dlopen(file, RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    std::fprintf(stderr, "ventricle: cannot load %s: %s\n", file, dlerror());
    std::_Exit(127);  // as the loader does when a linked library is missing
  }
  return library;
}

void* Sdl() {
  static void* const library = Open("libSDL2-2.0.so.0");
  return library;
}

void* Ttf() {
  static void* const library = (Sdl(), Open("libSDL2_ttf-2.0.so.0"));
  return library;
}

// The call as the loader would have bound it had the program been linked to
// the library: the first definition in load order, so that a library loaded
// ahead of everything (LD_PRELOAD, as the first-frame benchmark does) still
// stands in for it. Never this program's own pass-through (`self`).
void* Real(const char* name, bool font, void* self) {
  void* library = font ? Ttf() : Sdl();
  void* call = dlsym(RTLD_DEFAULT, name);
  if (!call || call == self) call = dlsym(library, name);
  if (!call) {
    std::fprintf(stderr, "ventricle: %s has no %s\n", font ? "SDL2_ttf" : "SDL2", name);
    std::_Exit(127);
  }
  return call;
}
}  // namespace

#define VT_LATE(font, ret, name, params, args)                                 \
  extern "C" ret name params {                                                 \
    static const auto real =                                                   \
        reinterpret_cast<decltype(&name)>(Real(#name, font, reinterpret_cast<void*>(&name))); \
    return real args;                                                          \
  }
#define VT_SDL(ret, name, params, args) VT_LATE(false, ret, name, params, args)
#define VT_TTF(ret, name, params, args) VT_LATE(true, ret, name, params, args)

// Start-up, errors, memory, libraries.
VT_SDL(int, SDL_Init, (Uint32 flags), (flags))
VT_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
VT_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
VT_SDL(void, SDL_Quit, (void), ())
VT_SDL(const char*, SDL_GetError, (void), ())
VT_SDL(void, SDL_free, (void* mem), (mem))
VT_SDL(void, SDL_GetMemoryFunctions,
       (SDL_malloc_func* malloc_func, SDL_calloc_func* calloc_func, SDL_realloc_func* realloc_func, SDL_free_func* free_func),
       (malloc_func, calloc_func, realloc_func, free_func))
VT_SDL(int, SDL_SetMemoryFunctions,
       (SDL_malloc_func malloc_func, SDL_calloc_func calloc_func, SDL_realloc_func realloc_func, SDL_free_func free_func),
       (malloc_func, calloc_func, realloc_func, free_func))
VT_SDL(const char*, SDL_GetHint, (const char* name), (name))
VT_SDL(void*, SDL_LoadObject, (const char* file), (file))
VT_SDL(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
VT_SDL(char*, SDL_GetBasePath, (void), ())
VT_SDL(int, SDL_SetThreadPriority, (SDL_ThreadPriority priority), (priority))
VT_SDL(void, SDL_TLSCleanup, (void), ())

// Files.
VT_SDL(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
VT_SDL(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
VT_SDL(int, SDL_RWclose, (SDL_RWops* context), (context))
VT_SDL(size_t, SDL_RWread, (SDL_RWops* context, void* ptr, size_t size, size_t count), (context, ptr, size, count))
VT_SDL(Sint64, SDL_RWseek, (SDL_RWops* context, Sint64 offset, int whence), (context, offset, whence))
VT_SDL(Sint64, SDL_RWsize, (SDL_RWops* context), (context))

// The window and its events.
VT_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
       (title, x, y, w, h, flags))
VT_SDL(void, SDL_DestroyWindow, (SDL_Window* window), (window))
VT_SDL(Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window))
VT_SDL(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
VT_SDL(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
VT_SDL(void, SDL_SetWindowMinimumSize, (SDL_Window* window, int w, int h), (window, w, h))
VT_SDL(int, SDL_SetWindowFullscreen, (SDL_Window* window, Uint32 flags), (window, flags))
VT_SDL(const char*, SDL_GetCurrentVideoDriver, (void), ())
VT_SDL(int, SDL_PollEvent, (SDL_Event* event), (event))

// Surfaces.
VT_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int w, int h, int depth, Uint32 format),
       (flags, w, h, depth, format))
VT_SDL(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 format, Uint32 flags), (src, format, flags))
VT_SDL(SDL_Surface*, SDL_DuplicateSurface, (SDL_Surface* surface), (surface))
VT_SDL(void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
VT_SDL(int, SDL_FillRect, (SDL_Surface* dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
VT_SDL(int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* from, SDL_Surface* dst, SDL_Rect* to),
       (src, from, dst, to))
VT_SDL(int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode mode), (surface, mode))
VT_SDL(Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))

// Renderers and textures.
VT_SDL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
VT_SDL(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface))
VT_SDL(void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
VT_SDL(int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
VT_SDL(int, SDL_GetRenderDriverInfo, (int index, SDL_RendererInfo* info), (index, info))
VT_SDL(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
VT_SDL(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h),
       (renderer, format, access, w, h))
VT_SDL(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface), (renderer, surface))
VT_SDL(void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
VT_SDL(int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h),
       (texture, format, access, w, h))
VT_SDL(int, SDL_LockTexture, (SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch),
       (texture, rect, pixels, pitch))
VT_SDL(void, SDL_UnlockTexture, (SDL_Texture* texture), (texture))
VT_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode mode), (texture, mode))
VT_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode mode), (texture, mode))
VT_SDL(int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
VT_SDL(int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha))
VT_SDL(int, SDL_SetTextureUserData, (SDL_Texture* texture, void* userdata), (texture, userdata))
VT_SDL(void*, SDL_GetTextureUserData, (SDL_Texture* texture), (texture))
VT_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode mode), (renderer, mode))
VT_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
VT_SDL(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
VT_SDL(int, SDL_RenderCopyF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to),
       (renderer, texture, from, to))
VT_SDL(int, SDL_RenderCopyExF,
       (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to, const double angle,
        const SDL_FPoint* center, const SDL_RendererFlip flip),
       (renderer, texture, from, to, angle, center, flip))
VT_SDL(int, SDL_RenderFillRectF, (SDL_Renderer* renderer, const SDL_FRect* rect), (renderer, rect))
VT_SDL(int, SDL_RenderGeometry,
       (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
        int indexCount),
       (renderer, texture, vertices, vertexCount, indices, indexCount))
VT_SDL(int, SDL_RenderFlush, (SDL_Renderer* renderer), (renderer))
VT_SDL(void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
VT_SDL(int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
       (renderer, rect, format, pixels, pitch))

// Text.
VT_TTF(int, TTF_Init, (void), ())
VT_TTF(void, TTF_Quit, (void), ())
VT_TTF(TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size))
VT_TTF(void, TTF_CloseFont, (TTF_Font* font), (font))
VT_TTF(int, TTF_FontHeight, (const TTF_Font* font), (font))
VT_TTF(int, TTF_FontLineSkip, (const TTF_Font* font), (font))
VT_TTF(int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h))
VT_TTF(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color color), (font, text, color))
