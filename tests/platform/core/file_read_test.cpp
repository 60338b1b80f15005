// Reading a whole file into a buffer, or in pieces while the first are already used.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/arriving_bytes.h"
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

}  // namespace

TEST(FileRead, AWholeFileIsReadFromMemoryOrFromTheDisk) {
  temp_folder f("read");
  const fs::path p = f.dir / "big.zaz";
  const std::string bytes = numbered_bytes((size_t(17) << 20) + 3);
  write_synced(p, bytes);
  for (const held h : {held::all, held::none, held::last_bytes}) {
    hold(p, h);
    const auto got = read_file_buffer_(p.string());
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->view() == bytes);
  }
  EXPECT_FALSE(read_file_buffer_(p.string(), bytes.size() - 1).has_value());  // larger than allowed
}

// A file read in pieces by the threads that wait for its bytes: whoever takes the pieces, the
// bytes before ready() are the file's, ready() never passes a piece not yet read, and a source
// that ends before its size ends the reading there, cut short.
TEST(FileRead, ArrivingBytesAreTheFileUpToWhereTheyAreReady) {
  const std::string bytes = numbered_bytes(100003);
  struct arriving_case {
    const char* name;
    size_t piece, first, source_end;
  } cases[] = {
      {"pieces of one size", 4096, 0, bytes.size()},
      {"a large first piece", 777, 50000, bytes.size()},
      {"one byte a piece", 1, 0, 3000},
      {"the whole at once", size_t(1) << 20, 0, bytes.size()},
      {"ended inside a piece", 4096, 0, 70001},
      {"ended at a piece's end", 4096, 0, 4096 * 3},
      {"ended in the first piece", 4096, 10000, 9999},
  };
  for (const arriving_case& c : cases) {
    // A one-byte case reads only as far as its source goes: the size says no more.
    const std::string_view source = std::string_view(bytes).substr(0, c.piece == 1 ? c.source_end : bytes.size());
    std::atomic<bool> behind{false};  // a byte before ready() that is not the file's
    arriving_bytes_ a(
        source.size(), c.piece,
        [&](char* dst, size_t at, size_t end) {
          const size_t stop = std::clamp(c.source_end, at, end);
          std::memcpy(dst + at, source.data() + at, stop - at);
          return stop;
        },
        c.first);
    parallel_for_(
        4,
        [&](int32_t part) {
          // Part 0 waits its way through the bytes as a reader of records does, the others read.
          if (part != 0) {
            while (a.take_piece()) {
            }
            return;
          }
          for (size_t at = 0; at < source.size(); at += 1 + at / 7) {
            a.wait_beyond(at);
            const size_t ready = a.ready();
            if (ready <= at) break;
            if (std::memcmp(a.view().data(), source.data(), ready) != 0) behind = true;
          }
        },
        4);
    const bool whole = c.source_end >= source.size();
    EXPECT_TRUE(a.read_all() == whole) << c.name;
    EXPECT_TRUE(a.ended()) << c.name;
    EXPECT_EQ(a.cut_short(), !whole) << c.name;
    EXPECT_EQ(a.ready(), std::min(c.source_end, source.size())) << c.name;
    EXPECT_FALSE(behind.load()) << c.name;
    EXPECT_EQ(std::memcmp(a.view().data(), source.data(), a.ready()), 0) << c.name;
  }
}

// The pieces an open reads at any place, and whether the system holds the file's end.
TEST(FileRead, AFileReadAtAnyPlaceAndItsEndInMemory) {
  temp_folder f("read");
  const fs::path p = f.dir / "any.zaz";
  const std::string bytes = numbered_bytes((size_t(3) << 20) + 5);
  write_synced(p, bytes);
  for (const held h : {held::all, held::none, held::last_bytes}) {
    hold(p, h);
    regular_file_reader_ in(p.string());
    ASSERT_TRUE(in.is_open());
    std::string got(bytes.size(), '\0');
    EXPECT_EQ(in.tail_in_memory(got.data()), h != held::none);
    EXPECT_EQ(in.read_at(got.data(), 1000, 2000), 2000u);
    EXPECT_EQ(in.read_at(got.data(), bytes.size() - 3, bytes.size() + 100), bytes.size());  // no further than the file
    EXPECT_EQ(in.read_at(got.data(), 0, 1000), 1000u);
    EXPECT_EQ(got.substr(0, 2000), bytes.substr(0, 2000));
  }
  // Cut short after it was opened: a read stops where the file now ends.
  regular_file_reader_ in(p.string());
  fs::resize_file(p, 5000);
  std::string got(bytes.size(), '\0');
  EXPECT_EQ(in.read_at(got.data(), 4000, 8000), 5000u);
}
