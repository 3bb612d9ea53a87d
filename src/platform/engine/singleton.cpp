/*
 * Claim hooks gather in one shared list as Singleton objects are built; when a hook is about to
 * run, the matching ones write into a registry's own list of one claim per kind.
 */
#include "platform/engine/singleton.h"

#include <algorithm>

#include "platform/engine/reflection.h"

namespace {
struct ClaimHook {
  const TypeInfo* type;
  ClaimWhen when;
  void (*claim)(Component&);
};
// Built on first use, since Add may run during static initialisation, before a plain global here
// would exist.
std::vector<ClaimHook>& Hooks() {
  static std::vector<ClaimHook> hooks;
  return hooks;
}
}  // namespace

void SingletonClaims::Add(const TypeInfo& type, ClaimWhen when, void (*claim)(Component&)) {
  Hooks().push_back({&type, when, claim});
}

void SingletonClaims::Run(Component& component, ClaimWhen when) {
  const std::vector<ClaimHook>& hooks = Hooks();
  if (hooks.empty()) return;
  // Climbing the base types lets a derived component make its bases' claims too.
  for (const TypeInfo* t = &component.Type(); t; t = t->base)
    for (const ClaimHook& h : hooks)
      if (h.type == t && h.when == when) h.claim(component);
}

void SingletonRegistry::Set(const std::type_info& kind, Component* component) {
  auto it = std::find_if(claims_.begin(), claims_.end(), [&](const auto& claim) { return claim.first == &kind; });
  if (!component) {
    if (it != claims_.end()) claims_.erase(it);
  } else if (it != claims_.end()) {
    it->second = component;
  } else {
    claims_.emplace_back(&kind, component);
  }
}

void SingletonRegistry::OnComponentDestroyed(Component* component) {
  std::erase_if(claims_, [component](const auto& claim) { return claim.second == component; });
}
