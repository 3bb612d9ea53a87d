#pragma once
// Turns a field's JSON in a scene file into an engine Value.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/reflection.h"

// Finds the object a reference path names; false (with error) when it cannot.
using ReferenceResolver = std::function<bool(const std::string& path, const TypeInfo* mustCarry, GameObject*& out, std::string& error)>;

bool JsonToValue(const nlohmann::json& j, const FieldInfo& field, const ReferenceResolver& resolve, Value& out, std::string& error);

// A plain JSON value as the closest Value (numbers, bools, strings, arrays of numbers as vectors).
Value PlainJsonToValue(const nlohmann::json& j);
