#pragma once
// The pulse that marks the piece to use next: a looping scale tween on the
// piece. Switched on, it beats around the size the piece has now; switched
// off, the piece goes back to that size.
class GameObject;

namespace Pulse {
void Set(GameObject* piece, bool on);
}  // namespace Pulse
