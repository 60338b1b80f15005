// The icon, pointer and PNG writers: what they write reads back exactly, in the classic layout.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/binary_io.h"
#include "platform/core/file_io.h"
#include "platform/input/cursor.h"
#include "platform/services/picture_file.h"

namespace fs = std::filesystem;

namespace {

// A picture whose every pixel differs: colour from the position, alpha in steps, a transparent band.
picture_image_rec_ pattern(int w, int h) {
  picture_image_rec_ im;
  im.width = w;
  im.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha runs from 60 to 255 right of the first three columns: x 3, y 0 gives 60 + 21 = 81,
      // and x 27, y 2 gives 60 + 195 = 255, so the larger pictures hold opaque pixels as well as
      // translucent ones.
      const uint32_t a = x < 3 ? 0 : uint32_t(60 + (x * 7 + y * 3) % 196);
      // A transparent pixel is stored as plain 0, with no colour left under it, so that even a
      // bare comparison of the pixel lists can demand equality.
      im.argb.push_back(a == 0 ? 0 : (a << 24) | (uint32_t(x * 5 % 256) << 16) | (uint32_t(y * 9 % 256) << 8) | 0x40);
    }
  return im;
}

// Alpha and opaque pixels exactly; the colour of a translucent pixel within what the reader's
// premultiplied detour can keep of it.
::testing::AssertionResult same_picture(const picture_image_rec_& a, const picture_image_rec_& b) {
  // The sizes come first because the loop below indexes both lists by the length of a.
  if (a.width != b.width || a.height != b.height || a.argb.size() != b.argb.size())
    return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < a.argb.size(); ++i) {
    const uint32_t p = a.argb[i], q = b.argb[i], alpha = p >> 24;
    bool same = alpha == (q >> 24);
    // The colour of a fully transparent pixel is not compared; only its alpha has to match.
    for (int s = 0; s <= 16 && same && alpha; s += 8) {
      const int d = std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
      // One step of a premultiplied channel is worth 255 / alpha steps of the plain colour, so the
      // allowance grows as alpha falls: 5 at alpha 60, 2 at alpha 128, none at 255.
      same = alpha == 255 ? d == 0 : d <= int(255 / alpha) + 1;
    }
    if (!same) return ::testing::AssertionFailure() << "pixel " << i << ": " << std::hex << p << " vs " << q;
  }
  return ::testing::AssertionSuccess();
}

// The folder lives as long as the object and goes with all its files, also when an ASSERT leaves
// the test early. Its name depends on the process alone, so two objects alive at once would share
// it, and the first to go would empty it for both.
struct temp_dir {
  fs::path path = fs::temp_directory_path() / ("arvex_icon_writer_" + std::to_string(::getpid()));
  temp_dir() { fs::create_directories(path); }
  ~temp_dir() { fs::remove_all(path); }
  std::string file(const char* name) const { return (path / name).string(); }
};

}  // namespace

TEST(IconWriter, ImagesReadBackExactly) {
  temp_dir dir;
  // 256 is the largest side an icon entry can state, and 20 x 12 tells width from height.
  const std::vector<picture_image_rec_> images = {pattern(16, 16), pattern(32, 32), pattern(48, 48), pattern(256, 256),
                                                  pattern(20, 12)};
  ASSERT_TRUE(save_icon_file_(dir.file("a.ico"), images));
  picture_rec_ back;
  ASSERT_TRUE(load_picture_file_(dir.file("a.ico"), back));
  ASSERT_EQ(back.images.size(), images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_TRUE(same_picture(back.images[i], images[i])) << i;
  }
}

TEST(IconWriter, ClassicLayoutWithAnAndMask) {
  temp_dir dir;
  const picture_image_rec_ im = pattern(40, 3);  // rows of the mask padded to 32 bits: 8 bytes
  ASSERT_TRUE(save_icon_file_(dir.file("m.ico"), {im}));
  const std::string bytes = *read_file_bytes_(dir.file("m.ico"));
  byte_reader_ r(bytes);
  EXPECT_EQ(r.get<uint16_t>(), 0);
  EXPECT_EQ(r.get<uint16_t>(), 1);  // an icon
  EXPECT_EQ(r.get<uint16_t>(), 1);
  EXPECT_EQ(r.get<uint8_t>(), 40);
  EXPECT_EQ(r.get<uint8_t>(), 3);
  // The colour count and the reserved byte of the entry.
  r.skip(2);
  EXPECT_EQ(r.get<uint16_t>(), 1);   // planes
  EXPECT_EQ(r.get<uint16_t>(), 32);  // bits per pixel
  const uint32_t size = r.get<uint32_t>(), offset = r.get<uint32_t>();
  // 40 bytes of header, 480 of colour and 24 of mask: 544.
  EXPECT_EQ(size, 40u + 40 * 3 * 4 + 8 * 3);
  // The 6-byte file header and one 16-byte entry come before the picture.
  EXPECT_EQ(offset, 22u);
  EXPECT_EQ(bytes.size(), offset + size);
  byte_reader_ h(std::string_view(bytes).substr(offset));
  EXPECT_EQ(h.get<uint32_t>(), 40u);
  EXPECT_EQ(h.get<int32_t>(), 40);
  EXPECT_EQ(h.get<int32_t>(), 6);  // colour and mask
  // Mask rows bottom-up: a set bit for each fully transparent pixel (the first three columns).
  const size_t mask = offset + 40 + 40 * 3 * 4;
  for (int row = 0; row < 3; ++row) {
    // The leftmost pixel is the highest bit, so three transparent columns give binary 11100000.
    EXPECT_EQ(uint8_t(bytes[mask + size_t(row) * 8]), 0xE0) << row;
    // Bytes 1 to 4 cover columns 8 to 39, none of them fully transparent; bytes 5 to 7 are
    // padding.
    for (int b = 1; b < 8; ++b) EXPECT_EQ(bytes[mask + size_t(row) * 8 + size_t(b)], 0) << row;
  }
}

TEST(IconWriter, RefusesWhatTheLayoutCannotHoldAndKeepsTheOldFile) {
  temp_dir dir;
  const std::string path = dir.file("keep.ico");
  ASSERT_TRUE(save_file_atomic_(path, "old"));
  picture_image_rec_ short_pixels = pattern(16, 16);
  short_pixels.argb.pop_back();
  // The last list opens with a good picture, so a bad one further on must still refuse the whole
  // file.
  const std::vector<std::vector<picture_image_rec_>> refused = {{},
                                                                {pattern(257, 16)},
                                                                {pattern(16, 257)},
                                                                {picture_image_rec_{}},
                                                                {short_pixels},
                                                                {pattern(16, 16), short_pixels}};
  for (const auto& images : refused) EXPECT_FALSE(save_icon_file_(path, images)) << images.size();
  // A hot spot must lie inside the picture: 0 to 31 each way here.
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{32, 0}, std::pair{0, 32}})
    EXPECT_FALSE(save_cursor_file_(path, pattern(32, 32), x, y)) << x << "," << y;
  EXPECT_FALSE(save_png_file_(path, short_pixels));
  // One look after all the refusals is enough, since any of them that touched the file would show
  // here.
  EXPECT_EQ(*read_file_bytes_(path), "old");
  EXPECT_FALSE(save_icon_file_(dir.file("no/such/folder/a.ico"), {pattern(16, 16)}));
}

TEST(IconWriter, PointerKeepsItsHotSpot) {
  temp_dir dir;
  // Both extreme corners, then an uneven pair that would reveal x and y swapped.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 31}, std::pair{5, 17}}) {
    ASSERT_TRUE(save_cursor_file_(dir.file("p.cur"), pattern(32, 32), x, y));
    // -1 is no valid hot spot, so values left unset cannot pass for the expected ones.
    int32_t hx = -1, hy = -1;
    ASSERT_TRUE(read_cursor_hotspot_(*read_file_bytes_(dir.file("p.cur")), hx, hy));
    EXPECT_EQ(hx, x);
    EXPECT_EQ(hy, y);
    picture_rec_ back;
    ASSERT_TRUE(load_picture_file_(dir.file("p.cur"), back));
    ASSERT_EQ(back.images.size(), 1u);
    EXPECT_TRUE(same_picture(back.images[0], pattern(32, 32)));
  }
}

TEST(IconWriter, PngReadsBackExactly) {
  temp_dir dir;
  const picture_image_rec_ im = pattern(33, 7);
  ASSERT_TRUE(save_png_file_(dir.file("s.png"), im));
  picture_rec_ back;
  ASSERT_TRUE(load_picture_file_(dir.file("s.png"), back));
  ASSERT_EQ(back.images.size(), 1u);
  // No allowance here, unlike the icon tests: translucent colours must come back bit for bit too.
  EXPECT_EQ(back.images[0].argb, im.argb);
}
