#pragma once
// Finding the objects a play script names:
//   "Root/Child/Leaf"  a path of names (or child indices) from a root
//   =Name              the first object with that name, active ones first
//   @Type              the first object carrying that component type
//   @Type.field[i]     the object a reflected field refers to (element i of an array)
// each optionally followed by /Name or /N segments.
#include <string>

#include "automation/play_script.h"

class GameObject;
class World;

GameObject* ResolveSelector(World& world, const Selector& selector, std::string& error);
