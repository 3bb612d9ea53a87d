#pragma once
// The web addresses the game opens, read from content/settings/game.json so
// that they can change without a rebuild.
#include <string>

struct WebLinks {
  std::string rate;       // the game's store page
  std::string moreGames;  // the maker's page in the store
  std::string privacy;    // the privacy policy
  std::string promotion;  // another game of the same maker

  // Read once, on first use; a missing or broken file is logged and leaves
  // the addresses empty (an empty address opens nothing).
  static const WebLinks& Get();
  static WebLinks Read(const std::string& path);
};

// Opens the address when there is one.
void OpenWebLink(const std::string& url);
