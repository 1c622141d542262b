// The INI reader and writer on any file contents: reading never fails, and a
// written key reads back while the rest of the file keeps its keys.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ini_file.h"

namespace {

// Every write flushes the file to disk, which costs milliseconds on a disk;
// a file in memory (/dev/shm) keeps the fuzzer at thousands of runs a second.
std::filesystem::path ScratchDirectory() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// The fuzzer's one file, removed when the fuzzer ends.
struct ScratchFileOfThisProcess {
  std::filesystem::path path = ScratchDirectory() / ("ini_file_fuzzer_" + std::to_string(getpid()) + ".ini");
  ~ScratchFileOfThisProcess() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

const std::filesystem::path& ScratchFile() {
  static const ScratchFileOfThisProcess file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = ScratchFile();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const IniFile ini(path);
  const std::string otherBefore = ini.Read("other", "key");
  ini.Read("配置", "计算精度");
  if (!ini.Write("配置", "计算精度", "42")) std::abort();
  if (ini.Read("配置", "计算精度") != "42") std::abort();
  if (ini.Read("other", "key") != otherBefore) std::abort();
  return 0;
}
