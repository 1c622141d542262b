#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

// One INI file read and written a key at a time, as the Windows private-profile
// functions do: sections "[name]" and lines "key=value", names compared without
// regard to the case of ASCII letters, blanks around names and values ignored.
// The file holds GBK bytes; the names and values of this interface are UTF-8.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  // The value of the key, or the empty text when the file, the section or the
  // key is missing or the file cannot be read.
  std::string Read(std::string_view section, std::string_view key) const;

  // Sets the key, creating the file, the section and the key as needed and
  // keeping every other line as it was. The file is replaced whole: after a
  // failure (false) it holds its old bytes, never a part of the new ones.
  bool Write(std::string_view section, std::string_view key, std::string_view value) const;

  // Sets several keys of one section in one replacement of the file: after
  // it the file holds all of them or, on failure, none.
  struct KeyValue {
    std::string_view key;
    std::string_view value;
  };
  bool Write(std::string_view section, std::initializer_list<KeyValue> keys) const;

 private:
  std::filesystem::path path_;
};

// True when the path names an entry that is not a directory.
bool FileExistsAndIsNotDirectory(const std::filesystem::path& path);
