/*
 * Checks what the shell reads at start: flags and numbers in the store, the values the splash
 * seeds on a first launch, and the links from a settings file. Most checks go through MyUtils.
 * Those that need the raw number, or need to know whether a key exists at all, ask Store directly.
 */
#include "platform/store/store.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"
#include "shell/splash_manager.h"
#include "shell/web_links.h"
#include "shell_test_support.h"

using shell_test::ShellTest;

TEST_F(ShellTest, a_flag_reads_true_only_when_it_holds_exactly_one) {
  const struct {
    const char* stored;  // nullptr: absent
    int value;
    bool reads;
  } cases[] = {{nullptr, 0, false}, {"0", 0, false}, {"1", 1, true}, {"2", 2, false}, {"-1", -1, false}};
  for (const auto& c : cases) {
    Store::DeleteKey("flag");
    // The number written comes from value; the text only tells absent from present and labels a
    // failure.
    if (c.stored) MyUtils::SetInt("flag", c.value);
    EXPECT_EQ(MyUtils::GetBool("flag"), c.reads) << (c.stored ? c.stored : "absent");
  }
  MyUtils::SetBool("flag", false);
  // The default of -5 tells a missing key from a stored 0.
  EXPECT_EQ(Store::GetInt("flag", -5), 0);
  MyUtils::SetBool("flag", true);
  EXPECT_EQ(Store::GetInt("flag", -5), 1);
}

TEST_F(ShellTest, absent_keys_read_as_zero_and_empty) {
  EXPECT_EQ(MyUtils::GetInt("nothing"), 0);
  EXPECT_EQ(MyUtils::GetString("nothing"), "");
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::KEY_SOUND));
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::SFX_KEY_SOUND));
}

TEST_F(ShellTest, the_first_launch_seeds_the_settings_and_moves_on_after_a_second_and_a_half) {
  EnterScene("Splash");
  Make("Splash")->AddComponent<SplashManager>();
  RunFrames(1);
  EXPECT_TRUE(MyUtils::GetBool(MyConstants::KEY_IS_APP_LAUNCHED_FIRST_TIME));
  EXPECT_TRUE(MyUtils::GetBool(MyConstants::KEY_SOUND));
  EXPECT_TRUE(MyUtils::GetBool(MyConstants::SFX_KEY_SOUND));
  EXPECT_EQ(MyUtils::GetInt(MyConstants::XP), 100);
  EXPECT_FALSE(Application::multiTouchEnabled());
  // One frame and 1.4 seconds stay short of the 1.5 second wait; another 0.3 goes past it.
  RunSeconds(1.4f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Splash");
  RunSeconds(0.3f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScreen");
}

TEST_F(ShellTest, a_later_launch_seeds_nothing) {
  // The stored values differ from the seeds, false against true and 250 against 100, so any
  // seeding would show.
  MyUtils::SetBool(MyConstants::KEY_IS_APP_LAUNCHED_FIRST_TIME, true);
  MyUtils::SetBool(MyConstants::KEY_SOUND, false);
  MyUtils::SetInt(MyConstants::XP, 250);
  EnterScene("Splash");
  Make("Splash")->AddComponent<SplashManager>();
  RunFrames(2);
  EXPECT_FALSE(MyUtils::GetBool(MyConstants::KEY_SOUND));
  // GetBool reads false for an absent key and a stored 0 alike, so the key itself is looked for.
  EXPECT_FALSE(Store::HasKey(MyConstants::SFX_KEY_SOUND));
  EXPECT_EQ(MyUtils::GetInt(MyConstants::XP), 250);
}

TEST(WebLinks, come_from_the_settings_file_and_a_broken_file_is_reported) {
  const WebLinks& links = WebLinks::Get();
  EXPECT_EQ(MyConstants::RATE_URL(), links.rate);
  // rfind from position 0 can match only at the start, so a result of 0 means the prefix is there.
  for (const std::string* url : {&links.rate, &links.moreGames, &links.privacy, &links.promotion})
    EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;

  Log::SetEcho(false);
  Log::ClearLines();
  const WebLinks none = WebLinks::Read("/nonexistent/game.json");
  EXPECT_TRUE(none.rate.empty());
  EXPECT_TRUE(Log::Contains("/nonexistent/game.json: cannot be read"));
}
