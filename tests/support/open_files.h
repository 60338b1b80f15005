// What a process holds open and what lies in a folder, for tests that a refused write leaves
// nothing behind.
#pragma once
#include <dirent.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The descriptors the process holds, read without taking memory of the C++ heap.
inline size_t open_descriptors_() {
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return 0;
  size_t n = 0;
  while (const dirent* e = ::readdir(d))
    if (e->d_name[0] != '.') ++n;
  ::closedir(d);
  return n - 1;  // less the one reading the list
}

// The names in a folder, sorted.
inline std::vector<std::string> names_in_(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}
