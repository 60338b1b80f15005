// Services offscreen: clipboard, scripted dialogs, documents, screen facts, printing to PDF.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/file_io.h"
#include "platform/gdiplus/graphics.h"
#include "platform/services/clipboard.h"
#include "platform/services/desktop.h"
#include "platform/services/dialogs.h"
#include "platform/services/printer.h"
#include "platform/services/printer_painter.h"
#include "platform/services/screen.h"
#include "platform/services/work_box.h"
#include "platform/window/event_loop.h"
#include "support/desktop_programs.h"

namespace {

// The queue of scripted replies and the record of dialogs asked for belong to the process, not to
// the fixture, so each test has to start with both empty. The test bodies then push replies, call
// a dialog and take the record to see what was asked.
class services_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensure_application_();
    set_dialog_scripting_(true);  // on by itself only where no display exists
  }
  void SetUp() override {
    clear_dialog_replies_();
    take_dialog_requests_();
  }
};

TEST_F(services_test, clipboard_text_round_trips) {
  for (const std::string text : {"Arvex.clipboard:/tmp/a b.tmp", "Zażółć gęślą jaźń", "line 1\nline 2"}) {
    ASSERT_TRUE(clipboard_set_text_(text));
    EXPECT_TRUE(clipboard_has_text_());
    EXPECT_EQ(clipboard_text_(), text);
  }
  clipboard_clear_();
  EXPECT_EQ(clipboard_text_(), "");
}

// A queued reply comes back only when the box has such a button. In the other cases the expected
// answer is the one that closing the box stands for: cancel where there is a cancel button, no for
// a yes/no box, ok for a plain one.
TEST_F(services_test, message_box_takes_scripted_answers_and_cancels_without_one) {
  struct case_ {
    int32_t style;
    bool queued;
    int32_t reply;
    int32_t expect;
    bool answered;
  };
  const case_ cases[] = {
      {box_yes_no_cancel_ + box_icon_question_, true, answer_no_, answer_no_, true},
      {box_yes_no_cancel_, true, answer_cancel_, answer_cancel_, true},
      {box_ok_ + box_icon_warning_, true, answer_ok_, answer_ok_, true},
      {box_yes_no_cancel_, false, 0, answer_cancel_, false},
      {box_yes_no_, false, 0, answer_no_, false},
      {box_ok_, false, 0, answer_ok_, false},
      {box_yes_no_, true, answer_cancel_, answer_no_, true},  // a button the box lacks means closing it
  };
  for (const case_& c : cases) {
    // The reply must be in the queue before the call, because message_box_ looks for it while it
    // runs.
    if (c.queued) {
      dialog_reply_ r;
      r.kind = dialog_kind_::message_box;
      r.answer = c.reply;
      push_dialog_reply_(r);
    }
    EXPECT_EQ(message_box_("Save changes to {0}?", "Arvex", c.style), c.expect) << c.style;
    // Taking the record also empties it, so each pass must find exactly one request, its own.
    const std::vector<dialog_request_> asked = take_dialog_requests_();
    ASSERT_EQ(asked.size(), 1u);
    // The request holds the text as it was passed, with {0} not filled in.
    EXPECT_EQ(asked[0].text, "Save changes to {0}?");
    EXPECT_EQ(asked[0].style, c.style);
    EXPECT_EQ(asked[0].answered, c.answered);
  }
}

// The message box finds no reply of its kind and falls back to no; the path stays queued, as the
// count of 1 shows, until the open dialog takes it.
TEST_F(services_test, reply_of_another_kind_is_kept_for_its_own_dialog) {
  dialog_reply_ path;
  path.kind = dialog_kind_::open_file;
  path.text = "/tmp/drawing one.zaz";
  push_dialog_reply_(path);
  EXPECT_EQ(message_box_("?", "", box_yes_no_), answer_no_);
  EXPECT_EQ(pending_dialog_replies_(), 1u);
  EXPECT_EQ(open_file_path_(nullptr, "Arvex|*.zaz", "*.zaz"), "/tmp/drawing one.zaz");
}

TEST_F(services_test, common_dialogs_answer_from_the_script) {
  dialog_reply_ r;
  r.kind = dialog_kind_::save_file;
  r.text = "/tmp/out.dxf";
  // Filter pairs count from 1, so 2 is the DXF pair.
  r.filter_index = 2;
  push_dialog_reply_(r);
  r.filter_index = 9;  // beyond the filter: the first pair stands
  push_dialog_reply_(r);
  // Starts at a value that no call below is expected to give, so an index left unset would show.
  int32_t index = -1;
  EXPECT_EQ(save_file_path_(nullptr, "Arvex|*.zaz|DXF|*.dxf", "*.zaz", index), "/tmp/out.dxf");
  EXPECT_EQ(index, 2);
  save_file_path_(nullptr, "Arvex|*.zaz|DXF|*.dxf", "*.zaz", index);
  EXPECT_EQ(index, 1);
  // Both replies are used up by now, so this call is a cancel: an empty path and index 0, which
  // stays apart from 1, the first pair.
  EXPECT_EQ(save_file_path_(nullptr, "Arvex|*.zaz", "*.zaz", index), "");
  EXPECT_EQ(index, 0);

  dialog_reply_ colour;
  colour.kind = dialog_kind_::colour;
  colour.colour = 0;  // black must stay apart from cancel
  push_dialog_reply_(colour);
  EXPECT_EQ(choose_colour_(nullptr), 0);
  EXPECT_EQ(choose_colour_(nullptr), -1);

  font_choice_ chosen{"Tahoma", false, false, false};
  EXPECT_FALSE(choose_font_(nullptr, "Tahoma", chosen));
  EXPECT_EQ(chosen.face, "Tahoma");
  dialog_reply_ font;
  font.kind = dialog_kind_::font;
  font.font = {"DejaVu Sans", true, true, false};
  push_dialog_reply_(font);
  EXPECT_TRUE(choose_font_(nullptr, "Tahoma", chosen));
  EXPECT_EQ(chosen.face, "DejaVu Sans");
  EXPECT_TRUE(chosen.bold && chosen.italic && !chosen.underline);

  dialog_reply_ input;
  input.kind = dialog_kind_::input_box;
  input.text = "block 2";
  push_dialog_reply_(input);
  // Starts as true, so the false expected below can only come from the call.
  bool cancelled = true;
  EXPECT_EQ(input_box_("New name", "", "block 1", nullptr, &cancelled), "block 2");
  EXPECT_FALSE(cancelled);
  // A cancel gives an empty text, not the suggested "block 1"; only the flag tells it from an
  // empty text that was entered.
  EXPECT_EQ(input_box_("New name", "", "block 1", nullptr, &cancelled), "");
  EXPECT_TRUE(cancelled);
}

TEST_F(services_test, context_menu_picks_only_choosable_items) {
  // Picks count from 1 and the separator takes a number too: Undo is 1 and disabled, the separator
  // 2, Copy 3, Paste 4. Picks 1 and 2 therefore give 0, as do 5 and -1, which lie outside the
  // menu.
  const std::vector<menu_item_> items = {{"Undo", false, false}, {"", true, true}, {"Copy"}, {"Paste"}};
  struct case_ {
    bool queued;
    int32_t pick;
    int32_t expect;
  };
  for (case_ c : {case_{true, 3, 3}, case_{true, 4, 4}, case_{true, 1, 0}, case_{true, 2, 0}, case_{true, 5, 0},
                  case_{true, -1, 0}, case_{false, 0, 0}}) {
    if (c.queued) {
      dialog_reply_ r;
      r.kind = dialog_kind_::context_menu;
      r.answer = c.pick;
      push_dialog_reply_(r);
    }
    EXPECT_EQ(context_menu_(nullptr, 10, 10, items), c.expect) << c.pick;
  }
  // Taken once after the loop, so the record holds all seven menus, the refused picks and the
  // unanswered one included.
  const std::vector<dialog_request_> asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 7u);
  EXPECT_EQ(asked[0].text, "Undo|-|Copy|Paste");
}

TEST_F(services_test, documents_are_recorded_not_launched_while_scripted) {
  // SetUp does not empty this record, so whatever an earlier test opened is dropped here.
  take_opened_documents_();
  // The spaces around the path are trimmed before it is recorded; a path of spaces alone is
  // refused and leaves no record.
  EXPECT_TRUE(open_document_("  /opt/arvex/help/help.pdf "));
  EXPECT_FALSE(open_document_("   "));
  EXPECT_EQ(take_opened_documents_(), std::vector<std::string>{"/opt/arvex/help/help.pdf"});
}

// A program for PDF documents is found by its entry's types, by the desktop's cache of the
// entries or by an association; without one there is none, whatever the machine has.
TEST_F(services_test, a_program_for_a_document_is_found_as_the_desktop_finds_it) {
  using how = desktop_programs::how_;
  for (how h : {how::nothing, how::entry, how::cached, how::associated}) {
    const desktop_programs desktop(h);
    EXPECT_EQ(document_program_installed_("/opt/arvex/help/help.pdf"), h != how::nothing) << int(h);
  }
}

TEST_F(services_test, system_colours_accept_index_and_colour_code) {
  // A colour code is the index with the high bit set: 0x80000005 must give the same colour as 5.
  for (int64_t i : {5, 8, 15, 18}) EXPECT_EQ(system_colour_(i), system_colour_(0x80000000LL | i)) << i;
  EXPECT_NE(system_colour_(sys_colour_window_), system_colour_(sys_colour_window_text_));
  EXPECT_EQ(system_colour_(31), 0u);
  EXPECT_EQ(system_colour_(-1), 0u);
  const std::string sep = decimal_separator_();
  EXPECT_TRUE(sep == "." || sep == ",") << sep;
  EXPECT_GT(screen_width_px_(), 0);
}

// Work shorter than its box's delay shows no box; longer work gets the box once the delay has
// run, never sooner. The delay is the program's own, 400 ms; set to 0, the box comes at once.
TEST_F(services_test, work_box_comes_up_only_once_the_work_has_run_for_its_delay) {
  using clock = std::chrono::steady_clock;
  // The setter returns the delay it replaces, so reading the delay means setting another and
  // putting the first one back.
  const int32_t delay = work_box_show_after_(0);
  work_box_show_after_(delay);
  EXPECT_EQ(delay, 400);
  // Whole milliseconds, rounded down: 399.9 ms counts as 399 and is still below a delay of 400.
  const auto since = [](clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t).count();
  };
  {
    const clock::time_point start = clock::now();
    work_box_ box("Working", "Work", "Cancel", nullptr);
    box.pump_();
    // The box's clock started after ours: work that has not run for the delay shows nothing.
    if (since(start) < delay) {
      EXPECT_FALSE(box.shown_());
    }
    while (!box.shown_() && since(start) < 30000) box.pump_();
    // The loop above gives up after 30 seconds, so a box that never comes up fails here instead of
    // hanging the test.
    ASSERT_TRUE(box.shown_());
    EXPECT_GE(since(start), delay);
    EXPECT_FALSE(box.cancelled_());
  }
  const int32_t was = work_box_show_after_(0);
  EXPECT_EQ(was, delay);
  {
    work_box_ box("Working", "Work", "Cancel", nullptr);
    box.pump_();
    EXPECT_TRUE(box.shown_());
  }
  // The delay outlives the boxes, so it is put back for the tests that follow.
  work_box_show_after_(was);
}

// Pages in a PDF file, counted from its page objects.
int count_pdf_pages(const std::string& path) {
  const std::optional<std::string> bytes = read_file_bytes_(path);
  // -1 keeps an unreadable file apart from one without pages.
  if (!bytes) return -1;
  int pages = 0;
  // This text also begins "/Type /Pages", the node of the page tree, so a match followed by an s
  // is not counted. The search runs over the raw bytes and would miss page objects inside a
  // compressed stream.
  const std::string key = "/Type /Page";
  for (size_t at = bytes->find(key); at != std::string::npos; at = bytes->find(key, at + 1))
    pages += at + key.size() < bytes->size() && (*bytes)[at + key.size()] != 's';
  return pages;
}

TEST_F(services_test, printer_writes_each_page_to_a_pdf_file) {
  // The process id in the name keeps test runs at the same time off each other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("arvex_printer_test_" + std::to_string(getpid()) + ".pdf")).string();
  std::remove(path.c_str());
  printer_ p;
  p.set_output_file_(path);
  ASSERT_TRUE(p.prints_to_file_());
  ASSERT_TRUE(p.set_paper_mm_(210, 297));
  p.set_landscape_(true);
  EXPECT_NEAR(p.paper_width_mm_(), 297, 0.5);
  EXPECT_GT(p.page_width_px_(), p.page_height_px_());
  EXPECT_FALSE(p.set_paper_mm_(0, 297));
  // Before begin_document_ there is neither a painter nor a page to follow.
  EXPECT_EQ(printer_painter_(p), nullptr);
  EXPECT_FALSE(p.new_page_());

  ASSERT_TRUE(p.begin_document_("plan"));
  // Beginning the document opens page 1, so three pages take only two calls of new_page_.
  EXPECT_EQ(p.page_number_(), 1);
  surface_ picture(40, 30);
  picture.fill_colour_(rgb_(200, 10, 10));
  for (int page = 0; page < 3; ++page) {
    // Antialiased drawing reaches the page through the printer's painter.
    graphics_ g(printer_painter_(p));
    EXPECT_TRUE(g.valid_());
    g.draw_line_(gp_pen_{0xFF000000u, 4.0f}, 0, 0, float(p.page_width_px_()), float(p.page_height_px_()));
    EXPECT_TRUE(p.draw_surface_(picture, 100, 100, 400, 300));
    // No new page after the third pass, or the file would end with an empty fourth one.
    if (page < 2) {
      ASSERT_TRUE(p.new_page_());
    }
  }
  EXPECT_FALSE(p.draw_surface_(surface_(), 0, 0, 10, 10));
  EXPECT_EQ(p.page_number_(), 3);
  ASSERT_TRUE(p.end_document_());
  EXPECT_EQ(printer_painter_(p), nullptr);
  EXPECT_EQ(read_file_bytes_(path).value_or("").substr(0, 4), "%PDF");
  EXPECT_EQ(count_pdf_pages(path), 3);

  // An aborted document leaves no file that could pass for a finished one.
  std::remove(path.c_str());
  // The same printer can begin again after a finished document. The file was removed first, so the
  // check below speaks only of the aborted one.
  ASSERT_TRUE(p.begin_document_("plan"));
  p.abort_document_();
  EXPECT_FALSE(file_exists_path_(path));
  EXPECT_FALSE(p.printing_());
}

}  // namespace
