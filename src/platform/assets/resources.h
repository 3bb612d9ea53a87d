#pragma once
// Pictures of the game's art by resource path: "Zoom_Gameplay_2/heart insides/heart/1"
// names art/Zoom_Gameplay_2/heart insides/heart/1.svg (or .png) under the content
// folder. Each path is read once and kept for the run, so the same path always
// gives the same Sprite.
#include <string>

class Sprite;

namespace Resources {
// The content folder (the game's content root unless set); pictures live in its art/ folder.
const std::string& ContentRoot();
void SetContentRoot(const std::string& folder);

// Never null: a path that names no usable picture gives a placeholder that
// draws as a magenta block, and logs one error naming the path and the file.
Sprite* LoadSprite(const std::string& path);
// Whether the path names a picture file (for validating scene files).
bool Exists(const std::string& path);
// The file a path would be read from ("" when the path is not allowed).
std::string FileFor(const std::string& path);

// A soft white disc, the default look of particles.
Sprite* SoftDisc();
}  // namespace Resources
