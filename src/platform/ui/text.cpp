/*
 * Passes a label's string, style, colour and rectangle to the draw list, in a block that AddText
 * returns for Emit to fill.
 */
#include "platform/ui/text.h"

#include "platform/render/draw_list.h"

VT_REGISTER(Text)

Text::Text() {
  // These members belong to Graphic, so they are assigned in the body, replacing its white colour
  // and its pointer hits.
  color = Color::black();
  raycastTarget = false;
}

Text::Text(const Text& o)
    : Graphic(o), text(o.text), fontStyle(o.fontStyle), fontSize(o.fontSize), alignment(o.alignment), wrap(o.wrap),
      lineSpacing(o.lineSpacing) {}

void Text::Reflect(Reflector<Text>& r) {
  r.Field("text", &Text::text)
      .Field("fontStyle", &Text::fontStyle)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing);
}

void Text::Emit(DrawList& list) {
  const Color c = drawColor();
  // Tested before AddText, so that no block is added for a label that shows nothing.
  if (text.empty() || c.a <= 0 || fontSize <= 0) return;
  TextBlock& block = list.AddText(transform()->LocalToWorld());
  block.text = text;
  block.bold = fontStyle == FontStyle::Bold;
  block.fontSize = fontSize;
  block.lineSpacing = lineSpacing;
  block.wrap = wrap;
  block.anchor = alignment;
  block.rect = localRect();
  block.color = ToSdlColor(c);
}
