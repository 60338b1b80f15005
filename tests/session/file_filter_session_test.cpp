// The file dialogs name their filters in the interface's language: opening a drawing, opening
// a library in the block library and choosing a picture for the IMAGE tool, in English and in
// Polish.
#include <string>

#include "dialogs/library/library_window.h"
#include "session_steps.h"

namespace {

class file_filter_session : public session_steps {
 protected:
  // The filter of the one file dialog asked since the last call (cancelled by the script).
  static std::string asked_filter() {
    std::vector<dialog_request_> file_dialogs;
    for (const dialog_request_& r : take_dialog_requests_())
      if (r.kind == dialog_kind_::open_file) file_dialogs.push_back(r);
    EXPECT_EQ(file_dialogs.size(), 1u);
    return file_dialogs.empty() ? std::string() : file_dialogs[0].text;
  }
};

TEST_F(file_filter_session, the_file_dialogs_filters_speak_the_interfaces_language) {
  struct case_ {
    const char* lang;
    const char* all;
    const char* images;
  };
  for (const case_& c : {case_{"EN", "All|", "All images|"}, case_{"PL", "Wszystkie|", "Wszystkie obrazy|"}})
    for (const char* gui : {"0", "1"}) {
      SCOPED_TRACE(std::string(c.lang) + (*gui == '0' ? " ribbon" : " classic"));
      save_setting_("kalvinor.common", "GUI", "Lang", c.lang);
      start(gui);
      take_dialog_requests_();
      answer_file(dialog_kind_::open_file, "");
      type_command("open");
      EXPECT_EQ(asked_filter().rfind(c.all, 0), 0u);

      answer_file(dialog_kind_::open_file, "");
      type_command("image");
      EXPECT_EQ(asked_filter().rfind(c.images, 0), 0u);

      mdi->dialogs_.real_in_scripts_ = true;
      type_command("xlib");
      ex_xlib_& lib = show_library_window_(engine(), *library_engine_, &mdi->form());
      take_dialog_requests_();
      answer_file(dialog_kind_::open_file, "");
      click_middle(*lib.open_btn_->win_());
      EXPECT_EQ(asked_filter().rfind(c.all, 0), 0u);
      release_library_window_();
      quit();
    }
}

}  // namespace
