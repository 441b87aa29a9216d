// Replacing a file whole: temporary file, owner and permissions, fsync, rename.
#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_service.h"
#include "platform/temporary_files.h"

namespace kord {
namespace {

// All the bytes from the start of the new file, through write_fully in runs of the
// sizes it takes.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kRun = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes.size(); done += kRun) {
    const auto count = static_cast<std::uint32_t>(std::min(kRun, bytes.size() - done));
    if (const int status = write_fully(::pwrite, fd, done, count, bytes.data() + done); status != 0) {
      return status;
    }
  }
  return 0;
}

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  // Some file systems cannot sync a folder (EINVAL); the rename has happened anyway.
  ::fsync(fd);
  ::close(fd);
}

void take_owner(int fd, const struct stat& owner_of) {
  if (::fchown(fd, owner_of.st_uid, owner_of.st_gid) != 0) {
    // Only root may give a file away; anybody else keeps the old group where they
    // may, and otherwise the new file is simply their own.
    const int ignored = ::fchown(fd, static_cast<uid_t>(-1), owner_of.st_gid);
    static_cast<void>(ignored);
  }
}

}  // namespace

ReplaceFailure replace_whole_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                  mode_t permissions, const struct stat* owner_of) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A hidden name of no game file's form, so that nothing takes it for one.
  std::string temp = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    return {.status = errno, .at_temporary = true};
  }
  // Removed by a signal that ends the command before the rename or the removal below.
  const temporary_files::Entry entry(AT_FDCWD, temp.c_str());
  const auto fail = [&](int status) {
    ::close(fd);
    ::unlink(temp.c_str());
    return ReplaceFailure{.status = status};
  };
  if (const int status = write_all(fd, bytes); status != 0) {
    return fail(status);
  }
  if (owner_of != nullptr) {
    take_owner(fd, *owner_of);
  }
  if (::fchmod(fd, permissions) != 0 || ::fsync(fd) != 0) {
    return fail(errno);
  }
  if (::close(fd) != 0) {
    const int status = errno;
    ::unlink(temp.c_str());
    return {.status = status};
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int status = errno;
    ::unlink(temp.c_str());
    return {.status = status};
  }
  sync_folder(folder);
  return {};
}

}  // namespace kord
