#pragma once
// The game's two faces, regular and bold, opened at any pixel size. The font
// files are looked up when first needed; a missing one is reported once.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Fonts {
// Null when the font cannot be opened (the error was logged).
TTF_Font* Get(bool bold, int pixelSize);
// The file used for a face, or "" when none was found.
std::string FileFor(bool bold);
// The pixel size text is rasterised at to be drawn `pixels` high: the next
// step of a fixed ladder, so a pulsing label is not rasterised every frame.
int SizeStep(float pixels);
}  // namespace Fonts
