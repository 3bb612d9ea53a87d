/*
 * Reads the game's web addresses from a JSON settings file and opens one on request. Get runs Read
 * on its first call and keeps the result, so later edits to the file show only after a restart.
 */
#include "shell/web_links.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/content.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"

WebLinks WebLinks::Read(const std::string& path) {
  WebLinks links;
  std::string text;
  if (!Content::Read(path, text)) {
    Log::Error(path + ": cannot be read; web links stay empty");
    return links;
  }
  // The false turns parse exceptions off: broken text gives a discarded value, which fails the
  // is_object test below. The true lets the file hold comments.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (!j.is_object() || !j.contains("links") || !j["links"].is_object()) {
    Log::Error(path + ": expected {\"links\": {...}}; web links stay empty");
    return links;
  }
  const auto& l = j["links"];
  auto take = [&](const char* key, std::string& out) {
    if (l.contains(key) && l[key].is_string()) out = l[key].get<std::string>();
    else Log::Error(path + ": links." + key + " is missing or not a string");
  };
  take("rate", links.rate);
  take("moreGames", links.moreGames);
  take("privacy", links.privacy);
  take("promotion", links.promotion);
  return links;
}

const WebLinks& WebLinks::Get() {
  static const WebLinks links = Read("settings/game.json");
  return links;
}

void OpenWebLink(const std::string& url) {
  if (!url.empty()) Application::OpenURL(url);
}
