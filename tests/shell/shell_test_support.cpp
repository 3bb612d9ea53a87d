/*
 * Builds the small world that the shell tests run in and the helpers they use to drive it. The
 * constructor resets the shared platform state, registers empty scenes and makes a camera and
 * canvas; tests then add objects and step frames of 1/60 second. Sounds are silent files written
 * on demand to a folder owned by the test. The destructor puts the sound folder setting and time
 * scale back.
 */
#include "shell_test_support.h"

#include <cstdint>
#include <fstream>

#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/tween/tween.h"
#include "shell/exit.h"
#include "shell/fade.h"
#include "shell/my_constants.h"
#include "shell/sound_controller.h"
#include "shell/sound_controller_amb.h"

namespace shell_test {
namespace {

// Writes the lowest byte first, as WAV requires: 8000 is 0x1F40, so four bytes come out as 40 1F
// 00 00.
void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A silent 8 kHz mono WAV of that length.
void WriteWav(const std::filesystem::path& file, float seconds) {
  std::filesystem::create_directories(file.parent_path());
  // Each sample takes two bytes and part samples are dropped, so 0.5 seconds gives 4000 samples
  // and 8000 bytes.
  const uint32_t bytes = static_cast<uint32_t>(seconds * 8000) * 2;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The 36 counts the header after this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // data chunk's header.
  Put(out, 36 + bytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, 1, 2);
  Put(out, 8000, 4);
  Put(out, 16000, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, bytes, 4);
  std::vector<char> silence(bytes, 0);
  out.write(silence.data(), bytes);
}

}  // namespace

ShellTest::ShellTest() {
  Log::SetEcho(false);
  Store::Open(":memory:");
  Application::SetHeadless(true);
  Screen::SetSize(1920, 1080);
  Time::SetTimeScale(1);

  // Process id and object address keep tests running at the same time out of each other's folders.
  soundFolder_ = std::filesystem::temp_directory_path() /
                 ("ventricle-shell-test-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  previousSoundFolder_ = AudioClip::folder();
  AudioClip::SetFolder(soundFolder_.string());

  world_.scenes().SetBuildOrder({"Splash", "SelectionScreen", "MainScreen", "Level"});
  world_.scenes().SetPreparer([](const std::string&, std::string&) { return SceneBuilder([](World&) {}); });
  world_.scenes().AddLoadedListener([this](const std::string& scene) { loads_.push_back(scene); });

  GameObject* camera = world_.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<Camera>();
  // The camera outlives scene loads, but the canvas does not, which is why EnterScene makes a new
  // one.
  DontDestroyOnLoad(camera);
  MakeCanvas();
}

void ShellTest::MakeCanvas() {
  canvas_ = world_.CreateObject("Canvas", nullptr, &RectTransform::StaticType());
  canvas_->AddComponent<Canvas>();
}

ShellTest::~ShellTest() {
  AudioClip::SetFolder(previousSoundFolder_);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(soundFolder_, ec);
  Time::SetTimeScale(1);
}

void ShellTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_.Frame(1.0 / 60.0);
}

// Rounds to the nearest frame, so 0.15 seconds is 9 frames despite float error.
void ShellTest::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

GameObject* ShellTest::Make(const std::string& name, GameObject* parent) {
  return world_.CreateObject(name, parent ? parent->transform() : nullptr);
}

GameObject* ShellTest::MakeUi(const std::string& name, GameObject* parent) {
  return world_.CreateObject(name, (parent ? parent : canvas_)->transform(), &RectTransform::StaticType());
}

AudioSource* ShellTest::Track(const std::string& name, float seconds, bool loop, GameObject* parent) {
  // The file must exist before the clip is looked up by name.
  WriteWav(soundFolder_ / (name + ".wav"), seconds);
  auto* source = Make(name, parent)->AddComponent<AudioSource>();
  source->clip = AudioClip::Find(name);
  source->loop = loop;
  return source;
}

void ShellTest::EnterScene(const std::string& scene) {
  // A failed assertion leaves only this function, so the calling test carries on.
  ASSERT_TRUE(world_.scenes().LoadSceneNow(scene));
  MakeCanvas();
}

}  // namespace shell_test
