#pragma once
// A menu whose scene change found no such scene in the build stays usable:
// the loading panel goes and the cover clears again.
class GameObject;

void RecoverFromFailedLoad(GameObject* loadingPanel);
