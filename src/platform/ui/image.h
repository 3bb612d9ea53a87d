#pragma once
// A picture of the user interface. A filled image shows only a part of its
// picture, fillAmount (0 to 1) of it from fillOrigin along fillMethod: the
// loading bar, the timer bar, a syringe filling up.
#include "platform/assets/sprite_field.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_fields.h"

class Image : public Graphic {
  VT_COMPONENT(Image, Graphic)

  Image() = default;
  Image(const Image& other);
  static void Reflect(Reflector<Image>& r);

  Sprite* sprite = nullptr;  // none: a flat rectangle of its colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;        // 0: from the left (or bottom); 1: from the right (or top)
  float fillAmount = 1;
  bool preserveAspect = false;

  // Makes the rectangle the picture's own size in pixels.
  void SetNativeSize();
  // The rectangle drawn and the part of the picture shown in it (0..1, v up),
  // after fitting and filling; false when nothing shows.
  bool DrawnPart(LocalRect& rect, LocalRect& uv) const;

  void Emit(DrawList& list) override;
};
