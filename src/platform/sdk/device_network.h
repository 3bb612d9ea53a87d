#pragma once
// Whether the device can reach a network, as the operating system reports it.

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class DeviceNetwork {
 public:
  virtual ~DeviceNetwork() = default;
  virtual NetworkReachability Reachability() const = 0;
};
