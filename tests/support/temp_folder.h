// A folder of a test's own under /tmp, removed with all it holds when the test is done.
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

struct temp_folder {
  std::filesystem::path dir;
  explicit temp_folder(const std::string& tag) {
    std::string name = "/tmp/arvex_" + tag + "_XXXXXX";
    if (::mkdtemp(name.data())) dir = name;
  }
  ~temp_folder() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;

  size_t entries() const {
    namespace fs = std::filesystem;
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};
