#pragma once
// Makes the objects of a checked scene or prefab.
#include "platform/scene_file/scene_blueprint.h"

class GameObject;
class Transform;
class World;

// Inside the world's batch, so every reference is set before any Awake.
void BuildScene(World& world, const SceneBlueprint& scene);
// One object tree (a prefab made at run time), woken before it returns.
GameObject* BuildObject(World& world, const ObjectBlueprint& blueprint, Transform* parent);
