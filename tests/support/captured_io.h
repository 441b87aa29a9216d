// A command's two streams in memory, for tests that run commands.
#pragma once

#include <cstdio>
#include <string>

#include "commands/command_output.h"

namespace kord::test {

class CapturedIo {
 public:
  CapturedIo();
  ~CapturedIo();
  CapturedIo(const CapturedIo&) = delete;
  CapturedIo& operator=(const CapturedIo&) = delete;

  commands::CommandIo io() const { return {.out = out_, .err = err_}; }
  // What was written to each stream so far.
  std::string out() const;
  std::string err() const;

 private:
  char* out_text_ = nullptr;
  char* err_text_ = nullptr;
  std::size_t out_size_ = 0;
  std::size_t err_size_ = 0;
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace kord::test
