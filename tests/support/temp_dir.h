// A fresh temporary directory, the current one while a test runs.
#pragma once

#include <filesystem>

namespace kord::test {

// Makes a temporary directory the current one for its lifetime.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace kord::test
