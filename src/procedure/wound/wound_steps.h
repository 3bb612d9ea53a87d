#pragma once
// What one opening or closing tap does to the wound and its clips: the wound
// grows along x by `step` (shrinks when negative) and the clips move apart by
// the same amount.
class GameObject;

namespace WoundSteps {
void Spread(GameObject* wound, GameObject* clipLeft, GameObject* clipRight, float step);
}  // namespace WoundSteps
