/*
 * Turns the world's object hierarchy into a sorted draw list once per drawn frame, paints it on
 * the backend and hands a screenshot's pixels to the writer. OnPhase drives it: Input matches the
 * screen size to a window, Tweens moves the particles, and Render draws if a frame is wanted.
 * Components register themselves as plain pointers, so they must be removed before they die. A
 * screenshot goes from a pending path, through Draw, to a ticket that ScreenshotWritten waits on.
 */
#include "platform/render/render_world.h"

#include <algorithm>
#include <climits>

#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/draw_source.h"
#include "platform/render/painter.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_backend.h"

RenderWorld::RenderWorld(World& world) : world_(world) {}

void RenderWorld::Add(DrawSource* source) {
  // The flag on the source makes a second Add harmless, and it is what Collect goes by; sources_
  // itself serves only for its size.
  if (source->drawRegistered_) return;
  source->drawRegistered_ = true;
  sources_.push_back(source);
}

void RenderWorld::Remove(DrawSource* source) {
  if (!source->drawRegistered_) return;
  source->drawRegistered_ = false;
  std::erase(sources_, source);
}

void RenderWorld::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
  mainCameraFrame_ = -1;
}
void RenderWorld::RemoveCamera(Camera* camera) {
  std::erase(cameras_, camera);
  // Forces a new search, so that mainCamera cannot return the camera just removed.
  mainCameraFrame_ = -1;
}

void RenderWorld::AddParticles(ParticleSystem* system) {
  if (std::find(particles_.begin(), particles_.end(), system) == particles_.end()) particles_.push_back(system);
}
void RenderWorld::RemoveParticles(ParticleSystem* system) { std::erase(particles_, system); }

void RenderWorld::OnComponentDestroyed(Component* component) {
  if (auto* s = dynamic_cast<DrawSource*>(component)) Remove(s);
  if (auto* c = GameObject::As<Camera>(component)) RemoveCamera(c);
  if (auto* p = GameObject::As<ParticleSystem>(component)) RemoveParticles(p);
}

Camera* RenderWorld::mainCamera() const {
  // Asked by every canvas and pointer each frame: found once a frame, and
  // again whenever a camera comes or goes.
  const long long frame = world_.clock().frameCount();
  if (frame == mainCameraFrame_) return mainCamera_;
  // Without a tagged camera the first one registered is used, and without any camera the result is
  // null.
  mainCamera_ = cameras_.empty() ? nullptr : cameras_.front();
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera")) {
      mainCamera_ = c;
      break;
    }
  mainCameraFrame_ = frame;
  return mainCamera_;
}

void RenderWorld::RequestScreenshot(const std::string& path) {
  if (screenshotTicket_) {
    // The shot before was never asked after: a failed write still says so in the log.
    std::string error;
    if (!screenshots_.Wait(screenshotTicket_, error)) Log::Error("Render: " + error);
    screenshotTicket_ = 0;
  }
  screenshotPath_ = path;
  screenshotDone_ = false;
  screenshotError_.clear();
}

bool RenderWorld::ScreenshotWritten(std::string& error) {
  if (!screenshotDone_) {
    error = screenshotPath_.empty() ? "no screenshot was asked for" : "the screenshot frame has not been drawn yet";
    return false;
  }
  if (screenshotTicket_) {
    screenshots_.Wait(screenshotTicket_, screenshotError_);
    // With the ticket cleared, asking again gives the stored result without another wait.
    screenshotTicket_ = 0;
  }
  error = screenshotError_;
  return screenshotError_.empty();
}

void RenderWorld::Collect(DrawList& list) {
  if (sources_.empty()) return;
  // Depth first, children in sibling order: the hierarchy order that breaks
  // ties between equal sorting orders and orders everything on a canvas.
  stack_.clear();
  const std::vector<Transform*>& roots = world_.roots();
  // Pushed in reverse because the stack pops the last one first: roots A, B go on as B, A and are
  // visited as A, B.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back({*it, 0, false});
  while (!stack_.empty()) {
    const Visit v = stack_.back();
    stack_.pop_back();
    GameObject* object = v.transform->gameObject();
    // The children are never pushed, so an inactive object leaves out everything below it.
    if (!object->activeInHierarchy()) continue;
    int order = v.groupOrder;
    bool grouped = v.grouped;
    bool hidden = false;
    const auto& components = object->components();
    for (size_t i = 1; i < components.size() && !hidden; ++i) {
      auto* source = dynamic_cast<DrawSource*>(components[i].get());
      // A source that is off may hide the whole subtree. The loop ends there: components before it
      // have already emitted, those after it do not.
      if (source && !source->drawRegistered_) hidden = source->HidesChildrenWhenOff();
      if (!source || !source->drawRegistered_) continue;
      int group = 0;
      if (source->SortingGroupOrder(group)) {
        // Replaces drawOrder() for the sources after it on this object and for those below, until
        // a deeper group sets its own. Under a group of order 5, a child whose own order is 2 is
        // drawn at 5.
        order = group;
        grouped = true;
        continue;
      }
      list.SetSortingOrder(grouped ? order : source->drawOrder());
      list.SetSource(components[i].get());
      source->Emit(list);
    }
    if (hidden) continue;
    const std::vector<Transform*>& children = v.transform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack_.push_back({*it, order, grouped});
  }
}

void RenderWorld::BuildDrawList(DrawList& list, int width, int height) {
  Camera* camera = mainCamera();
  CameraView view;
  // With no camera the default view is fitted to the target's shape: 1920 x 1080 gives an aspect
  // of about 1.78.
  if (camera) view = camera->view();
  else view.aspect = static_cast<float>(width) / static_cast<float>(height);
  list.Begin(width, height, view.WorldToPixels(width, height), camera ? camera->backgroundColor : Color::black());
  Collect(list);
  if (overlay_) {
    // The highest order there is puts the overlay above the scene once the list is sorted, and the
    // null source keeps it from being credited to the last component that drew.
    list.SetSortingOrder(INT_MAX);
    list.SetSource(nullptr);
    overlay_(list);
  }
  list.Sort();
}

void RenderWorld::Draw() {
  if (!backend_) {
    if (!screenshotPath_.empty()) {
      // Recorded as a finished but failed shot, so that ScreenshotWritten gives this reason rather
      // than saying the frame is still to come.
      screenshotError_ = "nothing to draw the screenshot with (no render backend)";
      screenshotDone_ = true;
      screenshotPath_.clear();
    }
    return;
  }
  BuildDrawList(list_, backend_->width(), backend_->height());
  // A screenshot shows every picture, however long they take to make.
  const bool shot = !screenshotPath_.empty();
  if (shot) backend_->painter().textures().SetWaitForPictures(true);
  backend_->Draw(list_);
  if (shot) backend_->painter().textures().SetWaitForPictures(false);
  if (!screenshotPath_.empty()) {
    std::string error;
    Pixels pixels = screenshots_.Spare();
    // A ticket of 0 means no write is under way. If reading or submitting fails it stays 0, and
    // ScreenshotWritten returns the stored error without waiting.
    screenshotTicket_ = 0;
    if (!backend_->ReadScreenshot(pixels, error)) screenshotError_ = error;
    else if (!(screenshotTicket_ = screenshots_.Submit(screenshotPath_, std::move(pixels), error))) screenshotError_ = error;
    screenshotDone_ = true;
    screenshotPath_.clear();
  }
  // Comes after the read, since ReadScreenshot gives what was drawn only before Present.
  backend_->Present();
  ++framesDrawn_;
}

void RenderWorld::RenderNow() { Draw(); }

void RenderWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // A window's drawable size is the screen size, whatever resized it.
    if (backend_ && backend_->presentsEveryFrame() &&
        (backend_->width() != Screen::width() || backend_->height() != Screen::height()))
      Screen::SetSize(backend_->width(), backend_->height());
    return;
  }
  if (phase == FramePhase::Tweens) {
    const float dt = world_.clock().deltaTime();
    // The size is checked anew at each step, so the loop stays valid if Simulate registers another
    // system.
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(dt);
    return;
  }
  if (phase != FramePhase::Render) return;
  const bool wanted = frameRequested_ || !screenshotPath_.empty() || (backend_ && backend_->presentsEveryFrame());
  // Cleared even when nothing can be drawn, so a request lasts for one Render phase; a
  // screenshot's path is cleared by Draw itself.
  frameRequested_ = false;
  if (wanted) Draw();
}
