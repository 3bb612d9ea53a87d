// A service file that is not a readable database is moved aside once and the
// service starts again with an empty one, instead of staying off for good.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/sdk/analytics_sandbox.h"
#include "platform/sdk/local_notifications_sandbox.h"
#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

namespace {
namespace fs = std::filesystem;

// Stream buffer iterators copy raw bytes without skipping whitespace, and binary mode prevents
// newline translation, so the result can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts lines and not occurrences: a line that holds the text twice adds one.
int LinesWith(const std::string& text) {
  int count = 0;
  for (const std::string& line : Log::Lines()) count += line.find(text) != std::string::npos;
  return count;
}

TEST(DamagedServiceFiles, AreMovedAsideOnceAndRecreatedEmpty) {
  struct Case {
    const char* file;
    // Opens the service on `path` and answers whether it stores what it is given.
    std::function<bool(SandboxDevice&, const std::string& path)> works;
  };
  const std::vector<Case> cases = {
      {"analytics.db",
       [](SandboxDevice& device, const std::string& path) {
         {
           // Opening moves the damaged file aside, and the event goes into the new one. The scope
           // closes this sandbox so that the next one has to read the event from disk.
           AnalyticsSandbox analytics({}, device, path);
           analytics.LogEvent("level_start");
         }
         AnalyticsSandbox reopened({}, device, path);
         return reopened.RunId() > 0 && !reopened.StoredEvents().empty();
       }},
      {"notifications.db",
       [](SandboxDevice& device, const std::string& path) {
         LocalNotificationsSandbox notes({}, device, path);
         return notes.RegisterChannel({"channel_id", "Default", NotificationImportance::High, "Generic"}).ok() &&
                notes.Channels().size() == 1;
       }},
  };
  // SQLite takes a zero-length file for a new database, so the file needs content that lacks the
  // SQLite header to count as damaged.
  const std::string garbage = "this is not a database, it only sits where one should be" + std::string(4000, '#');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir dir;
    const std::string path = dir.File(c.file);
    std::ofstream(path, std::ios::binary) << garbage;
    FakeClock clock;
    SandboxDevice device(true, clock.Fn());
    // The counts below must cover this case alone, not the lines of the previous one.
    Log::ClearLines();

    EXPECT_TRUE(c.works(device, path));
    // The analytics case opens the path twice, so a single line also shows that the second open
    // found a sound file.
    EXPECT_EQ(LinesWith(path + " is damaged"), 1);
    EXPECT_EQ(LinesWith("SQLite"), 1) << "one line, not one per statement";
    // The moved file keeps its name plus ".damaged-" and a suffix, so it is looked for by prefix.
    std::vector<fs::path> moved;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path))
      if (entry.path().filename().string().starts_with(std::string(c.file) + ".damaged-")) moved.push_back(entry.path());
    ASSERT_EQ(moved.size(), 1u);
    // The old content is kept unchanged under the new name and is not deleted.
    EXPECT_EQ(ReadAll(moved[0]), garbage);
  }
}

}  // namespace
