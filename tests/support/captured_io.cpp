// Memory streams for a command's output.
#include "support/captured_io.h"

#include <cstdlib>

namespace kord::test {
namespace {

std::string text(std::FILE* stream, char* const& buffer, const std::size_t& size) {
  // The stream updates buffer and size only on a flush or close; both are taken by reference so
  // that the next line sees the updated values.
  std::fflush(stream);
  return std::string(buffer, size);
}

}  // namespace

CapturedIo::CapturedIo()
    : out_(::open_memstream(&out_text_, &out_size_)), err_(::open_memstream(&err_text_, &err_size_)) {}

CapturedIo::~CapturedIo() {
  // Closing can still write to the buffers, so they are freed only afterwards.
  std::fclose(out_);
  std::fclose(err_);
  std::free(out_text_);
  std::free(err_text_);
}

std::string CapturedIo::out() const { return text(out_, out_text_, out_size_); }
std::string CapturedIo::err() const { return text(err_, err_text_, err_size_); }

}  // namespace kord::test
