#include "shell/ad_safe_area.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

VT_REGISTER(AdSafeArea)

namespace AdSafeArea_ {
// Whatever hangs from the top edge and is not a big block is a banner strip,
// however narrow (a fixed 320-unit banner on a wide screen).
bool IsTopStrip(const ScreenArea& a, float, float screenHeight) {
  return a.yMax() >= screenHeight - 0.5f && a.height < screenHeight * 0.3f;
}

bool AnyBesideTopStrip(const std::vector<ScreenArea>& covered, float screenWidth, float screenHeight) {
  for (const ScreenArea& a : covered)
    if (!IsTopStrip(a, screenWidth, screenHeight)) return true;
  return false;
}

Fit FitAround(const ScreenArea& self, const std::vector<ScreenArea>& covered, float screenWidth, float screenHeight) {
  Fit fit;
  for (const ScreenArea& a : covered) {
    // A strip along the top edge (the top banner) lowers the top; anything
    // else is cleared sideways.
    if (IsTopStrip(a, screenWidth, screenHeight)) {
      fit.topInset = std::max(fit.topInset, a.height);
      continue;
    }
    const bool overlaps = a.x < self.xMax() && self.x < a.xMax() && a.y < self.yMax() && self.y < a.yMax();
    if (!overlaps) continue;
    // Slide left, but never off the left edge of the screen.
    fit.shiftLeft = std::max(fit.shiftLeft, std::min(self.xMax() - a.x, std::max(0.0f, self.x)));
  }
  return fit;
}
}  // namespace AdSafeArea_

void AdSafeArea::Reflect(Reflector<AdSafeArea>& r) {
  r.Field("avoidTopBanner", &AdSafeArea::avoidTopBanner)
      .Field("content", &AdSafeArea::content)
      .Field("avoidBigBanner", &AdSafeArea::avoidBigBanner);
}

void AdSafeArea::Start() { placedAt_ = transform()->position(); }

void AdSafeArea::LateUpdate() {
  // Most frames no banner covers the screen and nothing stands moved aside.
  if (Screen::coveredAreas().empty() && appliedScale_ == 1 && offsetWorld_ == 0) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (avoidTopBanner) {
    float inset = 0;
    for (const ScreenArea& a : Screen::coveredAreas())
      if (AdSafeArea_::IsTopStrip(a, w, h)) inset = std::max(inset, a.height);
    KeepBelowTopBanner(inset);
  }
  if (avoidBigBanner)
    if (auto* rt = GameObject::As<RectTransform>(transform())) SlideClearOfBigBanner(*rt);
}

void AdSafeArea::KeepBelowTopBanner(float insetPixels) {
  const float h = static_cast<float>(Screen::height());
  const float scale = h > 0 ? std::clamp((h - insetPixels) / h, 0.5f, 1.0f) : 1.0f;
  if (std::fabs(scale - appliedScale_) < 1e-4f) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  // Shrink about the bottom centre of the view: what sits at the top edge
  // comes down by the strip's height, what sits at the bottom stays.
  const Vec3 bottom = camera->ViewportToWorldPoint({0.5f, 0, 10});
  const float k = scale / appliedScale_;
  auto fit = [&](GameObject* o) {
    if (!o) return;
    Transform* t = o->transform();
    const Vec3 p = t->position();
    t->SetPosition({bottom.x + (p.x - bottom.x) * k, bottom.y + (p.y - bottom.y) * k, p.z});
    const Vec3 s = t->localScale();
    t->SetLocalScale({s.x * k, s.y * k, s.z});
  };
  if (content.empty()) fit(gameObject());
  for (GameObject* o : content) fit(o);
  appliedScale_ = scale;
}

void AdSafeArea::SlideClearOfBigBanner(RectTransform& rt) {
  // No big banner to clear and no way back to slide: it stays where it is.
  // Where it rests matters only once it has slid, so it is not asked then.
  const bool bigBanner = AdSafeArea_::AnyBesideTopStrip(Screen::coveredAreas(), static_cast<float>(Screen::width()),
                                                        static_cast<float>(Screen::height()));
  if (offsetWorld_ == 0 && !bigBanner) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform* t = transform();
  // A tween that moved the object meanwhile set a new resting place.
  Vec3 here = t->position();
  if (std::fabs(here.x - placedAt_.x) > 1e-4f || std::fabs(here.y - placedAt_.y) > 1e-4f) offsetWorld_ = 0;
  if (offsetWorld_ == 0 && !bigBanner) {
    placedAt_ = here;
    return;
  }
  const Vec3 rest = here + Vec3{offsetWorld_, 0, 0};

  Vec3 corners[4];
  rt.GetWorldCorners(corners);
  const Vec3 lo = camera->WorldToScreenPoint(corners[0] + Vec3{offsetWorld_, 0, 0});
  const Vec3 hi = camera->WorldToScreenPoint(corners[2] + Vec3{offsetWorld_, 0, 0});
  const ScreenArea self{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  const AdSafeArea_::Fit fit = AdSafeArea_::FitAround(self, Screen::coveredAreas(), static_cast<float>(Screen::width()),
                                                      static_cast<float>(Screen::height()));

  const float worldPerPixel = camera->ScreenToWorldPoint({1, 0, 10}).x - camera->ScreenToWorldPoint({0, 0, 10}).x;
  const float target = fit.shiftLeft * worldPerPixel;
  // Slide there quickly on real time: dialogs that ask for the banner pause the game.
  const float step = 1 - std::exp(-14.0f * Time::unscaledDeltaTime());
  offsetWorld_ += (target - offsetWorld_) * step;
  if (std::fabs(target - offsetWorld_) < worldPerPixel * 0.5f) offsetWorld_ = target;
  placedAt_ = rest - Vec3{offsetWorld_, 0, 0};
  t->SetPosition(placedAt_);
}
