#pragma once
// Deployment settings laid over the services' components: a JSON file of
//   { "TypeName": { "field": value, ... }, ... }
// applied to every component of that type under an object. Values are never
// logged (the file holds the ad network's SDK key).
#include <string>
#include <vector>

class GameObject;

namespace ServicesSettings {
// Every problem comes back as "FILE: Type.field: problem".
std::vector<std::string> ApplyFile(const std::string& path, GameObject& root);
std::vector<std::string> ApplyText(const std::string& text, const std::string& fileName, GameObject& root);
}  // namespace ServicesSettings
