#pragma once
// Scene and prefab files are read on every start and every new scene: this
// reads their JSON text (comments allowed) straight into the same values the
// general JSON library makes, several times faster. It does not explain
// faults: on text it does not take as well-formed JSON it returns false, and
// the caller has the general library read it again for the message.
#include <string_view>

#include <nlohmann/json.hpp>

// True with `out` equal to nlohmann::json::parse(text, nullptr, true, true);
// false when that would fail (or might: anything unusual is left to it), and
// when arrays and objects nest more than `maxNesting` deep.
bool ReadJsonText(std::string_view text, nlohmann::json& out, int maxNesting = 512);
