/*
 * Translates dependency statuses into their printed form, and the settings' spelling back into a
 * status, by scanning one shared table.
 */
#include "platform/sdk/analytics.h"

#include <array>
#include <utility>

namespace {
struct StatusName {
  DependencyStatus status;
  std::string_view printed;
  std::string_view setting;
};

// A new status needs a row here and a larger array size. Without the row ToString prints it as
// "UnavailableOther" and no setting can select it.
constexpr std::array<StatusName, 8> kStatusNames{{
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "unavailable-disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "unavailable-invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "unavailable-missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "unavailable-permission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", "unavailable-update-required"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "unavailable-updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "unavailable-other"},
}};
}  // namespace

std::string_view ToString(DependencyStatus status) {
  for (const StatusName& n : kStatusNames)
    if (n.status == status) return n.printed;
  return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
  for (const StatusName& n : kStatusNames)
    if (n.setting == name) return n.status;
  // The match is exact, so "Available" with a capital or an empty name ends here, and the caller
  // decides what an unknown name means.
  return std::nullopt;
}
