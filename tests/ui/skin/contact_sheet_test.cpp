// A contact sheet of every sprite family: each member's parts copied at their own size and in
// their atlas arrangement, members side by side. From the flat test skin the sheet must match
// the family table pixel for pixel; the program's skins' sheets are saved as PNG files in the
// build folder for review, with their nine-part sets also shown stretched.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_io.h"
#include "platform/services/picture_file.h"
#include "shell/colors.h"
#include "support/test_skin.h"
#include "ui/skin/blitters.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_palette.h"
#include "ui/skin/sprites.h"

namespace {

// The gap surrounds members on all sides, so a copy that runs past its part lands on background
// and is noticed.
constexpr int32_t sheet_w = 1200, gap = 6;

// A member keeps its parts' relative positions: a part at rect.x in the atlas goes to x + rect.x -
// bx on the sheet, and likewise for y.
struct placed_member {
  std::vector<sprite_entry_rec_> parts;
  int32_t bx = 0, by = 0, w = 0, h = 0;  // the member's area in the atlas
  int32_t x = 0, y = 0;                  // where it lies on the sheet
};

// Members in table order, flowed left to right in rows.
std::vector<placed_member> lay_out(int32_t& height) {
  std::vector<placed_member> out;
  // Positions are stored, not pointers, because out may move its elements as it grows.
  std::map<std::pair<std::string, int>, size_t> index;
  for (const sprite_entry_rec_& e : sprite_entries_()) {
    const auto key = std::make_pair(std::string(e.family), e.member);
    auto it = index.find(key);
    // The first entry of a family and member opens its slot, which fixes the order on the sheet.
    // Later entries find it again even when they do not follow directly in the table.
    if (it == index.end()) {
      it = index.emplace(key, out.size()).first;
      out.emplace_back();
    }
    out[it->second].parts.push_back(e);
  }
  int32_t x = gap, y = gap, row_h = 0;
  for (placed_member& m : out) {
    // The box starts inside out, so the first part sets both corners. Atlas coordinates must stay
    // below 1 << 20 for this to work.
    int32_t x1 = 1 << 20, y1 = 1 << 20, x2 = 0, y2 = 0;
    for (const auto& e : m.parts) {
      x1 = std::min<int32_t>(x1, e.rect.x), y1 = std::min<int32_t>(y1, e.rect.y);
      x2 = std::max<int32_t>(x2, e.rect.x + e.rect.width), y2 = std::max<int32_t>(y2, e.rect.y + e.rect.height);
    }
    m.bx = x1, m.by = y1, m.w = x2 - x1, m.h = y2 - y1;
    // The wrap is decided before the member is placed. With 100 pixels of width, x = 1094 still
    // fits since 1094 + 100 + 6 = 1200, while 1095 starts a new row at x = 6. The commas keep all
    // three assignments under the condition, and the old row height must be used before it is
    // cleared.
    if (x + m.w + gap > sheet_w) x = gap, y += row_h + gap, row_h = 0;
    m.x = x, m.y = y;
    x += m.w + gap;
    row_h = std::max(row_h, m.h);
  }
  // The last row has not been added to y yet, so its height and a closing gap are added here.
  height = y + row_h + gap;
  return out;
}

void draw_sheet(surface_& sheet, const std::vector<placed_member>& members, uint32_t background) {
  // This wipes the whole sheet, so anything else meant for it must be drawn afterwards.
  sheet.fill_colour_(background);
  dc_ dc(sheet);
  graphics_ g(sheet);
  // Smoothing could blend neighbouring atlas pixels into the edges, and the sheet is compared
  // pixel for pixel.
  g.set_smooth_images_(false);
  for (const placed_member& m : members)
    for (const auto& e : m.parts) {
      const int32_t x = m.x + e.rect.x - m.bx, y = m.y + e.rect.y - m.by;
      // Alpha-only entries have their rectangles in the alpha atlas and go through the graphics
      // object; the others are copied from the keyed picture, where key pixels leave the
      // background visible.
      if (e.alpha_only)
        g.draw_image_rect_(skin_.atlas, float(x), float(y), e.rect.width, e.rect.height, e.rect.x, e.rect.y,
                           e.rect.width, e.rect.height);
      else
        blit_sprite_rect_(e.rect, dc, x, y, e.rect.width, e.rect.height, true);
    }
}

TEST(contact_sheet, test_skin_matches_the_family_table) {
  // The skin is global and the other test leaves a program skin in it, so this test loads its own.
  ASSERT_TRUE(load_test_skin_());
  int32_t h = 0;
  // The layout also yields the height, so it has to run before the sheet is created.
  const std::vector<placed_member> members = lay_out(h);
  surface_ sheet(sheet_w, h);
  const uint32_t bg = 0x563412;
  draw_sheet(sheet, members, bg);

  // The picture the table promises: each part in its own flat colour, distinct for distinct
  // rectangles, never the key; nothing anywhere else.
  std::map<std::tuple<int, int, int, int>, uint32_t> colour_of_rect;
  // The reverse map finds two different rectangles with one colour, a mix-up the pixel comparison
  // could not see.
  std::map<uint32_t, std::tuple<int, int, int, int>> rect_of_colour;
  surface_ want(sheet_w, h);
  want.fill_colour_(bg);
  for (const placed_member& m : members)
    for (const auto& e : m.parts) {
      const surface_& atlas = e.alpha_only ? skin_.atlas.pixels_() : skin_.picture;
      // One pixel is enough to know the part's colour. If the part were not flat, the sheet
      // comparison below would differ.
      const uint32_t c = atlas.colour_(e.rect.x, e.rect.y);
      const auto key = std::make_tuple(int(e.rect.x), int(e.rect.y), int(e.rect.width), int(e.rect.height));
      // A part in the key colour would vanish in the keyed copy.
      EXPECT_NE(c, 0x0000FFu) << e.family << " " << e.member << "/" << e.part;
      // An existing colour is not overwritten, so the entry found is the first rectangle that had
      // it. The same rectangle listed twice passes.
      auto known = rect_of_colour.emplace(c, key);
      EXPECT_EQ(known.first->second, key) << e.family << " " << e.member << "/" << e.part << " shares its colour";
      colour_of_rect.emplace(key, c);
      for (int32_t y = 0; y < e.rect.height; ++y)
        for (int32_t x = 0; x < e.rect.width; ++x)
          want.set_colour_(m.x + e.rect.x - m.bx + x, m.y + e.rect.y - m.by + y, c);
    }
  int32_t bad = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < sheet_w; ++x) bad += sheet.colour_(x, y) != want.colour_(x, y);
  EXPECT_EQ(bad, 0);

  // And the atlas holds exactly those rectangles: every other pixel of the picture is the key.
  surface_ covered(skin_.picture.width_(), skin_.picture.height_());
  // Each pixel claimed by a part is marked with 1. Alpha-only parts are skipped because their
  // coordinates belong to the other atlas.
  for (const auto& e : sprite_entries_())
    if (!e.alpha_only)
      for (int32_t y = 0; y < e.rect.height; ++y)
        for (int32_t x = 0; x < e.rect.width; ++x) covered.set_colour_(e.rect.x + x, e.rect.y + y, 1);
  int32_t stray = 0;
  for (int32_t y = 0; y < covered.height_(); ++y)
    for (int32_t x = 0; x < covered.width_(); ++x)
      stray += covered.colour_(x, y) == 0 && skin_.picture.colour_(x, y) != 0x0000FFu;
  EXPECT_EQ(stray, 0);
}

// The nine-part sets as painters use them: stretched over larger rectangles.
int32_t draw_stretched(surface_& sheet, int32_t top) {
  dc_ dc(sheet);
  // The count is the highest member drawn, starting from 1; element 0 of each set is not shown.
  const struct {
    const char* name;
    const sprite9_set_rec_* set;
    int members, w, h;
    // clang-format off
  } sets[] = {
      {"button", skin_.sprites.button_face, 3, 90, 26},          {"edit", skin_.sprites.edit_box, 4, 120, 24},
      {"item", skin_.sprites.item_small, 4, 80, 24},             {"large", skin_.sprites.item_large, 4, 48, 70},
      {"split", skin_.sprites.item_split_small, 5, 100, 24},     {"split large", skin_.sprites.item_split_large, 5, 52, 70},
      {"row", skin_.sprites.item_row, 4, 110, 24},               {"tab", skin_.sprites.ribbon_tab, 8, 70, 24},
      {"quick", skin_.sprites.quick_button, 3, 22, 22},          {"caption", skin_.sprites.caption_button, 5, 46, 30},
      {"menu", skin_.sprites.menu_row, 1, 200, 25},              {"progress", skin_.sprites.progress, 2, 160, 12},
      {"app", skin_.sprites.app_button, 3, 60, 24},              {"custom", skin_.sprites.dock_custom_button, 6, 40, 24},
  };
  // clang-format on
  int32_t x = gap, y = top, row_h = 0;
  for (const auto& s : sets)
    for (int m = 1; m <= s.members; ++m) {
      // The same flow as in lay_out, measured against the real width of the sheet.
      if (x + s.w + gap > sheet.width_()) x = gap, y += row_h + gap, row_h = 0;
      blit_sprite9_(s.set[m], dc, x, y, s.w, s.h, 0, 0);
      // The set is recognised by its address. Its buttons get the glyph of the same number on top,
      // so the glyph must follow the button.
      if (s.set == skin_.sprites.caption_button)
        blit_sprite_centered_(skin_.sprites.caption_glyph[m], dc, x, y, s.w, s.h);
      x += s.w + gap;
      row_h = std::max(row_h, s.h);
    }
  // The first free row, which the caller passes on as the top of the mock-up.
  return y + row_h + gap;
}

// A few parts put together as the controls will: a ribbon, a dialog and a popup menu.
int32_t draw_mock(surface_& sheet, int32_t top) {
  dc_ dc(sheet);
  const skin_palette_rec_& p = skin_.palette;
  // A fixed 15 twips per pixel keeps the text the same size whatever screen the test runs on.
  dc.select_font_(font_of_logfont_(ui_logfont_(15)));
  // Otherwise each text would paint a background box over the sprite beneath it.
  dc.set_bk_mode_(bk_mode_::transparent_);
  const uint32_t centred = text_center_ | text_vcenter_ | text_single_line_;
  // Ribbon: header band with the application button and tabs, a body with two groups.
  const int32_t rx = gap, ry = top;
  // Painting goes from back to front: the body with its 24 pixel header comes first, then the
  // button and tabs that lie on that header.
  blit_header_box_(skin_.sprites.ribbon_body[1], dc, rx, ry, 600, 142, 24);
  blit_sprite9_(skin_.sprites.app_button[1], dc, rx, ry, 55, 24, 0, 0);
  draw_text_color_(dc, "File", rx, ry, 55, 24, skin_color_(20), centred);
  const char* tabs[] = {"Home", "Insert", "View"};
  for (int i = 0; i < 3; ++i) {
    // Tabs are 62 wide with 4 between them, which puts them at 66, 132 and 198.
    const int32_t tx = rx + 60 + 66 * i;
    // The first tab uses member 2 and the second member 1; the third is text alone.
    if (i < 2) blit_sprite9_(skin_.sprites.ribbon_tab[i == 0 ? 2 : 1], dc, tx, ry + 1, 62, 23, 0, 0);
    draw_text_color_(dc, tabs[i], tx, ry + 1, 62, 23, i == 0 ? p.color_tab_text_act : p.color_tab_text_std, centred);
  }
  for (int g = 0; g < 2; ++g) {
    // Groups are 222 wide and 8 apart, starting at 10 and 240.
    const int32_t gx = rx + 4 + 230 * g, gy = ry + 27;
    blit_caption_box_(skin_.sprites.ribbon_group[g == 0 ? 1 : 2], dc, gx, gy, 222, 110, 17, 0);
    // The text starts 21 above the bottom: the 17 pixel caption plus 4 for the edge below it.
    draw_text_color_(dc, g == 0 ? "Draw" : "Modify", gx, gy + 110 - 21, 222, 17, p.color_toolbar_text, centred);
    blit_sprite_rect_(skin_.sprites.launcher[1], dc, gx + 222 - 17, gy + 110 - 18, 15, 14, true);
    blit_sprite9_(skin_.sprites.item_large[1], dc, gx + 4, gy + 4, 48, 66, 0, 0);
    draw_text_color_(dc, "Line", gx + 4, gy + 50, 48, 20, p.color_btn_text_act, centred);
    blit_sprite9_(skin_.sprites.item_split_small[2], dc, gx + 58, gy + 4, 100, 22, 0, 0);
    // The text is centred in 87 of the 100 pixels, which leaves the last 13 for the arrow.
    draw_text_color_(dc, "Circle", gx + 58, gy + 4, 87, 22, p.color_btn_text_act, centred);
    blit_sprite_rect_(skin_.sprites.drop_arrow[2], dc, gx + 148, gy + 12, 7, 6, true);
    blit_sprite9_(skin_.sprites.item_small[3], dc, gx + 58, gy + 30, 100, 22, 0, 0);
    draw_text_color_(dc, "Snap", gx + 58, gy + 30, 100, 22, p.color_btn_text_act, centred);
    draw_text_color_(dc, "Grid", gx + 58, gy + 56, 100, 22, p.color_btn_text_std, centred);
  }
  // Dialog: background, a drop-down box, check and option buttons, a progress bar, buttons.
  const int32_t dx = rx + 612, dy = top;
  // This call takes left, top, right and bottom, unlike the blitters around it, which take a width
  // and height.
  dc.fill_rectangle_({dx, dy, dx + 330, dy + 200}, uint32_t(skin_color_(20)));
  blit_sprite9_(skin_.sprites.edit_box[1], dc, dx + 12, dy + 12, 180, 24, 0, 0);
  blit_sprite_rect_(skin_.sprites.drop_arrow[1], dc, dx + 12 + 180 - 12, dy + 21, 7, 6, true);
  draw_text_color_(dc, "Layer 1", dx + 18, dy + 12, 150, 24, skin_color_(21), text_vcenter_ | text_single_line_);
  blit_sprite9_(skin_.sprites.edit_box[3], dc, dx + 12, dy + 44, 180, 24, 0, 0);
  draw_text_color_(dc, "12.5", dx + 18, dy + 44, 150, 24, skin_color_(21), text_vcenter_ | text_single_line_);
  for (int i = 0; i < 3; ++i) {
    blit_sprite_rect_(skin_.sprites.check_glyph[i == 0   ? 3
                                                : i == 1 ? 1
                                                         : 6],
                      dc, dx + 12, dy + 80 + 22 * i, 13, 13, true);
    blit_sprite_rect_(skin_.sprites.option_glyph[i == 0 ? 3 : 1], dc, dx + 170, dy + 80 + 22 * i, 13, 13, true);
    draw_text_color_(dc, i == 2 ? "Disabled" : "Check", dx + 30, dy + 80 + 22 * i, 100, 13, skin_color_(21),
                     text_vcenter_ | text_single_line_);
    draw_text_color_(dc, "Option", dx + 188, dy + 80 + 22 * i, 100, 13, skin_color_(21),
                     text_vcenter_ | text_single_line_);
  }
  blit_sprite9_(skin_.sprites.progress[2], dc, dx + 12, dy + 148, 189, 12, 0, 0);
  // The filled part goes over the empty track, so the track must be drawn first. At 110 of 189 the
  // bar ends short of its right cap.
  blit_sprite9_fill_(skin_.sprites.progress[1], dc, dx + 12, dy + 148, 189, 12, 110);
  const char* buttons[] = {"OK", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    // Buttons are placed from the right edge: OK at dx + 152 and Cancel at dx + 238, 6 apart, with
    // 12 left at the edge.
    blit_sprite9_(skin_.sprites.button_face[i + 1], dc, dx + 330 - 12 - 80 * (2 - i) - 6 * (1 - i), dy + 168, 80, 24, 0,
                  0);
    draw_text_color_(dc, buttons[i], dx + 330 - 12 - 80 * (2 - i) - 6 * (1 - i), dy + 168, 80, 24, p.color_btn_text_act,
                     centred);
  }
  // Popup menu: margin, rows, a hovered row and a checked one.
  const int32_t mx = dx + 342, my = top;
  fill_rect_(dc, mx, my, 200, 140, p.color_popup_menu, p.color_popup_border);
  // The border occupies the outermost pixels, so the margin strip stays one pixel inside it.
  dc.fill_rectangle_({mx + 1, my + 1, mx + 30, my + 139}, uint32_t(p.color_popup_margin));
  const char* rows[] = {"Open...", "Save", "Save as...", "Grid", "Close"};
  for (int i = 0; i < 5; ++i) {
    // Rows are 25 high at a step of 26; the fifth ends at 4 + 104 + 25 = 133, within the 140 of
    // the menu.
    const int32_t y = my + 4 + 26 * i;
    if (i == 1) blit_sprite9_(skin_.sprites.menu_row[1], dc, mx + 3, y, 194, 25, 0, 0);
    if (i == 3) blit_sprite9_(skin_.sprites.menu_row[2], dc, mx + 4, y + 1, 23, 23, 0, 0);
    draw_text_color_(dc, rows[i], mx + 34, y, 150, 25, i == 4 ? p.color_menu_text_dis : p.color_menu_text_std,
                     text_vcenter_ | text_single_line_);
  }
  return top + 150 + gap;
}

TEST(contact_sheet, program_skins_are_saved_for_review) {
  const std::string folder = std::string(ARVEX_BINARY_DIR) + "/skin_sheets/";
  std::filesystem::create_directories(folder);
  for (const char* name : {"silver", "black", "blue"}) {
    load_skin_file_(real_skin_path_((std::string(name) + ".skin").c_str()));
    // The loaded flag is -1 on success. A failure here ends the test, so the skins after it are
    // not saved.
    ASSERT_EQ(skin_.loaded, -1) << name;
    int32_t h = 0;
    const std::vector<placed_member> members = lay_out(h);
    // The extra 640 rows make room for the stretched sets and the mock-up; the picture is later
    // cut to the height reported as used.
    surface_ sheet(sheet_w, h + 640);
    draw_sheet(sheet, members, uint32_t(skin_color_(20)));
    // The inner call runs first and its result is where the mock-up begins.
    const int32_t used = draw_mock(sheet, draw_stretched(sheet, h));
    picture_image_rec_ im;
    im.width = sheet_w;
    im.height = std::min(used, sheet.height_());
    // Pixels are appended row by row from the top. Alpha is forced to opaque, because drawing may
    // leave other values there that would show as transparency in the file.
    for (int32_t y = 0; y < im.height; ++y)
      for (int32_t x = 0; x < im.width; ++x) im.argb.push_back(sheet.argb_(x, y) | 0xFF000000u);
    const std::string png = encode_png_(im);
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(save_file_atomic_(folder + name + ".png", png));
  }
}

}  // namespace
