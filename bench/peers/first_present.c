/* Preloaded into a program (LD_PRELOAD) to time its first presented frame
   without changing it: the first SDL_RenderPresent is let through, then the
   moment (CLOCK_MONOTONIC, ns) and the peak resident memory so far are written
   to the file named by FIRST_PRESENT_OUT and the process ends at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

static long PeakKiB(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kib = -1;
  while (f && fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  if (f) fclose(f);
  return kib;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  void (*next)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (next) next(renderer);
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* out = getenv("FIRST_PRESENT_OUT");
  FILE* f = out ? fopen(out, "w") : stderr;
  if (f) {
    fprintf(f, "%lld %ld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, PeakKiB());
    if (f != stderr) fclose(f);
  }
  _exit(0);
}
