// Lays out the sample game files of the demo in the folder given as the argument.
#include <cstdio>
#include <filesystem>

#include "demo_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_demo_files DIRECTORY\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "make_demo_files: cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  for (const auto& writer : demo::kWriters) {
    if (!writer.write(dir)) {
      std::fprintf(stderr, "make_demo_files: cannot write the %s files in %s\n", writer.what, argv[1]);
      return 1;
    }
  }
  return 0;
}
