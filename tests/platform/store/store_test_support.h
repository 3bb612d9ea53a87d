#pragma once
// Shared pieces of the store tests: a scratch folder per test and file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"

namespace store_test {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Each test gets an empty folder of its own, removed afterwards. The store file
// lies in a subfolder that does not exist yet, as on a first launch.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
    char pattern[] = "/tmp/ventricle-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "data" / "prefs.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int LogLinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : Log::Lines()) count += line.find(text) != std::string::npos;
    return count;
  }

  std::filesystem::path dir_;
  std::string path_;
};

}  // namespace store_test
