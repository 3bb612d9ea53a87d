/*
 * Checks the static store shared by the whole process: it falls back to memory when no file is
 * open, and switching files saves what the first one held.
 */
#include <gtest/gtest.h>

#include "platform/store/store.h"
#include "store_test_support.h"

namespace {
using store_test::StoreTest;

class StoreFacadeTest : public StoreTest {
 protected:
  // The open store outlives a test object, so it is closed before the base class cleans up.
  void TearDown() override {
    Store::Close();
    StoreTest::TearDown();
  }
};

TEST_F(StoreFacadeTest, WorksInMemoryWhenNothingIsOpen) {
  Store::Close();
  Store::SetInt("XP", 100);
  Store::CommitFrame();
  EXPECT_EQ(Store::GetInt("XP"), 100);
  EXPECT_EQ(Store::Get().Path(), ":memory:");
  EXPECT_EQ(LogLinesWith("no store file is open"), 1);
}

TEST_F(StoreFacadeTest, OpeningAnotherFileCommitsTheFirst) {
  std::string second = (dir_ / "other" / "prefs.db").string();
  Store::Open(path_);
  Store::SetInt("XP", 110);  // not committed by any frame
  Store::Open(second);
  EXPECT_FALSE(Store::HasKey("XP"));
  Store::SetString("FirstLaunchDate", "2026-12-22");
  Store::Close();

  // Separate stores read each file directly, bypassing the shared one.
  EXPECT_EQ(KeyValueStore(path_).GetInt("XP"), 110);
  EXPECT_EQ(KeyValueStore(second).GetString("FirstLaunchDate"), "2026-12-22");
  Store::Open(path_);
  EXPECT_EQ(Store::GetInt("XP"), 110);
}

}  // namespace
