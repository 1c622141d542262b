#include "platform_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameAttempts = 100;

std::function<void()>& BeforeReplaceHook() {
  static std::function<void()> hook;
  return hook;
}

// Turns a path into the file it finally names after its symbolic links, which
// may not exist. False for a loop of links or a link that cannot be read.
bool FollowLinks(std::filesystem::path& path) {
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (error) return false;
    if (!std::filesystem::is_symlink(status)) return true;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return false;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return false;
}

// A descriptor that is closed when it goes, unless it was closed before.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return descriptor_; }
  bool Close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

 private:
  int descriptor_;
};

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside `target`, named after it with a random suffix.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created) {
  std::random_device random;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    created = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
    const int descriptor = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

// The new file takes the old one's permissions, and its owner where this
// process may give it (another user's file otherwise becomes the writer's, as
// an editor's save would make it).
bool KeepModeAndOwner(int descriptor, const struct stat& old) {
  if (::fchmod(descriptor, old.st_mode & 07777) != 0) return false;
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(descriptor, old.st_uid, old.st_gid);
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves the new content in
// place, so it is not reported.
void SyncDirectory(const std::filesystem::path& directory) {
  const FileDescriptor descriptor(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor.Get() >= 0) ::fsync(descriptor.Get());
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path target = path;
  if (!FollowLinks(target)) return false;
  if (target.parent_path().empty()) target = std::filesystem::path(".") / target;

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed ? !S_ISREG(old.st_mode) : errno != ENOENT) return false;

  std::filesystem::path temporary;
  FileDescriptor file(CreateTemporaryBeside(target, temporary));
  if (file.Get() < 0) return false;

  bool written = WriteAll(file.Get(), bytes) && (!existed || KeepModeAndOwner(file.Get(), old));
  written = written && ::fsync(file.Get()) == 0;
  written = file.Close() && written;
  if (written && BeforeReplaceHook()) BeforeReplaceHook()();
  if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(target.parent_path());
  return true;
}

bool DirectoryIsWritable(const std::filesystem::path& directory) {
  std::error_code error;
  return std::filesystem::is_directory(directory, error) &&
         ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool CreatePrivateDirectories(const std::filesystem::path& directory) {
  std::error_code error;
  if (std::filesystem::is_directory(directory, error)) return true;
  const std::filesystem::path parent = directory.parent_path();
  if (!parent.empty() && parent != directory && !CreatePrivateDirectories(parent)) return false;
  if (::mkdir(directory.c_str(), 0700) == 0) return true;
  return errno == EEXIST && std::filesystem::is_directory(directory, error);
}

void SetBeforeReplaceHook(std::function<void()> hook) { BeforeReplaceHook() = std::move(hook); }
