#pragma once
// The device-side quality-control class, reached by its static methods.

class QualityControlClass {
 public:
  virtual ~QualityControlClass() = default;
  virtual void create() = 0;
  virtual void start() = 0;
};
