// The recorder turns a run's input, frame by frame, into play-script lines
// whose replay puts every input on the same frame.
#include "automation/play_recorder.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/play_script.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

using ::testing::ElementsAre;

namespace {

// Input handed to recorder_ between Frames calls belongs to the next frame played; the finished
// script gathers in lines_, which each test compares with the text it wants.
class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1920, 1080);
    // A store in memory keeps one test's keys out of the next, which matters because the recorder
    // writes store keys into the script.
    Store::Open(":memory:");
  }
  void TearDown() override { Store::Close(); }

  // The lines between the header and the start state, and the end.
  std::vector<std::string> Body() const {
    std::vector<std::string> body;
    for (const std::string& l : lines_)
      if (!l.starts_with("#") && !l.starts_with("expect") && !l.starts_with("set store")) body.push_back(l);
    return body;
  }
  void Frames(int n, double seconds = PlayRecorder::kFrame) {
    for (int i = 0; i < n; ++i) {
      recorder_.BeginFrame(world_, seconds);
      recorder_.EndFrame(world_);
    }
  }

  World world_;
  std::vector<std::string> lines_;
  // Declared after lines_, so it is destroyed first and its callback never outlives the vector it
  // appends to.
  PlayRecorder recorder_{[this](const std::string& l) { lines_.push_back(l); }, "--seed 7"};
};

// An input line takes up one frame itself, so the waits are shorter than the frames played: 30
// idle frames give 0.5 s, the 13 from the release on leave 12, or 0.2 s, and the 2 from the back
// key leave one, 0.0167 s.
TEST_F(Recorder, InputIsWrittenOnItsFrameWithTheWaitsBetween) {
  Frames(30);
  recorder_.Press({800, 640});
  Frames(1);
  recorder_.Move({800, 600});
  Frames(1);
  recorder_.Move({800, 560});
  recorder_.Move({800, 490.5f});  // only where the frame's moves end counts
  Frames(1);
  recorder_.Release();
  Frames(13);
  recorder_.Back();
  Frames(2);
  recorder_.Finish(world_);
  EXPECT_THAT(Body(), ElementsAre("wait 0.5", "press-at 800 640", "move-to 800 600 in 0.0167",
                                  "move-to 800 490.5 in 0.0167", "release", "wait 0.2", "key back", "wait 0.0167"));
  EXPECT_EQ(lines_.front(), "# args: --seed 7");
}

TEST_F(Recorder, InputsSharingAFrameTakeAFrameEachAndLaterWaitsCatchUp) {
  // A quick click in a slow window: down and up in one frame.
  Frames(6, 0.05);
  recorder_.Press({100, 100});
  recorder_.Release();
  Frames(1, 0.05);
  recorder_.Focus(false);
  Frames(1, 0.05);
  recorder_.Focus(true);
  Frames(1, 0.05);
  // The press and release end at 0.3333 s, so 0.0167 s more reaches 0.35 s. The lost focus takes a
  // frame to 0.3667 s, leaving 0.0333 s to 0.4 s; the gained focus ends at 0.4167 s, leaving
  // 0.0333 s to the end at 0.45 s.
  recorder_.Finish(world_);
  // At 0.3 s two lines (two replay frames), then the focus at 0.35 s.
  EXPECT_THAT(Body(), ElementsAre("wait 0.3", "press-at 100 100", "release", "wait 0.0167", "focus lost",
                                  "wait 0.0333", "focus gained", "wait 0.0333"));
}

// The reference is 1920 by 1080, so a 1280 by 720 screen scales by 1.5: 640 becomes 960 and 360
// becomes 540.
TEST_F(Recorder, ScreenPointsAreWrittenInReferencePixels) {
  Screen::SetSize(1280, 720);
  recorder_.Press({640, 360});
  Frames(1);
  recorder_.Release();
  Frames(1);
  recorder_.Finish(world_);
  EXPECT_THAT(Body(), ElementsAre("press-at 960 540", "release"));
}

TEST_F(Recorder, TheStoreIsSetAtTheStartAndEveryKeyIsPinnedAtTheEnd) {
  Store::SetInt("LevelsUnlocked", 5);
  Store::SetString("Name", "say \"hi\"");
  Store::SetInt("Gone", 1);
  // This frame separates the two states: values set before it come out as "set store" lines, later
  // changes only as expectations at the end. The deleted key therefore appears in both, set to 1
  // and then absent.
  Frames(1);
  Store::SetString("FirstLaunchDate", "2026-12-25");
  Store::SetInt("LevelsUnlocked", 6);
  Store::DeleteKey("Gone");
  recorder_.Finish(world_);
  // The date is pinned only as present, with its recorded value in a trailing comment, while the
  // other keys must match exactly.
  const std::vector<std::string> want = {"set store Gone 1", "set store LevelsUnlocked 5",
                                         "set store Name \"say \\\"hi\\\"\"", "expect scene == \"\"",
                                         "expect scene == \"\"",
                                         "expect not store FirstLaunchDate absent  # \"2026-12-25\" when recorded",
                                         "expect store LevelsUnlocked == 6", "expect store Name == \"say \\\"hi\\\"\"",
                                         "expect store Gone absent"};
  std::vector<std::string> got;
  for (const std::string& l : lines_)
    if (!l.starts_with("#") && !l.starts_with("wait")) got.push_back(l);
  EXPECT_EQ(got, want);
}

TEST_F(Recorder, WhatItWritesReadsBackAsAScript) {
  // The line break must be written escaped, since a raw one would split the command when the lines
  // are joined below.
  Store::SetString("Name", "two\nlines");
  recorder_.Press({1.25f, 2.5f});
  Frames(1);
  recorder_.Move({3.0f, 4.75f});
  Frames(1);
  recorder_.Release();
  Frames(100);
  recorder_.Finish(world_);
  std::string text;
  for (const std::string& l : lines_) text += l + "\n";
  PlayScript script;
  std::string error;
  ASSERT_TRUE(ParsePlayScript("rec.play", text, script, error)) << error << "\n" << text;
  auto found = std::find_if(script.commands.begin(), script.commands.end(),
                            [](const Command& c) { return c.kind == Command::Kind::MoveTo; });
  // Must stop the test here, as the end iterator cannot be dereferenced.
  ASSERT_NE(found, script.commands.end());
  const Command& move = *found;
  EXPECT_TRUE(move.atPoint);
  EXPECT_FLOAT_EQ(move.x, 3.0f);
  EXPECT_FLOAT_EQ(move.y, 4.75f);
}

}  // namespace
