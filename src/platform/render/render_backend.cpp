/*
 * Ties a painter to the renderer of a concrete backend and keeps drawing apart from pixels that
 * are out on loan. Lend marks the frame as out, letting go of the last copy marks it back, and
 * Draw blocks in between.
 */
#include "platform/render/render_backend.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>

#include "platform/render/painter.h"
#include "platform/render/png_file.h"

struct RenderBackend::Loan {
  std::mutex mutex;
  std::condition_variable back;
  bool out = false;
};

RenderBackend::RenderBackend() : loan_(std::make_shared<Loan>()) {}

RenderBackend::~RenderBackend() { Detach(); }

void RenderBackend::Attach(SDL_Renderer* renderer) {
  Detach();
  renderer_ = renderer;
  if (renderer_) painter_ = std::make_unique<Painter>(renderer_);
}

void RenderBackend::Detach() {
  painter_.reset();  // its textures belong to the renderer
  renderer_ = nullptr;
}

std::shared_ptr<const std::uint8_t> RenderBackend::Lend(const std::uint8_t* pixels) {
  // A single flag tells whether pixels are out, so a second loan has to wait for the first to end.
  WaitForLoan();
  {
    std::lock_guard lock(loan_->mutex);
    loan_->out = true;
  }
  // Nothing is freed when the loan ends: the pixels stay the backend's.
  return std::shared_ptr<const std::uint8_t>(pixels, [loan = loan_](const std::uint8_t*) {
    // The deleter holds its own reference to the Loan, so the mutex still exists if the pixels are
    // let go after the backend.
    std::lock_guard lock(loan->mutex);
    loan->out = false;
    loan->back.notify_all();
  });
}

void RenderBackend::WaitForLoan() {
  std::unique_lock lock(loan_->mutex);
  loan_->back.wait(lock, [&] { return !loan_->out; });
}

void RenderBackend::Draw(const DrawList& list) {
  WaitForLoan();
  if (!painter_) return;
  painter_->Paint(list);
}

bool RenderBackend::ReadScreenshot(Pixels& out, std::string& error) {
  // A reused Pixels may still carry a lent frame, which would be used instead of the rgba read
  // here.
  out.lent.reset();
  return ReadPixels(out, error);
}

bool RenderBackend::SaveScreenshot(const std::string& path, std::string& error) {
  Pixels pixels;
  return ReadPixels(pixels, error) && WritePng(pixels, path, error);
}
