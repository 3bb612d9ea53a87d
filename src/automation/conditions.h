#pragma once
// Checking what the game shows and stores against a play script's condition.
#include <string>

#include "automation/play_script.h"

class DriverHost;
class World;

enum class Verdict { Holds, Fails, CannotRun };

// actual: what was found, for "expected ... but ..." messages.
Verdict Evaluate(World& world, DriverHost& host, const Condition& c, std::string& actual);
