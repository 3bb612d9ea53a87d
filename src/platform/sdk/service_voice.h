#pragma once
// How a sandbox service speaks: a log line under the service's name, and a
// call of one of the game's handlers as the service's callback (a fault in
// the handler is reported under that name, see RunSdkCallback).
#include <string>
#include <utility>

#include "platform/engine/log.h"
#include "platform/sdk/callback_worker.h"

template <class Service>
void Say(const std::string& line) {
  Log::Info(std::string(Service::kName) + ": " + line);
}

template <class Service, typename F, typename... Args>
void Call(const F& handler, Args&&... args) {
  if (handler) RunSdkCallback(Service::kName, [&] { handler(std::forward<Args>(args)...); });
}
