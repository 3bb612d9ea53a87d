#pragma once
// Something that puts pictures on screen: sprite, line and particle renderers
// here, images and text of the user interface above. It registers with the
// RenderWorld while it is active and enabled; each drawn frame it adds its
// geometry to the draw list.
class DrawList;
class Component;

class DrawSource {
 public:
  virtual ~DrawSource() = default;
  // World renderers sort by their own order; a sorting group overrides it.
  virtual int drawOrder() const { return 0; }
  virtual void Emit(DrawList& list) = 0;
  // A sorting group (a canvas) gives its order to everything drawn below it,
  // which then draws in hierarchy order, parents before children.
  virtual bool SortingGroupOrder(int& order) const { return false; }
  // A switched-off canvas hides everything below it.
  virtual bool HidesChildrenWhenOff() const { return false; }

  bool drawRegistered() const { return drawRegistered_; }

 protected:
  DrawSource() = default;
  DrawSource(const DrawSource&) {}  // a copy is not registered until it is enabled
  DrawSource& operator=(const DrawSource&) = delete;

 private:
  friend class RenderWorld;
  bool drawRegistered_ = false;
};
