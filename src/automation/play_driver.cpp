/*
 * Plays a script against the running game as a coroutine: Run works through the commands and
 * suspends wherever a frame must pass, and BeforeFrame resumes it once a frame. Commands that
 * await nothing therefore run together before the same frame. A failed expectation is counted and
 * the script goes on, while Fail marks the run fatal and the coroutine returns. Finish closes the
 * run once, with the totals. The pointer's place and whether it is held outlive each command, so
 * press, move and release can be separate lines.
 */
#include "automation/play_driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "automation/conditions.h"
#include "automation/driver_host.h"
#include "automation/selector.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace {
constexpr float kDefaultMove = 0.3f;
constexpr float kDefaultTimeout = 30;
// Offsets in scripts are pixels of the 1920x1080 reference screen.
float ReferenceScale() { return static_cast<float>(Screen::height()) / 1080.0f; }
}  // namespace

PlayDriver::PlayDriver(PlayScript script, World& world, DriverHost& host)
    : script_(std::move(script)), world_(world), host_(host), task_(Run().handle) {}

PlayDriver::~PlayDriver() {
  // The coroutine may still be suspended halfway through the script; its frame is freed here
  // either way.
  if (task_) task_.destroy();
}

// A fatal error outranks failed expectations: three failures and then a missing object give 2, not
// 1.
int PlayDriver::exitCode() const { return fatal_ ? 2 : failed_ > 0 ? 1 : 0; }

void PlayDriver::Report(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  // Flushed at once, so the lines already reported survive if the game dies later.
  std::fflush(stdout);
}

void PlayDriver::BeforeFrame() {
  if (finished_) return;
  task_.resume();
  // Fail only sets a flag, so fatal_ is looked at as well as the end of the coroutine.
  if (task_.done() || fatal_) Finish();
}

void PlayDriver::GameQuit() {
  if (finished_) return;
  // One last resume lets a script end well when quitting was its final effect, such as a tap on a
  // quit button that is only waiting for its last frame. If commands are still left at the next
  // suspension, the run is fatal.
  task_.resume();
  if (!task_.done() && !fatal_) {
    Report(script_.file + ":" + std::to_string(line_) + ": the game quit; the rest of the script cannot run");
    fatal_ = true;
  }
  Finish();
}

void PlayDriver::Finish() {
  finished_ = true;
  // A script may end between press and release; the game must not be left with a held pointer.
  if (pressed_) host_.PointerUp();
  Report(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
}

bool PlayDriver::ShotWritten() {
  if (!shot_) return true;
  const Command& c = *shot_;
  // Cleared before asking, so each picture's result is fetched once, even when it is a failure.
  shot_ = nullptr;
  std::string error;
  if (host_.ScreenshotWritten(error)) return true;
  Fail(c, error);
  return false;
}

// Does not stop the script by itself: the command in Run that called it, directly or through a
// helper, has to co_return.
void PlayDriver::Fail(const Command& c, const std::string& message) {
  Report(script_.file + ":" + std::to_string(c.line) + ": " + message);
  fatal_ = true;
}

GameObject* PlayDriver::Find(const Command& c, const Selector& s) {
  std::string error;
  GameObject* o = ResolveSelector(world_, s, error);
  if (!o) Fail(c, error);
  return o;
}

bool PlayDriver::PointOf(const Command& c, const Selector& s, Vec2& out) {
  GameObject* o = Find(c, s);
  if (!o) return false;
  std::string error;
  if (!host_.ScreenPointOf(o, out, error)) {
    Fail(c, error);
    return false;
  }
  return true;
}

int PlayDriver::FramesFor(float seconds) const {
  // The floor keeps a frame time of zero from dividing by zero. At 1/60 s, 0.3 s gives 18 frames,
  // and 0 s still gives one.
  const float frame = std::max(1e-4f, host_.FrameSeconds());
  return std::max(1, static_cast<int>(std::lround(seconds / frame)));
}

void PlayDriver::Dump(GameObject* o, int depth) {
  std::string line(depth * 2, ' ');
  line += o->name() + " [" + o->tag() + "] " + (o->activeSelf() ? "active" : "inactive") + ":";
  for (const auto& c : o->components()) line += " " + c->Type().name;
  Report(line);
  for (Transform* child : o->transform()->children()) Dump(child->gameObject(), depth + 1);
}

PlayDriver::Task PlayDriver::Run() {
  for (const Command& c : script_.commands) {
    // Remembered for GameQuit, which has no command at hand when it names the place.
    line_ = c.line;
    switch (c.kind) {
      case Command::Kind::Wait: {
        // Real time: the game clock may be paused meanwhile. Frames are
        // counted to the nearest whole one (at least one for any wait), in
        // doubles, so that a long wait lasts exactly its frames.
        double left = c.seconds;
        if (left > 0) {
          do {
            // The coming frame is paid for before it runs. For 0.03 s at 1/60 s, 0.0133 is left
            // after the first frame, more than half a frame, so a second one follows and the wait
            // ends.
            left -= host_.FrameSeconds();
            co_await Frame{};
          } while (left > 0.5 * host_.FrameSeconds());
        }
        break;
      }
      case Command::Kind::WaitUntil: {
        // In doubles: a float countdown of days stops moving by one frame.
        double left = c.seconds < 0 ? kDefaultTimeout : c.seconds;
        for (;;) {
          std::string actual;
          // Checked before the time limit, so a condition that comes true in the last frame still
          // counts, and one that already holds costs no frame.
          Verdict v = Evaluate(world_, host_, c.condition, actual);
          if (v == Verdict::CannotRun) { Fail(c, actual); co_return; }
          if (v == Verdict::Holds) break;
          if (left <= 0) {
            // The 10 is the length of "wait-until"; what follows it in the source line is the
            // condition as written.
            Fail(c, "timed out waiting until" + c.condition.source.substr(c.condition.source.find("wait-until") + 10) + " (" + actual + ")");
            co_return;
          }
          left -= host_.FrameSeconds();
          co_await Frame{};
        }
        break;
      }
      case Command::Kind::Tap:
      case Command::Kind::Press:
      case Command::Kind::PressAt:
      case Command::Kind::Hold: {
        Vec2 at;
        // In a window 720 pixels high the scale is 2/3, so 960,540 in the script lands on 640,360.
        if (c.kind == Command::Kind::PressAt) at = Vec2(c.x, c.y) * ReferenceScale();
        else if (!PointOf(c, c.a, at)) co_return;
        pointer_ = at;
        pressed_ = true;
        host_.PointerDown(at);
        // The game gets a frame with the pointer down, so that press and release never fall into
        // the same one.
        co_await Frame{};
        if (c.kind == Command::Kind::Hold) {
          // The frame above was the first of the hold, so a hold of 30 frames waits 29 more here.
          for (int n = FramesFor(c.seconds); n > 1; --n) co_await Frame{};
        }
        // Press and PressAt leave the pointer down for the moves and the release that follow.
        if (c.kind == Command::Kind::Tap || c.kind == Command::Kind::Hold) {
          pressed_ = false;
          host_.PointerUp();
          co_await Frame{};
        }
        break;
      }
      case Command::Kind::MoveTo:
      case Command::Kind::MoveBy:
      case Command::Kind::DragTo:
      case Command::Kind::DragBy: {
        const bool drag = c.kind == Command::Kind::DragTo || c.kind == Command::Kind::DragBy;
        if (drag) {
          if (!PointOf(c, c.a, pointer_)) co_return;
          pressed_ = true;
          host_.PointerDown(pointer_);
          co_await Frame{};
        } else if (!pressed_) {
          Fail(c, "the pointer is not held (press first)");
          co_return;
        }
        Vec2 to;
        if (c.atPoint) {
          to = Vec2(c.x, c.y) * ReferenceScale();
        } else if (c.kind == Command::Kind::MoveTo || c.kind == Command::Kind::DragTo) {
          // For a drag this is looked up after the press has had its frame, so the target is taken
          // where it stands once the game has reacted.
          if (!PointOf(c, c.kind == Command::Kind::DragTo ? c.b : c.a, to)) co_return;
        } else {
          to = pointer_ + Vec2(c.x, c.y) * ReferenceScale();
        }
        const Vec2 from = pointer_;
        // A straight line, one step a frame.
        const int steps = FramesFor(c.seconds < 0 ? kDefaultMove : c.seconds);
        for (int i = 1; i <= steps; ++i) {
          // The last step takes the target itself, so rounding cannot leave the pointer just short
          // of it.
          pointer_ = i == steps ? to : from + (to - from) * (static_cast<float>(i) / steps);
          host_.PointerMove(pointer_);
          co_await Frame{};
        }
        if (drag) {
          pressed_ = false;
          host_.PointerUp();
          co_await Frame{};
        }
        break;
      }
      case Command::Kind::Release:
        // With nothing held, the command does nothing and costs no frame.
        if (pressed_) {
          pressed_ = false;
          host_.PointerUp();
          co_await Frame{};
        }
        break;
      case Command::Kind::KeyBack:
        host_.BackKey();
        co_await Frame{};
        break;
      case Command::Kind::Focus:
        host_.Focus(c.flag);
        co_await Frame{};
        break;
      case Command::Kind::Load:
        if (!world_.scenes().LoadScene(c.text)) { Fail(c, "scene \"" + c.text + "\" is not in the build"); co_return; }
        co_await Frame{};
        break;
      case Command::Kind::SetStore:
        if (c.flag) {
          Store::SetString(c.text, c.value);
        } else {
          int32_t n = 0;
          const char* end = c.value.data() + c.value.size();
          // The whole text must be a number that fits 32 bits: -5 is stored, 12x stops short of
          // the end and is refused, and 2147483648 gets the range message.
          auto [stop, ec] = std::from_chars(c.value.data(), end, n);
          if (ec == std::errc::result_out_of_range) {
            Fail(c, "store value " + c.value + " is out of range (-2147483648 to 2147483647)");
            co_return;
          }
          if (ec != std::errc() || stop != end || c.value.empty()) {
            Fail(c, "store value \"" + c.value + "\" is neither a whole number nor a \"string\"");
            co_return;
          }
          Store::SetInt(c.text, n);
        }
        break;
      case Command::Kind::Call: {
        GameObject* o = Find(c, c.a);
        if (!o) co_return;
        const size_t dot = c.text.find('.');
        const std::string type = c.text.substr(0, dot), method = c.text.substr(dot + 1);
        Component* comp = o->GetComponent(type);
        // A missing component and a missing method both end as a null m and share one message.
        const MethodInfo* m = comp ? comp->Type().FindMethod(method) : nullptr;
        if (!m) { Fail(c, "\"" + o->name() + "\" has no " + c.text); co_return; }
        Value arg;
        if (c.hasValue) {
          char* end = nullptr;
          double n = std::strtod(c.value.c_str(), &end);
          // A value written as a string stays text. Otherwise true and false become a Bool, 5 an
          // Int, 2.5 a Float, and so does 3000000000, which is whole but too large for an Int;
          // anything else is text.
          if (c.flag) arg = Value::String(c.value);
          else if (c.value == "true" || c.value == "false") arg = Value::Bool(c.value == "true");
          else if (end && !*end && std::isfinite(n))
            arg = std::floor(n) == n && std::fabs(n) <= 2147483647.0 ? Value::Int(static_cast<int64_t>(n)) : Value::Float(n);
          else arg = Value::String(c.value);
          // For a method that takes an object the same text is read again as a selector, and the
          // object found replaces the value guessed above.
          if (m->arg == ArgKind::Object) {
            Selector s{c.value, c.flag};
            GameObject* target = Find(c, s);
            if (!target) co_return;
            arg = Value::Object(target);
          }
        }
        m->call(*comp, arg);
        break;
      }
      case Command::Kind::Expect: {
        std::string actual;
        Verdict v = Evaluate(world_, host_, c.condition, actual);
        if (v == Verdict::CannotRun) { Fail(c, actual); co_return; }
        if (v == Verdict::Holds) {
          ++passed_;
        } else {
          // Only counted, so that one run can report several failed expectations.
          ++failed_;
          // The 6 is the length of "expect"; the spaces and line ending around the rest are
          // trimmed for the message.
          std::string what = c.condition.source.substr(c.condition.source.find("expect") + 6);
          while (!what.empty() && what.front() == ' ') what.erase(what.begin());
          while (!what.empty() && (what.back() == ' ' || what.back() == '\r')) what.pop_back();
          Report(script_.file + ":" + std::to_string(c.line) + ": expected " + what + " but " + actual);
        }
        break;
      }
      case Command::Kind::Screenshot: {
        // Only one picture can be pending, so the previous one's result is collected before the
        // next is asked for.
        if (!ShotWritten()) co_return;
        host_.RequestScreenshot(c.text);
        co_await Frame{};
        // The picture is drawn in that frame and written meanwhile: its result
        // is asked at the next shot or at the end of the script.
        co_await Frame{};
        // Points into script_.commands, which the driver owns and leaves unchanged while the
        // script runs; the line number is needed if writing failed.
        shot_ = &c;
        break;
      }
      case Command::Kind::Dump:
        // Without a selector the whole world is printed, root by root.
        if (c.a.text.empty()) {
          for (Transform* root : world_.roots()) Dump(root->gameObject(), 0);
        } else if (GameObject* o = Find(c, c.a)) {
          Dump(o, 0);
        } else {
          co_return;
        }
        break;
    }
  }
  // The last picture has no later shot to ask for its result. A failure here sets fatal_, which is
  // read after the resume returns.
  ShotWritten();
}
