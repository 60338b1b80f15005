// Reading a whole file into a buffer, a large one in pieces side by side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "platform/core/file_io.h"
#include "platform/core/worker_pool.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Every four bytes hold their own offset, so a piece read into the wrong place shows.
std::string numbered_bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t at = 0; at < n; at += 4) {
    const uint32_t v = uint32_t(at);
    std::memcpy(s.data() + at, &v, std::min<size_t>(4, n - at));
  }
  return s;
}

// Written and synced, so that the system may drop its pages from memory when asked.
void write_synced(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(save_file_atomic_(p.string(), bytes)); }

// What of the file the system holds in memory before the read.
enum class held { all, none, last_bytes };

void hold(const fs::path& p, held h) {
  if (h == held::all) return;
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  if (h == held::last_bytes) {  // more than the read looks at to tell whether the file is in memory
    std::string tail(size_t(256) << 10, '\0');
    ASSERT_EQ(::pread(fd, tail.data(), tail.size(), off_t(fs::file_size(p) - tail.size())), ssize_t(tail.size()));
  }
  ::close(fd);
}

struct read_case {
  const char* name;
  held memory;
  side_by_side_ spread;
};

}  // namespace

TEST(FileRead, PiecesReadSideBySideMakeTheWholeFileWhateverRunsThem) {
  temp_folder f("read");
  const fs::path p = f.dir / "big.zaz";
  const std::string bytes = numbered_bytes((size_t(17) << 20) + 3);  // four pieces and a tail
  write_synced(p, bytes);
  const read_case cases[] = {
      {"on the pool's threads", held::all, [](int32_t n, const auto& each) { parallel_for_(n, each, 4); }},
      {"from the disk", held::none, [](int32_t n, const auto& each) { parallel_for_(n, each, 4); }},
      {"only its end in memory", held::last_bytes, [](int32_t n, const auto& each) { parallel_for_(n, each, 4); }},
      {"last piece first", held::all,
       [](int32_t n, const auto& each) {
         for (int32_t i = n - 1; i >= 0; --i) each(i);
       }},
      {"only every other piece", held::all,
       [](int32_t n, const auto& each) {
         for (int32_t i = 1; i < n; i += 2) each(i);
       }},
      {"no piece run", held::all, [](int32_t, const auto&) {}},
      {"no threads to be had", held::all,
       [](int32_t, const auto&) {
         throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
       }},
  };
  for (const read_case& c : cases) {
    hold(p, c.memory);
    const auto got = read_file_buffer_(p.string(), uint64_t(1) << 32, c.spread);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_TRUE(got->view() == bytes) << c.name;
  }
}

TEST(FileRead, FileCutWhileItIsReadIsRefused) {
  temp_folder f("read");
  const fs::path p = f.dir / "cut.zaz";
  write_synced(p, numbered_bytes(size_t(17) << 20));
  ASSERT_TRUE(read_file_bytes_(p.string()).has_value());  // in memory, so that it is read in pieces
  bool cut = false;
  auto cut_first = [&](int32_t n, const std::function<void(int32_t)>& each) {
    fs::resize_file(p, size_t(5) << 20);  // inside the second piece
    cut = true;
    parallel_for_(n, each, 4);
  };
  EXPECT_FALSE(read_file_buffer_(p.string(), uint64_t(1) << 32, cut_first).has_value());
  EXPECT_TRUE(cut);
}
