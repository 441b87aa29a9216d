// Random text as a game-file document, straight through import's reading of it: no
// input may crash it, and the files of a document it takes must come back the same
// through export and import again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/document_game.h"
#include "commands/document_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::commands;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  GameFiles files;
  std::string error;
  if (!read_game_document(input, files, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "a refusal without its reason\n");
      std::abort();
    }
    return 0;
  }
  std::vector<KeptAsBytes> kept;
  std::string text;
  GameFiles again;
  if (!document_text(game_document(files, kept), text, error) || !read_game_document(text, again, error) ||
      again.files != files.files || again.map != files.map) {
    std::fprintf(stderr, "the files of an accepted document do not come back: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
