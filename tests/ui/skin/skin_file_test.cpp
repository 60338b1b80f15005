// Skin files: payload scrambling, header checks that keep the earlier skin, the loaded flag,
// the choice of file by setting, and the program's own skins.
#include "ui/skin/skin_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/file_io.h"
#include "platform/services/picture_file.h"
#include "platform/services/settings_backend.h"
#include "shell/colors.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "support/test_skin.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_palette.h"
#include "ui/skin/sprites.h"

namespace {

// Gives each test a fresh folder for its files. The skin itself is one program-wide object that
// outlives a test, so a test that compares against an earlier skin loads that skin first.
class skin_file : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "arvex-skin-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X characters, so it needs the string's own
    // writable buffer.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl + "/";
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // path is returned. An existing file of that name is replaced, which lets the loops below
    // reuse one name.
    std::ofstream(dir + name, std::ios::binary) << bytes;
    return dir + name;
  }
  // Builds the 12 bytes before the payloads: three sizes, low byte first. 3 becomes 03 00 00 00
  // and, through the unsigned cast, -4 becomes FC FF FF FF.
  static std::string header(int32_t a, int32_t b, int32_t c) {
    std::string h;
    for (int32_t v : {a, b, c})
      for (int i = 0; i < 4; ++i) h += char(uint32_t(v) >> (8 * i) & 0xFF);
    return h;
  }
  std::string dir;
};

TEST_F(skin_file, scrambling_flips_even_offsets_of_each_payload) {
  // Offsets 0 and 2 are inverted, 0x10 to 0xEF and 0x30 to 0xCF, while offset 1 stays. Inverting
  // twice restores the bytes, so one function serves both to scramble and to unscramble.
  std::string p("\x10\x20\x30", 3);
  scramble_skin_payload_(p);
  EXPECT_EQ(p, std::string("\xEF\x20\xCF", 3));
  scramble_skin_payload_(p);
  EXPECT_EQ(p, std::string("\x10\x20\x30", 3));
  // Counting restarts at every payload: the second payload's first byte is flipped too.
  const std::string file = make_skin_file_(std::string("\x10\x20\x30", 3), std::string("\x10", 1), "A");
  // The last byte is the text "A", 0x41 inverted to 0xBE. Had the count run on across payloads,
  // the second payload would begin at offset 3 and stay 0x10.
  EXPECT_EQ(file, header(3, 1, 1) + std::string("\xEF\x20\xCF\xEF\xBE", 5));
}

TEST_F(skin_file, bad_headers_load_nothing_and_keep_the_earlier_skin) {
  ASSERT_TRUE(load_test_skin_());
  const sprite9_set_rec_ face = skin_.sprites.button_face[1];
  const int32_t text_colour = skin_.palette.color_btn_text_act;
  const surface_ picture = skin_.picture;
  const std::string good = read_file_bytes_(test_skin_path_()).value();
  const std::string body = good.substr(12);
  // With 10 and 11 for the other two sizes, the sum is body.size() + 1, so only the check of the
  // total can refuse that header.
  const int32_t s1 = int32_t(body.size()) - 20;
  // Three sizes of 1 << 30 add up to 3221225472, more than a signed 32-bit sum can hold, so this
  // case also catches a total that wraps round to a negative number.
  const std::string files[] = {
      header(5, 0, 7) + body,                    // a zero size
      header(-4, 10, 10) + body,                 // a negative one
      header(s1, 10, 11) + body,                 // one byte past the end
      header(1 << 30, 1 << 30, 1 << 30) + body,  // far past it (no allocation is tried)
      good.substr(0, 11),                        // shorter than the header
      "",
  };
  for (const std::string& bytes : files) {
    // A refused header still clears the loaded flag, although the sprites, palette and picture of
    // the test skin stay usable.
    load_skin_file_(write("bad.skin", bytes));
    EXPECT_EQ(skin_.loaded, 0);
    EXPECT_EQ(skin_.sprites.button_face[1], face);
    EXPECT_EQ(skin_.palette.color_btn_text_act, text_colour);
    EXPECT_EQ(skin_.picture.width_(), picture.width_());
  }
  load_skin_file_(dir + "missing.skin");
  EXPECT_EQ(skin_.loaded, 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "missing.skin"));
}

TEST_F(skin_file, flag_needs_both_pictures) {
  ASSERT_TRUE(load_test_skin_());
  // Well-formed sizes but payloads that are no pictures: the atlas loader fails, no flag.
  load_skin_file_(write("junk.skin", make_skin_file_("not a bitmap", "not a png", "color_bgmenu = #010203")));
  EXPECT_EQ(skin_.loaded, 0);
  // Unlike a bad header, a bad payload costs the earlier picture: the sizes passed, so the old one
  // was already given up.
  EXPECT_FALSE(skin_picture_loaded_());
  // A good picture with no alpha atlas keeps the rectangles of the earlier skin.
  const std::string good = read_file_bytes_(test_skin_path_()).value();
  // The junk load left no picture, so the test skin is loaded again to give the rectangles to
  // compare with.
  ASSERT_TRUE(load_test_skin_());
  const sprite9_set_rec_ face = skin_.sprites.button_face[1];
  int32_t bmp_size = 0;
  std::memcpy(&bmp_size, good.data(), 4);
  std::string bmp = good.substr(12, size_t(bmp_size));
  // The payload is stored scrambled and make_skin_file_ scrambles what it is given, so it has to
  // be made plain first.
  scramble_skin_payload_(bmp);
  // With the sprites emptied beforehand, a face that is still empty after the load shows that a
  // failed atlas does not fill the rectangles.
  clear_sprite_families_();
  load_skin_file_(write("half.skin", make_skin_file_(bmp, "no png", "color_bgmenu = #010203")));
  EXPECT_EQ(skin_.loaded, 0);
  EXPECT_TRUE(skin_picture_loaded_());
  // The text is applied even though the atlas failed. #010203 is red 1, green 2, blue 3, and
  // colours are held as 0x00BBGGRR, hence 0x030201.
  EXPECT_EQ(skin_.palette.color_bgmenu, 0x030201);
  EXPECT_EQ(skin_.sprites.button_face[1], sprite9_set_rec_{});
  ASSERT_TRUE(load_test_skin_());
  EXPECT_EQ(skin_.sprites.button_face[1], face);
}

TEST_F(skin_file, setting_chooses_the_file) {
  // Both folders are program-wide settings, so they are cleared again at the end. No skins folder
  // is made here: the path is chosen without the file having to exist.
  set_program_dir_(dir);
  set_user_settings_folder_(dir + "user");
  struct {
    const char* stored;  // nullptr: no setting
    const char* file;
  } cases[] = {{nullptr, "skins/blue.skin"}, {"2", "skins/black.skin"}, {"1", "skins/silver.skin"},
               {"3", "skins/blue.skin"},     {"0", "skins/blue.skin"},  {"7", "skins/blue.skin"}};
  for (const auto& c : cases) {
    // A stored value stays for the following cases, so the case with no setting has to come first.
    // Only "1" and "2" choose another skin; the rest fall back to blue.
    if (c.stored) {
      ASSERT_TRUE(save_setting_("kalvinor.common", "GUI", "Skin", c.stored));
    }
    select_skin_file_();
    EXPECT_EQ(skin_.file_path, dir + c.file) << (c.stored ? c.stored : "none");
  }
  set_program_dir_("");
  set_user_settings_folder_("");
}

TEST_F(skin_file, payload_pictures_keep_exact_colours) {
  picture_image_rec_ im;
  // Five pixels of three bytes make 15, and bitmap rows are padded to a multiple of four, so an
  // encoder or decoder that forgot the padding would shift the later rows.
  im.width = 5;
  im.height = 3;
  // Each pixel differs from the others, which shows up flipped rows, and the pure red one in the
  // middle shows up swapped channels.
  for (int i = 0; i < 15; ++i) im.argb.push_back(i == 7 ? 0xFFFF0000u : 0xFF000000u | uint32_t(i * 0x0A0B0C));
  const std::string bmp = encode_bmp24_(im);
  ASSERT_GT(bmp.size(), 30u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(uint8_t(bmp[28]), 24);  // bits per pixel
  picture_image_rec_ back;
  ASSERT_TRUE(decode_picture_bytes_(bmp, back));
  EXPECT_EQ(back.argb, im.argb);
  im.argb[3] = 0x40102030u;  // partly transparent survives only in PNG
  ASSERT_TRUE(decode_picture_bytes_(encode_png_(im), back));
  EXPECT_EQ(back.argb, im.argb);
  EXPECT_FALSE(decode_picture_bytes_("BM not really", back));
  // The image is 5 wide against a limit of 4. The refusal also empties the output, which still
  // held the picture decoded before.
  EXPECT_FALSE(decode_picture_bytes_(encode_png_(im), back, 4));  // wider than allowed
  EXPECT_TRUE(back.argb.empty());
  EXPECT_TRUE(encode_png_(picture_image_rec_{}).empty());
}

TEST_F(skin_file, parts_load_from_three_files) {
  const std::string good = read_file_bytes_(test_skin_path_()).value();
  int32_t size[3];
  std::memcpy(size, good.data(), 12);
  std::string part[3];
  size_t at = 12;
  for (int i = 0; i < 3; ++i) {
    part[i] = good.substr(at, size_t(size[i]));
    // Separate files hold plain payloads, so each part is unscrambled on its own, with the count
    // starting at its first byte.
    scramble_skin_payload_(part[i]);
    at += size_t(size[i]);
  }
  clear_sprite_families_();
  EXPECT_EQ(load_skin_parts_(write("p.bmp", part[0]), write("a.png", part[1]), write("t.txt", part[2])), -1);
  EXPECT_EQ(skin_.sprites.button_face[1].part[1], (sprite_rect_rec_{772, 471, 3, 3}));
  // An atlas far larger than any skin needs is refused before it is decoded.
  picture_image_rec_ huge;
  huge.width = 5000;
  huge.height = 1;
  huge.argb.assign(5000, 0xFF808080u);
  EXPECT_EQ(load_skin_parts_(write("p.bmp", part[0]), write("a.png", encode_png_(huge)), write("t.txt", part[2])), 0);
  // A missing picture file ends with no picture loaded, even though the load before it was given a
  // good one.
  EXPECT_EQ(load_skin_parts_(dir + "none.bmp", write("a.png", part[1]), write("t.txt", part[2])), 0);
  EXPECT_FALSE(skin_picture_loaded_());
}

bool same_pixels(const surface_& a, const surface_& b) {
  // The sizes are compared first, so the pixel comparison never reads past the end of b. It treats
  // each surface as one unbroken run of width times height pixels.
  return a.width_() == b.width_() && a.height_() == b.height_() &&
         std::equal(a.pixels_(), a.pixels_() + size_t(a.width_()) * size_t(a.height_()), b.pixels_());
}

// A skin change fills the one skin object anew: pictures, palette and every sprite cut come from
// the second skin, with nothing left of the first but the colour-table entries its text leaves
// alone (the table is never cleared).
TEST_F(skin_file, a_second_skin_replaces_every_part) {
  const std::string blue = read_file_bytes_(real_skin_path_("blue.skin")).value();
  load_skin_file_(real_skin_path_("blue.skin"));
  ASSERT_EQ(skin_.loaded, -1);
  // These copies are what the second skin's pictures are held against once the shared skin has
  // been overwritten.
  const surface_ blue_picture = skin_.picture, blue_atlas = skin_.atlas.pixels_();
  int32_t size[3];
  std::memcpy(size, blue.data(), 12);
  std::string picture = blue.substr(12, size_t(size[0])), atlas = blue.substr(12 + size_t(size[0]), size_t(size[1]));
  scramble_skin_payload_(picture);
  scramble_skin_payload_(atlas);
  const std::string second =
      write("second.skin", make_skin_file_(picture, atlas, "color_bgmenu = #010203\n.20 = #040506"));

  ASSERT_TRUE(load_test_skin_());
  const skin_sprites_rec_ cuts = skin_.sprites;
  // If the two skins had the same picture, the comparison after the second load would prove
  // nothing.
  ASSERT_FALSE(same_pixels(skin_.picture, blue_picture));
  const int32_t first_text = skin_color_(sc_form_text_);
  // Cuts of an earlier skin where the table sets none.
  skin_.sprites.button_face[0].part[5] = {1, 2, 3, 4};
  skin_.sprites.caption_glyph[2].part[0] = {5, 6, 7, 8};
  // The second text names neither of these two, so both must go back to their defaults instead of
  // keeping the values set here.
  skin_.palette.color_popup_menu = 0x123456;
  skin_.palette.uppercase_tabs = true_;

  load_skin_file_(second);
  ASSERT_EQ(skin_.loaded, -1);
  // The cuts do not depend on which skin is loaded, so the second load must rebuild exactly those
  // of the first. A byte comparison covers every family and also finds the two stray cuts planted
  // above.
  EXPECT_EQ(std::memcmp(&skin_.sprites, &cuts, sizeof cuts), 0);
  EXPECT_TRUE(same_pixels(skin_.picture, blue_picture));
  EXPECT_TRUE(same_pixels(skin_.atlas.pixels_(), blue_atlas));
  // A fresh palette holds the defaults, so with the one colour from the text added it is the whole
  // expected result.
  skin_palette_rec_ expected;
  expected.color_bgmenu = 0x030201;
  EXPECT_EQ(skin_.palette.uppercase_tabs, expected.uppercase_tabs);
  EXPECT_EQ(skin_.palette.round_corners, expected.round_corners);
  const skin_colour_key_rec_* keys = skin_colour_keys_();
  for (int32_t i = 0; i < skin_colour_key_count_; ++i)
    EXPECT_EQ(skin_.palette.*keys[i].field, expected.*keys[i].field) << keys[i].key;
  EXPECT_EQ(skin_color_(sc_form_back_), 0x060504);
  EXPECT_EQ(skin_.colors.entries[sc_form_back_], 0x060504);
  EXPECT_EQ(skin_color_(sc_form_text_), first_text);
}

TEST_F(skin_file, image_file_drawn_unscaled_from_its_corner) {
  picture_image_rec_ im;
  im.width = im.height = 4;
  for (int i = 0; i < 16; ++i) im.argb.push_back(0xFF000000u | uint32_t(0x101010 * (i + 1)));
  const std::string path = write("splash.png", encode_png_(im));
  surface_ s(6, 6);
  s.fill_colour_(0x0000FF);
  dc_ d(s);
  // The 3 and 2 are the size drawn, not a position: the image is cropped to its top left corner.
  // Pixel (2, 1) is image pixel 1 * 4 + 2 = 6, and beyond the crop the red fill remains.
  draw_image_file_(d, path, 3, 2);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 6; ++x)
      EXPECT_EQ(s.argb_(x, y), x < 3 && y < 2 ? im.argb[size_t(y * 4 + x)] : 0xFFFF0000u) << x << "," << y;
  // A file that cannot be read leaves the surface as it was.
  draw_image_file_(d, dir + "missing.png", 3, 2);
  EXPECT_EQ(s.argb_(0, 0), im.argb[0]);
}

// Relative luminance contrast of two colours 0x00BBGGRR.
double contrast(uint32_t a, uint32_t b) {
  auto lum = [](uint32_t c) {
    auto lin = [](double v) {
      v /= 255;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Red is the low byte of these colours, so it is taken without a shift and gets the red
    // weight.
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin(c >> 8 & 0xFF) + 0.0722 * lin(c >> 16 & 0xFF);
  };
  // The lighter colour is divided by the darker, so the order of the arguments does not matter.
  // Black and white give 1.05 / 0.05 = 21, equal colours 1.
  double x = lum(a) + 0.05, y = lum(b) + 0.05;
  return x > y ? x / y : y / x;
}

TEST_F(skin_file, program_skins_load_with_readable_text) {
  for (const char* name : {"silver.skin", "black.skin", "blue.skin"}) {
    SCOPED_TRACE(name);
    load_skin_file_(real_skin_path_(name));
    ASSERT_EQ(skin_.loaded, -1);
    const skin_palette_rec_& p = skin_.palette;
    // The text names every colour and every table entry the program reads.
    const std::string file = read_file_bytes_(real_skin_path_(name)).value();
    int32_t size[3];
    std::memcpy(size, file.data(), 12);
    // The text is the third payload, so it starts after the 12 header bytes and both pictures.
    std::string text = file.substr(12 + size_t(size[0]) + size_t(size[1]), size_t(size[2]));
    scramble_skin_payload_(text);
    const skin_colour_key_rec_* keys = skin_colour_keys_();
    for (int32_t i = 0; i < skin_colour_key_count_; ++i)
      EXPECT_NE(text.find(std::string(keys[i].key) + " = #"), std::string::npos) << keys[i].key;
    // The leading line break and the trailing " = #" pin the whole number: entry 0 is not found in
    // ".10" or ".20", nor entry 2 in ".21".
    for (int e : {0, 3, 4, 7, 10, 11, 16, 18, 20, 21, 22, 24})
      EXPECT_NE(text.find("\n." + std::to_string(e) + " = #"), std::string::npos) << e;
    // Nothing is painted outside the table's rectangles.
    surface_ covered(skin_.picture.width_(), skin_.picture.height_());
    // Every pixel inside a table rectangle is marked with colour 1. Any unmarked one must show the
    // picture's red background, 0x0000FF here, or it counts as stray.
    int32_t stray = 0;
    for (const sprite_entry_rec_& e : sprite_entries_())
      if (!e.alpha_only)
        for (int32_t y = 0; y < e.rect.height; ++y)
          for (int32_t x = 0; x < e.rect.width; ++x) covered.set_colour_(e.rect.x + x, e.rect.y + y, 1);
    for (int32_t y = 0; y < covered.height_(); ++y)
      for (int32_t x = 0; x < covered.width_(); ++x)
        stray += covered.colour_(x, y) != 1 && skin_.picture.colour_(x, y) != 0x0000FFu;
    EXPECT_EQ(stray, 0);
    // Both shadow colours are -1 until a text sets them, so this shows that the skin does.
    EXPECT_GE(p.color_bshadow1, 0);
    EXPECT_GE(p.color_bshadow2, 0);
    // Button captions on every push-button face, at its centre.
    for (int m = 1; m <= 3; ++m) {
      const sprite_rect_rec_& r = skin_.sprites.button_face[m].part[5];
      EXPECT_GE(contrast(uint32_t(p.color_btn_text_act), skin_.picture.colour_(r.x + r.width / 2, r.y + r.height / 2)),
                4.5);
    }
    // Menu rows on the popup and under the hover box; the row painter blends the two text colours.
    const uint32_t menu_text = uint32_t(p.color_menu_text_std);
    const sprite_rect_rec_& hover = skin_.sprites.menu_row[1].part[5];
    EXPECT_GE(contrast(menu_text, uint32_t(p.color_popup_menu)), 4.5);
    // The sample is taken five pixels from the left end of the hover box, at half its height.
    EXPECT_GE(contrast(menu_text, skin_.picture.colour_(hover.x + 5, hover.y + hover.height / 2)), 4.5);
    EXPECT_GE(contrast(uint32_t(p.color_btn_text_act), uint32_t(p.color_popup_menu)), 4.5);
    // Dialog text on the dialog background.
    EXPECT_GE(contrast(uint32_t(skin_color_(21)), uint32_t(skin_color_(20))), 4.5);
  }
}

}  // namespace
