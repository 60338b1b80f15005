// Message boxes carry the program's name as their title, as the main window's caption does, in
// both languages: a box of the start (a drawing that cannot be opened) and a box of a dialog.
#include "dialogs/print/printer_choice.h"
#include "session_steps.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"

namespace {

class box_title_session : public session_steps {
 protected:
  // The titles of the message boxes asked since the last call.
  static std::vector<std::string> box_titles() {
    std::vector<std::string> out;
    for (const dialog_request_& r : take_dialog_requests_())
      if (r.kind == dialog_kind_::message_box) out.push_back(r.title);
    return out;
  }
};

TEST_F(box_title_session, message_boxes_carry_the_programs_name_in_both_languages) {
  const std::string broken = dir + "broken.zaz";
  write_bytes(broken, "not a drawing at all");
  for (const char* lang : {"EN", "PL"}) {
    SCOPED_TRACE(lang);
    save_setting_("kalvinor.common", "GUI", "Lang", lang);
    answer_box(answer_ok_);
    start("0", broken);
    // The start's box about the drawing it could not open.
    EXPECT_EQ(box_titles(), std::vector<std::string>{program_title_});
    EXPECT_EQ(mdi->form().title_(), program_title_);

    // A dialog's box: the printer choice refuses a copy count of 0.
    {
      ex_printer_ d;
      d.dialog().win().show_();
      wait_placed(d.dialog().win());
      // The count the user left in the box: 0.
      d.copies().text("0");
      answer_box(answer_ok_);
      window_* ok = d.ok_button().win_();
      ASSERT_NE(ok, nullptr);
      ASSERT_TRUE(click_where_it_is(*ok, {4, 4}));
      EXPECT_EQ(box_titles(), std::vector<std::string>{program_title_});
    }
    quit();
  }
}

// The printer list names the PDF output in the user's language.
TEST_F(box_title_session, the_printer_list_names_the_pdf_output_in_polish) {
  save_setting_("kalvinor.common", "GUI", "Lang", "PL");
  start("0");
  ex_printer_ d;
  const int32_t last = d.printers().ListCount() - 1;
  ASSERT_GE(last, 0);
  EXPECT_EQ(d.printers().List(last), "Plik PDF");
}

}  // namespace
