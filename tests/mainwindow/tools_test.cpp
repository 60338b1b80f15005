// Interface type, tool selection and cursors.
#include "mdi_fixture.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"

// Opens the main window with a given stored interface type, steers it with command words and
// setters, and reads back the current tool, the pressed buttons, the cursor path, the icons and
// the painted pixels. Choosing a word sets the tool name, the button and the cursor file together,
// so the tests look at each of these after gocmd_. A test that tries both interfaces closes the
// window before opening it again, because the type is fixed while a window is open.
TEST_F(mdi_fixture, stored_interface_types_choose_ribbon_or_classic) {
  // Stored numbers beyond 0 and 1 land on the nearer end: "5" opens type 1 and "-3" opens type 0.
  const struct {
    const char* stored;
    int32_t type;
  } cases[] = {{"5", 1}, {"1", 1}, {"0", 0}, {"-3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    open(c.stored);
    EXPECT_EQ(mdi->gui_type_val_(), c.type);
    // The classic interface keeps the ribbon hidden: it hosts the popup menus.
    ASSERT_NE(mdi->ribbon(), nullptr);
    EXPECT_EQ(mdi->ribbon()->bar().visible_(), c.type == 0);
    EXPECT_EQ(mdi->docktb() != nullptr, c.type == 1);
    EXPECT_EQ(mdi->tool_name_(), "SELECT");
    EXPECT_EQ(mdi->ds_tn_(), 0);
    // A changed setting applies at the next start only.
    save_setting_("kalvinor.common", "GUI", "Type", c.type ? "0" : "1");
    mdi->mdi_resize_();
    EXPECT_EQ(mdi->gui_type_val_(), c.type);
    close();
  }
}

TEST_F(mdi_fixture, tool_words_make_the_tool_current_and_press_its_button) {
  open("0");
  // Starts from a value other than 0, so that the 0 read below shows that choosing a tool resets
  // it.
  mdi->ds_tn_(3);
  EXPECT_TRUE(mdi->gocmd_("arc3p"));
  EXPECT_EQ(mdi->tool_name_(), "ARC.3P");
  EXPECT_EQ(mdi->ds_tn_(), 0);
  EXPECT_TRUE(mdi->gocmd_("line"));
  EXPECT_EQ(mdi->tool_name_(), "LINE");
  EXPECT_EQ(mdi->ribbon()->model().buttonchecked_("LINE"), true_);
  EXPECT_FALSE(mdi->gocmd_("nosuchword"));
  EXPECT_EQ(mdi->tool_name_(), "LINE");
  close();
  open("1");
  EXPECT_TRUE(mdi->gocmd_("line"));
  const int32_t id = mdi->docktb()->key2id_("LINE");
  ASSERT_GE(id, 1);
  EXPECT_EQ(mdi->docktb()->button_ckeck_(id), true_);
  EXPECT_TRUE(mdi->gocmd_("select"));
  EXPECT_EQ(mdi->docktb()->button_ckeck_(id), false_);
}

TEST_F(mdi_fixture, view_tools_get_their_own_cursor_files_and_other_tools_cursor_0) {
  open();
  const struct {
    const char* word;
    const char* file;
    // clang-format off
  } cases[] = {{"mview", "zaz.cur.01.0.cur"}, {"dzoom", "zaz.cur.02.0.cur"}, {"azoom", "zaz.cur.03.0.cur"},
               {"zoomin", "zaz.cur.04.0.cur"}, {"zoomout", "zaz.cur.05.0.cur"}, {"line", "zaz.cur.00.0.cur"},
               {"select", "zaz.cur.00.0.cur"}};
  // clang-format on
  for (const auto& c : cases) {
    ASSERT_TRUE(mdi->gocmd_(c.word));
    const std::string& p = mdi->state_().cursor_path_;
    // Only the end of the path is compared. A path shorter than the file name would wrap the
    // subtraction and make substr throw std::out_of_range.
    EXPECT_EQ(p.substr(p.size() - std::string(c.file).size()), c.file) << c.word;
    EXPECT_TRUE(std::filesystem::exists(p)) << p;
  }
  mdi->mouse_pointer_(-1);
  EXPECT_TRUE(mdi->state_().cursor_path_.empty());
}

TEST_F(mdi_fixture, shared_layer_icons_and_style_icon_bounds) {
  open();
  EXPECT_GE(mdi->icon_page_(), 2);
  EXPECT_NE(mdi->icon_layer_visible_(true_), mdi->icon_layer_visible_(false_));
  EXPECT_NE(mdi->icon_layer_enabled_(true_), mdi->icon_layer_enabled_(false_));
  // With first argument 0 even index 99 yields the automatic icon; the other calls yield 0 for the
  // indexes tried.
  EXPECT_EQ(mdi->icon_layer_sicon_(0, 99), mdi->state_().icons_.icon_auto_);
  EXPECT_EQ(mdi->icon_layer_sicon_(1, 17), 0);
  EXPECT_EQ(mdi->icon_layer_sicon_(2, -6), 0);
  EXPECT_EQ(mdi->icon_layer_sicon_(3, 0), 0);
}

TEST_F(mdi_fixture, arrow_icons_are_handed_to_the_engine) {
  open("1");
  for (size_t k = 0; k < 20; ++k) {
    EXPECT_GT(mdi->state_().icons_.arrow1_icons_[k], 0) << k;
    EXPECT_EQ(engine->grid.arrow1[k], mdi->state_().icons_.arrow1_icons_[k]) << k;
    EXPECT_EQ(engine->grid.arrow2[k], mdi->state_().icons_.arrow2_icons_[k]) << k;
  }
  EXPECT_NE(mdi->state_().icons_.arrow1_icons_[0], mdi->state_().icons_.arrow2_icons_[0]);
}

TEST_F(mdi_fixture, a_full_repaint_puts_the_tracking_points_back_and_a_fast_one_does_not) {
  open("0");
  zaz_class_& e = *engine;
  // With a white background and no grid, a pixel beside the point can lose its white only through
  // the tracking cross.
  e.backcolor_(0xFFFFFF);
  e.view_gridvisible_(false_);
  e.view_snap2track_(true_);
  e.view_setting_(0, 0, 1, e.page_active_());
  window_& v = mdi->client();
  const pixel_point_ at = zaz_class_::map_px_(e.view_transform_(v.client_width_(), v.client_height_()), 30, 20);
  // Samples two pixels right of the point, on the cross's horizontal arm, and masks off the top
  // byte before comparing colours.
  const auto cross_arm = [&] { return v.client_surface_().colour_(at.x + 2, at.y) & 0xFFFFFFu; };
  for (const char* tool : {"line", "select"}) {
    SCOPED_TRACE(tool);
    ASSERT_TRUE(mdi->gocmd_(tool));
    e.hpoint_add_(30, 20, 0);
    mdi->ref_(true_, false_);
    EXPECT_EQ(cross_arm(), 0xFFFFFFu);
    mdi->ref_(false_, false_);
    // The full repaint brings the cross back for the line tool; under select the pixel stays white
    // even then.
    EXPECT_EQ(cross_arm() != 0xFFFFFFu, std::string(tool) == "line");
  }
}
