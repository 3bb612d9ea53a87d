/*
 * Turns input calls into script lines while keeping two clocks. The calls only queue into
 * pending_; the next BeginFrame turns the queue into text, preceded by a wait that closes the gap
 * between now_, the recorded time, and replayAt_, the time the script has reached. EndFrame adds
 * what is known only once the world has run, and hands the lines to the sink. Finish describes the
 * final state, and after it both frame calls return at once.
 */
#include "automation/play_recorder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/input/input_module.h"
#include "platform/store/store.h"

namespace {
// Enough digits for a float to read back as the same float.
std::string Number(double v, const char* format = "%.9g") {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  std::string s = text;
  // Trailing zeros go only after a point and without an exponent: "%.4f" prints 0.05 as "0.0500",
  // which ends as "0.05". Otherwise "100" would shrink to "1" and "1.5e+10" to "1.5e+1".
  if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// Undone by the quoted part of Tokenize. A raw line break would split the script line in two, so
// it becomes a backslash and an n.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// Play scripts give points in pixels of the 1920x1080 reference screen.
Vec2 Reference(Vec2 screen) {
  // One factor, taken from the height, serves both axes: on a screen 2160 high, x 800 becomes 400.
  // The lower bound of 1 prevents a division by zero.
  const float scale = 1080.0f / static_cast<float>(std::max(1, Screen::height()));
  return screen * scale;
}

std::string Point(Vec2 screen) {
  const Vec2 p = Reference(screen);
  return Number(p.x) + " " + Number(p.y);
}

// The quotes carry the type: the parser sets its string flag from them, so the number 5 and the
// string "5" stay apart.
std::string StoreValueText(const StoreValue& v) {
  if (const int32_t* n = std::get_if<int32_t>(&v)) return std::to_string(*n);
  return Quote(std::get<std::string>(v));
}

// "2026-12-25", with or without a time after it.
bool IsCalendarDate(const StoreValue& v) {
  // Only the shape of the first ten characters counts; month and day ranges are not checked. An
  // integer value is no date.
  const std::string* s = std::get_if<std::string>(&v);
  if (!s || s->size() < 10) return false;
  for (size_t i = 0; i < 10; ++i)
    if (i == 4 || i == 7 ? (*s)[i] != '-' : !std::isdigit(static_cast<unsigned char>((*s)[i]))) return false;
  return true;
}

std::map<std::string, StoreValue> SortedStore() {
  const StoreEntries& entries = Store::Get().Entries();
  return {entries.begin(), entries.end()};
}
}  // namespace

std::string ObjectPath(const GameObject* object) {
  std::string path;
  for (const Transform* t = object->transform(); t; t = t->parent())
    path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
  return path;
}

PlayRecorder::PlayRecorder(Sink sink, const std::string& argsLine) : sink_(std::move(sink)) {
  if (!argsLine.empty()) Emit("# args: " + argsLine);
  Emit("# Recorded by ventricle --record. Replay: ventricle --headless --data-dir NEW_DIR --script THIS_FILE");
  Emit("# with the flags above. Each input line takes one frame; waits count frames of 1/60 s.");
}

void PlayRecorder::Press(Vec2 screen) {
  if (pressed_) return;  // one finger at a time, like the scripts
  pressed_ = true;
  pending_.push_back({Input::Kind::Press, screen});
}

// Merges only with a move that is last in the queue, so a press or release between two moves keeps
// its place. Each queued entry costs the replay a frame.
void PlayRecorder::Move(Vec2 screen) {
  if (!pressed_) return;  // a hovering mouse does nothing a finger could
  // Within one frame only where the pointer ends up counts.
  if (!pending_.empty() && pending_.back().kind == Input::Kind::Move) pending_.back().at = screen;
  else pending_.push_back({Input::Kind::Move, screen});
}

void PlayRecorder::Release() {
  if (!pressed_) return;
  pressed_ = false;
  pending_.push_back({Input::Kind::Release, {}});
}

void PlayRecorder::Back() { pending_.push_back({Input::Kind::Back, {}}); }

void PlayRecorder::Focus(bool gained) { pending_.push_back({Input::Kind::Focus, {}, gained}); }

std::string PlayRecorder::LineFor(const Input& input) const {
  switch (input.kind) {
    case Input::Kind::Press: return "press-at " + Point(input.at);
    case Input::Kind::Move: return "move-to " + Point(input.at) + " in " + Number(kFrame, "%.4f");
    case Input::Kind::Release: return "release";
    case Input::Kind::Back: return "key back";
    case Input::Kind::Focus: return input.gained ? "focus gained" : "focus lost";
  }
  return "";
}

void PlayRecorder::Emit(const std::string& line) { sink_(line); }

// Rounds the gap to whole frames and advances replayAt_ by what was written, so rounding errors do
// not pile up. Three quiet headless frames before the first input leave a gap of 3/60 s and give
// "wait 0.05". When several inputs share a frame, replayAt_ runs ahead of now_: nothing is written
// while the gap is zero or negative, and the next wait comes out shorter.
void PlayRecorder::WriteWaitUntil(double time) {
  const long frames = std::lround((time - replayAt_) / kFrame);
  if (frames <= 0) return;
  frameLines_.push_back("wait " + Number(frames * kFrame, "%.4f"));
  replayAt_ += frames * kFrame;
}

void PlayRecorder::WriteStart(World& world) {
  Emit("# The store as the recording began, and the scene it began in.");
  for (const auto& [key, value] : SortedStore()) {
    Emit("set store " + key + " " + StoreValueText(value));
    startKeys_.insert(key);
  }
  Emit("expect scene == " + Quote(world.scenes().activeSceneName()));
}

void PlayRecorder::BeginFrame(World& world, double seconds) {
  if (finished_) return;
  if (!started_) {
    started_ = true;
    WriteStart(world);
  }
  frameLines_.clear();
  frameHasPress_ = false;
  if (!pending_.empty()) {
    // The wait aims at now_ before this frame's length is added, since the queued input belongs to
    // the start of the frame.
    WriteWaitUntil(now_);
    for (const Input& input : pending_) {
      frameLines_.push_back(LineFor(input));
      frameHasPress_ = frameHasPress_ || input.kind == Input::Kind::Press;
      replayAt_ += kFrame;
    }
    pending_.clear();
  }
  now_ += seconds;
}

void PlayRecorder::EndFrame(World& world) {
  if (finished_) return;
  // The pressed object is looked up after the world has run the frame. The note follows a #, so
  // Tokenize drops it when the script is read.
  if (frameHasPress_) {
    // Name what the finger went down on, for the reader of the script.
    GameObject* on = nullptr;
    if (auto* input = world.FindModule<InputModule>())
      on = input->dispatch().pressedElement() ? input->dispatch().pressedElement() : input->dispatch().pressedCollider();
    if (on)
      for (std::string& line : frameLines_)
        if (line.starts_with("press-at ")) line += "  # on " + Quote(ObjectPath(on));
  }
  for (const std::string& line : frameLines_) Emit(line);
  frameLines_.clear();
}

void PlayRecorder::Finish(World& world) {
  if (finished_) return;
  if (!started_) {
    started_ = true;
    WriteStart(world);
  }
  finished_ = true;
  // Input given after the last frame never reached the game.
  pending_.clear();
  frameLines_.clear();
  WriteWaitUntil(now_);
  for (const std::string& line : frameLines_) Emit(line);

  Emit("# Where the recording ended.");
  Emit("expect scene == " + Quote(world.scenes().activeSceneName()));
  // A level shows one of its sub-scenes at a time.
  for (GameObject* o : world.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      const FieldInfo* scenes = c->Type().FindField("scenes");
      if (!scenes || !scenes->isArray || !scenes->get) continue;
      const Value list = scenes->get(*c);
      for (const Value& item : list.items)
        if (item.kind == Value::Kind::Object && item.object)
          Emit(std::string(item.object->activeInHierarchy() ? "expect active " : "expect inactive ") + Quote(ObjectPath(item.object)));
    }
  }
  const auto store = SortedStore();
  for (const auto& [key, value] : store) {
    // A date the game stamped (the first launch, the last ad) is another on
    // the day the recording is replayed: it is pinned as present.
    if (IsCalendarDate(value)) Emit("expect not store " + key + " absent  # " + StoreValueText(value) + " when recorded");
    else Emit("expect store " + key + " == " + StoreValueText(value));
  }
  // Keys that existed at the start and are gone now. The loop above cannot see them, so their
  // removal would go unpinned.
  for (const std::string& key : startKeys_)
    if (!store.count(key)) Emit("expect store " + key + " absent");
}
