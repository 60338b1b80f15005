// "print" typed on the command line of a machine with no printer installed: the print goes to
// a PDF file the user names in the file dialog, and a failure to write it names the file and
// the reason.
#include <filesystem>

#include "command_box_steps.h"
#include "dialogs/print/printer_choice.h"
#include "platform/services/printer.h"
#include "support/pdf_info.h"

namespace {

class print_session : public command_box_steps {};

TEST_F(print_session, with_no_printer_the_active_page_prints_to_the_pdf_file_the_user_names) {
  if (!printer_names_().empty()) GTEST_SKIP() << "a printer is installed here";
  struct case_ {
    const char* gui;
    const char* file;  // "" cancels the file dialog
    bool written;
  };
  // clang-format off
  const case_ cases[] = {{"0", "page.pdf", true},
                         {"1", "page.pdf", true},
                         {"1", "missing/page.pdf", false},
                         {"0", "", false}};
  // clang-format on
  for (const case_& c : cases) {
    SCOPED_TRACE(std::string(c.gui) + " " + c.file);
    start(c.gui);
    // No choice made yet in this run: other sessions may have chosen a printer.
    current_printer_name_().clear();
    current_printer_().set_output_file_("");
    current_printer_().keep_paper_(false);
    const std::string pdf = *c.file ? dir + c.file : std::string();
    std::filesystem::remove(pdf.empty() ? dir + "none" : pdf);
    take_dialog_requests_();
    answer_file(dialog_kind_::save_file, pdf);
    type_in_box("print");
    std::vector<std::string> boxes, files;
    for (const dialog_request_& r : take_dialog_requests_())
      (r.kind == dialog_kind_::message_box ? boxes : files).push_back(r.text);
    EXPECT_EQ(files.size(), 1u);
    const pdf_info info = read_pdf_info(pdf);
    EXPECT_EQ(info.read, c.written);
    if (c.written) {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      const page_rec_* page = engine().page_ptr_(engine().page_active_());
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(info.pages, page->cx * page->cy);
      EXPECT_NEAR(info.width_pt, mm_to_pt(page->width), 1);
      EXPECT_NEAR(info.height_pt, mm_to_pt(page->height), 1);
    } else if (!pdf.empty()) {
      // The failure names what went wrong: the file and the system's reason.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(lang_text_("message.printerror")), std::string::npos) << boxes[0];
      const size_t at = boxes[0].find(pdf);
      ASSERT_NE(at, std::string::npos) << boxes[0];
      // The reason follows the path, in the system's words and the interface's language.
      EXPECT_GT(boxes[0].size() - (at + pdf.size()), 3u) << boxes[0];
      EXPECT_FALSE(std::filesystem::exists(pdf));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    quit();
    clear_dialog_replies_();
  }
}

}  // namespace
