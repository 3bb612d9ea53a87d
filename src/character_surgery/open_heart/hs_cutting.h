#pragma once
// The snipping motion of the pliers and the scissors: the two jaws of the
// carried picture swing open and shut in a ping-pong while a cut lasts.
class GameObject;
class TweenRotation;

namespace HS {
// Adds the swinging to both jaws (a to -angle, b to +angle, 0.2 s a way).
void StartSnipping(GameObject* a, GameObject* b, float angle, TweenRotation*& ta, TweenRotation*& tb);
// Removes the swinging, if present, and closes the jaws.
void StopSnipping(TweenRotation*& ta, TweenRotation*& tb);
}  // namespace HS
