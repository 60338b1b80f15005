// The stamp of a shared file tells a later change by its times only where the file system's
// clock has moved on since the file's last change; closer than that, the content must be compared.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_sync.h"

namespace {

constexpr int64_t ms = 1000000, second = 1000 * ms;

TEST(FileStamp, TimesTellOnlyOnceTheFileSystemsClockHasMovedOn) {
  const int64_t t = int64_t(1700000000) * second;
  const struct {
    const char* name;
    int64_t changed;  // modification and change time
    int64_t taken;
    bool tells;
  } cases[] = {
      {"whole seconds, taken in the same second", t, t + 400 * ms, false},
      {"whole seconds, taken three seconds on (FAT keeps two)", t, t + 3 * second, false},
      {"whole seconds, taken five seconds on", t, t + 5 * second, true},
      {"fine times, taken in the same tick", t + 123456, t + 123456 + 2 * ms, false},
      {"fine times, taken a second on", t + 123456, t + second, true},
      {"a modification time in the future", t + 123456, t + second - 5 * second, false},
  };
  for (const auto& c : cases) {
    file_stamp_rec_ s;
    s.present = true;
    s.mtime_ns = s.ctime_ns = c.changed;
    s.taken_ns = c.taken;
    EXPECT_EQ(stamp_times_tell_(s), c.tells) << c.name;
  }
  file_stamp_rec_ absent;
  absent.taken_ns = t;
  EXPECT_FALSE(stamp_times_tell_(absent));
}

// When the stamp was taken and the content's hash are no part of what two stamps compare.
TEST(FileStamp, TheFilesOwnTimesAndIdentityAreCompared) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("arvex-stamp-" + std::to_string(::getpid()))).string();
  std::ofstream(path) << "one";
  file_stamp_rec_ a = file_stamp_of_(path), b = file_stamp_of_(path);
  ASSERT_TRUE(a.present);
  EXPECT_FALSE(stamp_times_tell_(a));  // just written
  b.taken_ns += second;
  b.hashed = true;
  b.content_hash = bytes_hash_("one");
  EXPECT_TRUE(a == b);
  const timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), long_ago, 0), 0);
  const file_stamp_rec_ touched = file_stamp_of_(path);
  EXPECT_FALSE(touched == a);
  EXPECT_EQ(touched.mtime_ns, int64_t(1000000000) * second);
  EXPECT_FALSE(stamp_times_tell_(touched));  // its change time is now, whatever the times set
  std::filesystem::remove(path);
}

}  // namespace
