#pragma once
// A text label of the user interface: lines break at "\n" and, unless
// wrapping is off, wherever the next word would leave the rectangle. The
// block is placed in the rectangle by its alignment. Labels let pointer
// events through to what is under them unless raycastTarget is set.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_fields.h"

class Text : public Graphic {
  VT_COMPONENT(Text, Graphic)

  Text();
  Text(const Text& other);
  static void Reflect(Reflector<Text>& r);

  std::string text;
  FontStyle fontStyle = FontStyle::Normal;
  float fontSize = 40;        // canvas units (pixels of a 1080-pixel-high screen)
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;

  void Emit(DrawList& list) override;
};
