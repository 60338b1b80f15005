// The program's icon as taskbars and Alt+Tab see it: read back from the X server for the main
// window and for a dialog it opens.
#include <cstdlib>
#include <string>

#include "modal_steps.h"
#include "platform/window/window_icon.h"

namespace {

class program_icon_session : public modal_steps {};

bool has_size(const std::vector<icon_size_rec_>& sizes, int32_t side) {
  for (const icon_size_rec_& s : sizes)
    if (s.width == side && s.height == side) return true;
  return false;
}

TEST_F(program_icon_session, the_main_window_and_its_dialogs_carry_the_program_icon) {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (!qpa || std::string(qpa) != "xcb") GTEST_SKIP() << "the icon is read from an X server";
  {
    start("0");
    mdi->dialogs_.real_in_scripts_ = true;
    std::vector<icon_size_rec_> main_icon;
    ASSERT_TRUE(wait_until([&] { return !(main_icon = window_icon_sizes_(mdi->form())).empty(); }))
        << "the main window has no icon";
    for (const int32_t side : {16, 32, 48}) EXPECT_TRUE(has_size(main_icon, side)) << side;

    std::vector<icon_size_rec_> dialog_icon;
    bool seen = false;
    when_modal_over(
        nullptr,
        [&](window_& dialog) { wait_until([&] { return !(dialog_icon = window_icon_sizes_(dialog)).empty(); }); },
        seen);
    command("options");
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog_icon, main_icon) << "the options window has another icon, or none";
    quit();
  }
}

}  // namespace
