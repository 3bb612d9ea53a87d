#pragma once
// Whether the game can open its window here. Without a display SDL falls back
// to a driver that draws nowhere, and the game would run unseen.
#include <optional>
#include <string>

namespace DisplayCheck {
// Before SDL starts: the reason there is no display to show a window on.
std::optional<std::string> BeforeVideoStarts();
// After SDL started: the reason its video driver shows nothing.
std::optional<std::string> AfterVideoStarted();
// The one line the program prints before it exits with status 1.
std::string Message(const std::string& reason);
}  // namespace DisplayCheck
