// The decoded-picture cache: entries round-trip exactly, and any entry that is damaged, stale or
// for another key is refused; a cache folder that cannot be written costs nothing but the entry.
#include "platform/services/picture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_io.h"

namespace {

namespace fs = std::filesystem;

class picture_cache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "arvex-pcache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    set_picture_cache_folder_(dir + "/cache");
    source = dir + "/source.ico";
    std::ofstream(source, std::ios::binary) << "source bytes";
    ASSERT_TRUE(picture_cache_key_of_(source, "icon", key));
    for (uint32_t i = 0; i < 6 * 4; ++i) small.push_back(0x01020304u * i);
    for (uint32_t i = 0; i < 3 * 5; ++i) large.push_back(0xFF000000u | i);
  }
  void TearDown() override {
    set_picture_cache_folder_("");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void write_entry() { write_picture_cache_(key, {{6, 4, small.data()}, {3, 5, large.data()}}); }
  // Reads the entry of k; the images as read, or nothing when it is refused.
  std::vector<std::vector<uint32_t>> read(const picture_cache_key_& k) {
    std::vector<std::vector<uint32_t>> got;
    const bool ok = read_picture_cache_(k, [&](size_t i, int32_t w, int32_t h) -> uint32_t* {
      if (i != got.size()) return nullptr;
      return got.emplace_back(size_t(w) * size_t(h)).data();
    });
    if (!ok) got.clear();
    return got;
  }
  std::string entry_bytes() { return read_file_bytes_(picture_cache_file_(key)).value_or(""); }
  void put_entry_bytes(const std::string& bytes) {
    std::ofstream(picture_cache_file_(key), std::ios::binary | std::ios::trunc) << bytes;
  }

  std::string dir, source;
  picture_cache_key_ key;
  std::vector<uint32_t> small, large;
};

TEST_F(picture_cache, entry_reads_back_the_very_pixels_written) {
  EXPECT_TRUE(read(key).empty());  // nothing kept yet
  write_entry();
  const auto got = read(key);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], small);
  EXPECT_EQ(got[1], large);
  // The entry lies in the folder it was given, named by the key.
  EXPECT_EQ(fs::path(picture_cache_file_(key)).parent_path(), fs::path(dir + "/cache"));
  picture_cache_key_ other = key;
  other.part = "other";
  EXPECT_NE(picture_cache_file_(other), picture_cache_file_(key));
  EXPECT_TRUE(read(other).empty());
}

TEST_F(picture_cache, damaged_entries_are_refused) {
  write_entry();
  const std::string good = entry_bytes();
  ASSERT_FALSE(good.empty());
  const size_t first_width = 8 + 4 + 4 + 8 + 8 + 4 + key.source.size() + 1 + key.part.size();
  struct damage {
    const char* what;
    std::string bytes;
  };
  auto flipped = [&](size_t at) {
    std::string b = good;
    b[at] = char(b[at] ^ 0x10);
    return b;
  };
  auto widened = [&] {
    std::string b = good;  // the first image one pixel wider, the file as long as before
    b[first_width] = char(b[first_width] + 1);
    return b;
  };
  const damage cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the pixels", good.substr(0, good.size() - 20)},
      {"checksum missing", good.substr(0, good.size() - 8)},
      {"a byte too many", good + "x"},
      {"magic", flipped(0)},
      {"format version", flipped(8)},
      {"image count", flipped(12)},
      {"key text", flipped(36 + 2)},
      {"size header", widened()},
      {"first pixel", flipped(first_width + 16)},
      {"last pixel", flipped(good.size() - 9)},
      {"checksum", flipped(good.size() - 1)},
  };
  for (const damage& d : cases) {
    put_entry_bytes(d.bytes);
    EXPECT_TRUE(read(key).empty()) << d.what;
  }
  put_entry_bytes(good);
  EXPECT_EQ(read(key).size(), 2u);
}

// Icon entries come in one read, the skin's large ones straight into their places: a large
// entry reads back as exactly, and is refused as surely when cut or changed.
TEST_F(picture_cache, a_large_entry_is_read_back_and_refused_as_a_small_one_is) {
  std::vector<uint32_t> big(300 * 200);
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint32_t(i * 2654435761u);
  write_picture_cache_(key, {{300, 200, big.data()}, {6, 4, small.data()}});
  const std::string good = entry_bytes();
  ASSERT_GT(good.size(), size_t(64) << 10);
  const auto got = read(key);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], big);
  EXPECT_EQ(got[1], small);
  std::string changed = good;
  changed[good.size() / 2] ^= 0x01;
  for (const std::string& bad : {good.substr(0, good.size() - 1), changed}) {
    put_entry_bytes(bad);
    EXPECT_TRUE(read(key).empty());
  }
}

// The look for an entry before a deferred decode: the folder as listed at the first look, and
// every entry written since.
TEST_F(picture_cache, the_look_for_an_entry_sees_the_listed_folder_and_the_entries_written_since) {
  picture_cache_key_ other = key;
  other.part = "other";
  EXPECT_FALSE(picture_cache_has_entry_(key));  // lists the folder, which does not exist yet
  write_entry();
  EXPECT_TRUE(picture_cache_has_entry_(key));
  EXPECT_FALSE(picture_cache_has_entry_(other));
  fs::copy_file(picture_cache_file_(key), picture_cache_file_(other));
  set_picture_cache_folder_(dir + "/cache");  // listed again at the next look
  EXPECT_TRUE(picture_cache_has_entry_(other));
  set_picture_cache_folder_("");
  EXPECT_FALSE(picture_cache_has_entry_(key));
}

TEST_F(picture_cache, a_changed_source_makes_the_entry_stale) {
  write_entry();
  picture_cache_key_ now;
  std::ofstream(source, std::ios::binary | std::ios::app) << "more";
  ASSERT_TRUE(picture_cache_key_of_(source, "icon", now));
  EXPECT_NE(now.size, key.size);
  EXPECT_TRUE(read(now).empty());
  // The same size with another modification time is stale too.
  picture_cache_key_ touched = key;
  fs::last_write_time(source, fs::last_write_time(source) + std::chrono::seconds(5));
  ASSERT_TRUE(picture_cache_key_of_(source, "icon", touched));
  touched.size = key.size;
  EXPECT_NE(touched.mtime_ns, key.mtime_ns);
  EXPECT_TRUE(read(touched).empty());
  EXPECT_EQ(read(key).size(), 2u);
}

TEST_F(picture_cache, a_folder_that_cannot_be_written_or_no_folder_costs_only_the_entry) {
  // A regular file stands where the folder would be made.
  std::ofstream(dir + "/file") << "x";
  for (const std::string& folder : {dir + "/file/cache", std::string()}) {
    set_picture_cache_folder_(folder);
    write_entry();
    EXPECT_TRUE(read(key).empty()) << folder;
  }
  EXPECT_FALSE(fs::exists(dir + "/cache"));
  EXPECT_FALSE(picture_cache_key_of_(dir + "/missing", "icon", key));
  EXPECT_FALSE(picture_cache_key_of_(dir, "icon", key));  // a folder is no source
}

}  // namespace
