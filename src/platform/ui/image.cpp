/*
 * Draws a sprite, or a flat rectangle without one, inside the graphic's rectangle. DrawnPart works
 * out the geometry: it fits the rectangle to the picture's shape, then cuts the same fraction off
 * the rectangle and the uv range, so a partly filled picture is cropped and not squeezed. Emit
 * sends that result to the draw list along with the size of the uncropped picture.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/render/draw_list.h"

VT_REGISTER(Image)

Image::Image(const Image& o)
    : Graphic(o), sprite(o.sprite), type(o.type), fillMethod(o.fillMethod), fillOrigin(o.fillOrigin),
      fillAmount(o.fillAmount), preserveAspect(o.preserveAspect) {}

void Image::Reflect(Reflector<Image>& r) {
  r.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && sprite) {
    const Vec2 anchorSpan = rt->anchorMax() - rt->anchorMin();
    // The part of the size that comes from the parent through the anchors. If that is 400 and the
    // sprite is 300 wide, sizeDelta becomes -100 and the total is 300.
    const Vec2 parentSize = anchorSpan == Vec2() ? Vec2() : rt->size() - rt->sizeDelta();
    rt->SetSizeDelta(sprite->pixelSize() - parentSize);
  }
}

bool Image::DrawnPart(LocalRect& r, LocalRect& uv) const {
  r = localRect();
  uv = {0, 0, 1, 1};
  if (preserveAspect && sprite) {
    // The largest rectangle of the picture's shape that fits, centred.
    const Vec2 n = sprite->pixelSize();
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    if (n.x > 0 && n.y > 0 && w > 0 && h > 0) {
      // The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 rectangle gives
      // 0.5, drawn as 100 x 50.
      const float k = std::min(w / n.x, h / n.y);
      const float fw = n.x * k, fh = n.y * k;
      const float cx = 0.5f * (r.x0 + r.x1), cy = 0.5f * (r.y0 + r.y1);
      r = {cx - 0.5f * fw, cy - 0.5f * fh, cx + 0.5f * fw, cy + 0.5f * fh};
    }
  }
  if (type == ImageType::Filled) {
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return false;
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
      const float w = (r.x1 - r.x0) * f;
      // At a quarter full, a rectangle from 0 to 100 keeps 75 to 100 and shows u from 0.75 to 1.
      if (fromEnd) { r.x0 = r.x1 - w; uv.x0 = 1 - f; }
      else { r.x1 = r.x0 + w; uv.x1 = f; }
    } else {
      const float h = (r.y1 - r.y0) * f;
      if (fromEnd) { r.y0 = r.y1 - h; uv.y0 = 1 - f; }
      else { r.y1 = r.y0 + h; uv.y1 = f; }
    }
  }
  // An empty or inverted rectangle counts as nothing to draw.
  return r.x1 > r.x0 && r.y1 > r.y0;
}

void Image::Emit(DrawList& list) {
  const Color c = drawColor();
  if (c.a <= 0) return;
  LocalRect r, uv;
  if (!DrawnPart(r, uv)) return;
  const Affine2D m = transform()->LocalToWorld();
  if (!sprite) {
    list.AddRect(m, r, c);
    return;
  }
  const LocalRect full = localRect();
  Vec2 fullSize{full.x1 - full.x0, full.y1 - full.y0};
  if (preserveAspect) {
    // The whole fitted picture, not the cropped part, decides the raster size.
    const float uw = uv.x1 - uv.x0, vh = uv.y1 - uv.y0;
    // Dividing by the uv range undoes the crop: 25 units showing a quarter of the picture mean a
    // full width of 100. The size therefore stays steady while the fill amount changes.
    fullSize = {uw > 0 ? (r.x1 - r.x0) / uw : fullSize.x, vh > 0 ? (r.y1 - r.y0) / vh : fullSize.y};
  }
  list.AddSprite(sprite, m, r, uv, c, fullSize);
}
