// The skin's decoded pictures kept in the picture cache: a load from the cache gives the very
// pixels, palette and sprites of a decode, and a damaged entry or a changed skin file is decoded
// and kept again, never used.
#include "ui/skin/skin_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/file_io.h"
#include "shell/colors.h"
#include "support/test_skin.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/sprites.h"

namespace {

namespace fs = std::filesystem;

// What a load leaves behind, compared whole.
struct loaded_skin_state {
  std::vector<uint32_t> picture, alpha;
  int32_t picture_w = 0, alpha_w = 0;
  uint32_t colour_21 = 0;
  sprite9_set_rec_ face{};
  bool operator==(const loaded_skin_state&) const = default;
};

loaded_skin_state loaded_state() {
  loaded_skin_state s;
  const surface_& a = skin_.atlas.pixels_();
  s.picture.assign(skin_.picture.pixels_(), skin_.picture.pixels_() + skin_.picture.width_() * skin_.picture.height_());
  s.alpha.assign(a.pixels_(), a.pixels_() + a.width_() * a.height_());
  s.picture_w = skin_.picture.width_();
  s.alpha_w = a.width_();
  s.colour_21 = skin_color_(21);
  s.face = skin_.sprites.button_face[1];
  return s;
}

class skin_cache : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "arvex-skincache-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    skin = dir + "/flat.skin";
    fs::copy_file(test_skin_path_(), skin);
    // What a plain decode gives, with the cache off.
    set_picture_cache_folder_("");
    unload_skin_parts_();
    load_skin_file_(skin);
    ASSERT_EQ(skin_.loaded, -1);
    decoded = loaded_state();
    set_picture_cache_folder_(dir + "/cache");
  }
  void TearDown() override {
    set_picture_cache_folder_("");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string entry() {
    picture_cache_key_ key;
    return picture_cache_key_of_(skin, "skin", key) ? picture_cache_file_(key) : std::string();
  }
  // Loads the skin from nothing: the state must come from the file or the cache alone.
  loaded_skin_state load() {
    unload_skin_parts_();
    load_skin_file_(skin);
    EXPECT_EQ(skin_.loaded, -1);
    return loaded_state();
  }
  std::string dir, skin;
  loaded_skin_state decoded;
};

TEST_F(skin_cache, cached_load_gives_the_pixels_of_the_decode) {
  EXPECT_EQ(load(), decoded);  // decoded, and kept
  const std::string kept = read_file_bytes_(entry()).value_or("");
  ASSERT_FALSE(kept.empty());
  // Spoil the file's sprite picture but keep its size and time: a load that decoded it would
  // fail, one from the entry gives the decode's state.
  const auto time = fs::last_write_time(skin);
  std::string bytes = read_file_bytes_(skin).value();
  for (size_t i = 12; i < 12 + 64; ++i) bytes[i] = 'x';
  std::ofstream(skin, std::ios::binary | std::ios::trunc) << bytes;
  fs::last_write_time(skin, time);
  EXPECT_EQ(load(), decoded);
  EXPECT_EQ(read_file_bytes_(entry()).value_or(""), kept);
  set_picture_cache_folder_("");
  unload_skin_parts_();
  load_skin_file_(skin);
  EXPECT_EQ(skin_.loaded, 0);
}

TEST_F(skin_cache, damaged_entries_are_decoded_and_kept_again) {
  load();
  const std::string kept = read_file_bytes_(entry()).value_or("");
  ASSERT_GT(kept.size(), 100u);
  auto flipped = [&](size_t at) {
    std::string b = kept;
    b[at] = char(b[at] ^ 0x01);
    return b;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"cut short", kept.substr(0, kept.size() / 2)},
      {"pixel flipped", flipped(kept.size() / 2)},
      {"size header", flipped(36 + skin.size() + 1 + 4)},
      {"checksum", flipped(kept.size() - 3)},
  };
  for (const auto& [what, bytes] : cases) {
    std::ofstream(entry(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(load(), decoded) << what;
    EXPECT_EQ(read_file_bytes_(entry()).value_or(""), kept) << what;
  }
}

TEST_F(skin_cache, a_changed_skin_file_is_decoded_again) {
  load();
  // Another skin in the same place (another size): its own pictures, not the kept ones.
  fs::copy_file(real_skin_path_("blue.skin"), skin, fs::copy_options::overwrite_existing);
  const loaded_skin_state blue = load();
  EXPECT_NE(blue.picture, decoded.picture);
  set_picture_cache_folder_("");
  EXPECT_EQ(load(), blue);
  set_picture_cache_folder_(dir + "/cache");
  // The same size with one picture byte changed: only the modification time tells.
  std::string bytes = read_file_bytes_(test_skin_path_()).value();
  const size_t pixel = 12 + 54 + 4;  // inside the sprite picture's first row of pixels
  bytes[pixel] = char(bytes[pixel] ^ 0x40);
  std::ofstream(skin, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_NE(load().picture, decoded.picture);
  std::ofstream(skin, std::ios::binary | std::ios::trunc) << read_file_bytes_(test_skin_path_()).value();
  fs::last_write_time(skin, fs::last_write_time(skin) + std::chrono::seconds(3));
  EXPECT_EQ(load(), decoded);
}

TEST_F(skin_cache, a_second_load_of_the_unchanged_file_keeps_the_pictures_in_memory) {
  set_picture_cache_folder_("");  // nothing to read but the file
  load();
  const uint32_t* pixels = skin_.picture.pixels_();
  // The file spoiled but its size and time kept: a load that decoded it would fail.
  const auto time = fs::last_write_time(skin);
  std::string bytes = read_file_bytes_(skin).value();
  for (size_t i = 12; i < 12 + 64; ++i) bytes[i] = 'x';
  std::ofstream(skin, std::ios::binary | std::ios::trunc) << bytes;
  fs::last_write_time(skin, time);
  load_skin_file_(skin);
  EXPECT_EQ(skin_.loaded, -1);
  EXPECT_EQ(loaded_state(), decoded);
  EXPECT_EQ(skin_.picture.pixels_(), pixels);
  // Once other pictures were loaded in between, the file is read again.
  ASSERT_TRUE(load_test_skin_());
  load_skin_file_(skin);
  EXPECT_EQ(skin_.loaded, 0);
}

TEST_F(skin_cache, a_cache_folder_that_cannot_be_written_still_loads) {
  std::ofstream(dir + "/file") << "x";
  set_picture_cache_folder_(dir + "/file/cache");
  EXPECT_EQ(load(), decoded);
  EXPECT_EQ(load(), decoded);
  EXPECT_FALSE(fs::exists(dir + "/file/cache"));
}

}  // namespace
