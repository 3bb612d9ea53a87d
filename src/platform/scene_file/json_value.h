#pragma once
// Turns a field's JSON in a scene file into an engine Value.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/reflection.h"

// Finds the object a reference path names; false (with error) when it cannot.
using ReferenceResolver = std::function<bool(const std::string& path, const TypeInfo* mustCarry, GameObject*& out, std::string& error)>;

bool JsonToValue(const nlohmann::json& j, const FieldInfo& field, const ReferenceResolver& resolve, Value& out, std::string& error);

// The member `key` of an object, or null (also when `j` is not an object).
const nlohmann::json* JsonMember(const nlohmann::json& j, std::string_view key);

// A plain JSON value as the closest Value (numbers, bools, strings, arrays of numbers as vectors).
Value PlainJsonToValue(const nlohmann::json& j);
