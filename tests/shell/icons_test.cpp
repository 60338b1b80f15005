#include <filesystem>

#include "platform/core/binary_io.h"
#include "platform/services/picture_cache.h"
#include "shell_fixture.h"

namespace {

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

// An icon file of 32-bit square images, each filled with its colour but for a green top-left pixel.
std::string icon_file(const std::vector<std::pair<int, uint32_t>>& images) {
  byte_writer_ w;
  w.put<uint16_t>(0);
  w.put<uint16_t>(1);
  w.put<uint16_t>(uint16_t(images.size()));
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  std::string data;
  for (auto [size, fill] : images) {
    byte_writer_ im;
    for (uint32_t v : {40u, uint32_t(size), uint32_t(size * 2)}) im.put<uint32_t>(v);
    im.put<uint16_t>(1);
    im.put<uint16_t>(32);
    for (int i = 0; i < 6; ++i) im.put<uint32_t>(0);
    for (int y = size - 1; y >= 0; --y)  // rows bottom-up
      for (int x = 0; x < size; ++x) im.put<uint32_t>(x == 0 && y == 0 ? green : fill);
    int mask_row = ((size + 31) / 32) * 4;
    im.bytes(std::string(size_t(mask_row * size), '\0'));
    w.put<uint8_t>(uint8_t(size));
    w.put<uint8_t>(uint8_t(size));
    w.put<uint16_t>(0);
    w.put<uint16_t>(1);
    w.put<uint16_t>(32);
    w.put<uint32_t>(uint32_t(im.size()));
    w.put<uint32_t>(offset + uint32_t(data.size()));
    data += im.data();
  }
  return w.take() + data;
}

// A 24-bit bitmap file of one colour.
std::string bitmap_file(int width, int height, uint32_t fill) {
  int row = (width * 3 + 3) / 4 * 4;
  byte_writer_ w;
  w.bytes("BM");
  w.put<uint32_t>(uint32_t(54 + row * height));
  w.put<uint32_t>(0);
  w.put<uint32_t>(54);
  for (uint32_t v : {40u, uint32_t(width), uint32_t(height)}) w.put<uint32_t>(v);
  w.put<uint16_t>(1);
  w.put<uint16_t>(24);
  for (int i = 0; i < 6; ++i) w.put<uint32_t>(0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      for (int s : {0, 8, 16}) w.put<uint8_t>(uint8_t(fill >> s));
    w.bytes(std::string(size_t(row - width * 3), '\0'));
  }
  return w.take();
}

class icons : public shell_fixture {
 protected:
  void SetUp() override {
    shell_fixture::SetUp();
    folder = dir + "Icons";
    std::filesystem::create_directory(folder);
    write("Icons/two.ico", icon_file({{16, red}, {32, blue}}));
    write("Icons/plain.bmp", bitmap_file(5, 3, blue));
    write("Icons/sub plain.bmp", bitmap_file(2, 2, red));
    write("Icons/junk.ico", "not a picture at all");
    write("outside.bmp", bitmap_file(2, 2, red));
  }
  std::string folder;
};

TEST_F(icons, OneNameLoadsBothPicturesWithAllSizes) {
  int32_t id = add_icon_(folder, "", " two.ico ", 0, 0);
  ASSERT_EQ(id, 2);  // the first id is 2; entry 1 stays empty
  const icon_entry_rec_* e = icon_entry_(id);
  ASSERT_NE(e, nullptr);
  for (const picture_rec_* p : {&e->small_picture, &e->large_()}) {
    ASSERT_EQ(p->images.size(), 2u);
    const picture_image_rec_* small = p->image_for_size_(16);
    const picture_image_rec_* large = p->image_for_size_(48);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->width, 16);
    EXPECT_EQ(large->width, 32);
    EXPECT_EQ(small->pixel_(0, 0), green);
    EXPECT_EQ(small->pixel_(15, 15), red);
    EXPECT_EQ(large->pixel_(1, 0), blue);
    EXPECT_EQ(large->pixel_(32, 0), 0u);
  }
}

TEST_F(icons, IdsGrowAndSizesAreWhatWasGiven) {
  EXPECT_EQ(add_icon_(folder + "/", "plain.bmp", "", 5, 7), 2);
  EXPECT_EQ(add_icon_(folder, "plain.bmp", "two.ico", 0, 0), 3);
  EXPECT_EQ(icon_entry_(2)->large_().images.at(0).width, 5);
  struct size_case {
    int32_t id, width, height;
  };
  for (size_case c : {size_case{2, 5, 7}, size_case{3, 0, 0}, size_case{1, 0, 0}, size_case{4, 0, 0},
                      size_case{0, 0, 0}, size_case{-1, 0, 0}}) {
    int32_t w = -9, h = -9;
    get_icon_size_(c.id, w, h);
    EXPECT_EQ(w, c.width) << c.id;
    EXPECT_EQ(h, c.height) << c.id;
  }
}

TEST_F(icons, FailuresAddNothingAndNamesStayInTheFolder) {
  struct add_case {
    const char* small;
    const char* large;
    int32_t expected;
  };
  // clang-format off
  const add_case cases[] = {
      {"missing.ico", "", 0}, {"", "", 0},   {"junk.ico", "", 0}, {"two.ico", "missing.ico", 0},
      {"../outside.bmp", "", 0},            // becomes ".. outside.bmp" in the folder
      {"sub\\plain.bmp", "", 2},            // becomes "sub plain.bmp"
  };
  // clang-format on
  for (const add_case& c : cases) {
    SCOPED_TRACE(c.small);
    EXPECT_EQ(add_icon_(folder, c.small, c.large, 0, 0), c.expected);
  }
  EXPECT_EQ(icon_table_upper_(), 2);
}

// A host that runs the program more than once in one process empties the table between the runs:
// an icon kept for the table's life is loaded again, not left naming an entry another icon has
// taken meanwhile.
TEST_F(icons, AnIconKeptForTheTablesLifeIsLoadedAgainForAnEmptiedTable) {
  write("icons/app16.ico", icon_file({{16, red}, {32, blue}}));
  clear_icon_table_();
  const int32_t first = form_icon_();
  ASSERT_GT(first, 0);
  EXPECT_EQ(icon_entry_(first)->small_picture.image_for_size_(16)->pixel_(1, 1), red);
  clear_icon_table_();
  ASSERT_EQ(add_icon_(folder, "plain.bmp", "", 0, 0), first);  // another icon under the old id
  const icon_entry_rec_* e = icon_entry_(form_icon_());
  ASSERT_NE(e, nullptr);
  const picture_image_rec_* p = e->small_picture.image_for_size_(16);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pixel_(1, 1), red);
}

}  // namespace

namespace {

// The cache folder of one test, turned off again however the test ends.
struct icon_cache_folder {
  explicit icon_cache_folder(const std::string& folder) { set_picture_cache_folder_(folder); }
  ~icon_cache_folder() { set_picture_cache_folder_(""); }
};

std::vector<std::vector<uint32_t>> icon_pixels(int32_t id) {
  std::vector<std::vector<uint32_t>> out;
  if (const icon_entry_rec_* e = icon_entry_(id))
    for (const picture_rec_* p : {&e->small_picture, &e->large_()})
      for (const picture_image_rec_& im : p->images) {
        out.push_back(im.argb);
        out.back().push_back(uint32_t(im.width));
      }
  return out;
}

TEST_F(icons, PicturesComeFromTheCacheOnlyWhileTheFileAndEntryAreSound) {
  const std::string file = folder + "/two.ico";
  const auto decoded = icon_pixels(add_icon_(folder, "two.ico", "", 0, 0));  // cache off
  ASSERT_EQ(decoded.size(), 4u);
  icon_cache_folder cache(dir + "cache");
  EXPECT_EQ(icon_pixels(add_icon_(folder, "two.ico", "", 0, 0)), decoded);  // decoded and kept
  picture_cache_key_ key;
  ASSERT_TRUE(picture_cache_key_of_(file, "icon", key));
  const std::string kept = read_file_bytes_(picture_cache_file_(key)).value_or("");
  ASSERT_FALSE(kept.empty());
  // Other pixels of the same size and time: the kept images are what the entry gets.
  const auto time = std::filesystem::last_write_time(file);
  write("Icons/two.ico", icon_file({{16, green}, {32, red}}));
  std::filesystem::last_write_time(file, time);
  EXPECT_EQ(icon_pixels(add_icon_(folder, "two.ico", "", 0, 0)), decoded);
  // A damaged entry is decoded again from the file, and kept again.
  std::string damaged = kept;
  damaged[damaged.size() / 2] ^= 0x08;
  std::ofstream(picture_cache_file_(key), std::ios::binary | std::ios::trunc) << damaged;
  const auto fresh = icon_pixels(add_icon_(folder, "two.ico", "", 0, 0));
  ASSERT_EQ(fresh.size(), 4u);
  EXPECT_EQ(fresh[0][16 * 16 - 1], green);
  EXPECT_EQ(fresh[1][32 * 32 - 1], red);
  EXPECT_EQ(icon_pixels(add_icon_(folder, "two.ico", "", 0, 0)), fresh);
  EXPECT_NE(read_file_bytes_(picture_cache_file_(key)).value_or(""), damaged);
  // The first pictures back with a new time: decoded again, not the kept green ones.
  write("Icons/two.ico", icon_file({{16, red}, {32, blue}}));
  std::filesystem::last_write_time(file, time + std::chrono::seconds(7));
  EXPECT_EQ(icon_pixels(add_icon_(folder, "two.ico", "", 0, 0)), decoded);
}

// An icon the cache holds is read at its first use, not as it is added: what the file and the
// entry hold then is what shows, and a file gone bad meanwhile shows nothing.
TEST_F(icons, ACachedIconIsReadAtItsFirstUse) {
  icon_cache_folder cache(dir + "cache");
  const auto decoded = icon_pixels(add_icon_(folder, "two.ico", "", 0, 0));
  ASSERT_EQ(decoded.size(), 4u);
  const int32_t later = add_icon_(folder, "two.ico", "", 0, 0), gone_bad = add_icon_(folder, "two.ico", "", 0, 0);
  ASSERT_GT(later, 0);
  ASSERT_GT(gone_bad, 0);
  const std::string file = folder + "/two.ico";
  const auto time = std::filesystem::last_write_time(file);
  write("Icons/two.ico", icon_file({{16, green}, {32, red}}));
  std::filesystem::last_write_time(file, time + std::chrono::seconds(7));  // the entry no longer serves
  const auto now = icon_pixels(later);
  ASSERT_EQ(now.size(), 4u);
  EXPECT_EQ(now[0][0], green);
  write("Icons/two.ico", "not a picture any more");
  EXPECT_TRUE(icon_pixels(gone_bad).empty());
  EXPECT_EQ(icon_pixels(later), now);  // read once
}

}  // namespace
