#include "platform/engine/singleton.h"

#include <algorithm>

void SingletonRegistry::Set(std::type_index kind, Component* component) {
  auto it = std::find_if(claims_.begin(), claims_.end(), [&](const auto& claim) { return claim.first == kind; });
  if (!component) {
    if (it != claims_.end()) claims_.erase(it);
  } else if (it != claims_.end()) {
    it->second = component;
  } else {
    claims_.emplace_back(kind, component);
  }
}

void SingletonRegistry::OnComponentDestroyed(Component* component) {
  std::erase_if(claims_, [component](const auto& claim) { return claim.second == component; });
}
