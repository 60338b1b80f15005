#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "dialogs/print/printer_choice.h"
#include "dialogs/print/printing.h"
#include "engine/zaz_class.h"
#include "platform/core/file_io.h"
#include "platform/gdi/text_watch.h"
#include "platform/input/key_codes.h"
#include "platform/services/dialogs.h"
#include "platform/services/work_box.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/ui_metrics.h"
#include "tests/support/missing_texts.h"
#include "tests/support/pdf_info.h"
#include "ui/controls/button/button.h"
#include "ui/controls/combo/combo.h"
#include "ui/controls/textbox/textbox.h"

namespace fs = std::filesystem;

namespace {

void click(xcbutton_& b) {
  window_* w = b.win_();
  ASSERT_NE(w, nullptr);
  inject_mouse_at_(*w, mouse_type_::down, 4, 4, 1);
  inject_mouse_at_(*w, mouse_type_::up, 4, 4, 1);
  do_events_();
}

// Types a text into a field the way a user does: the focus on it (its whole text selected on
// entry), then the keys.
void type_into(window_& dialog, xctextbox_& box, const std::string& text) {
  window_* w = box.win_();
  for (int i = 0; i < 50 && focused_window_() != w; ++i) {
    dialog.activate_();
    w->set_focus_();
    do_events_();
  }
  ASSERT_EQ(focused_window_(), w);
  box.SelectAll();
  for (char c : text) {
    const int32_t code = c == '.' ? 190 : std::toupper(uint8_t(c));
    inject_key_(key_type_::down, code, 0);
    inject_key_(key_type_::up, code, 0);
  }
  do_events_();
}

// A row of a drop-down picked with the mouse: the field clicked open, the row clicked.
void pick(xccombobox_& box, int32_t row) {
  window_* field = box.win_();
  ASSERT_NE(field, nullptr);
  inject_mouse_at_(*field, mouse_type_::move, 10, 10);
  inject_mouse_at_(*field, mouse_type_::down, 10, 10, 1);
  inject_mouse_at_(*field, mouse_type_::up, 10, 10, 1);
  do_events_();
  window_* list = box.list_window_();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(box.list_visible_());
  const int32_t y = 2 + row * ui_metrics_.list_row_h_ + ui_metrics_.list_row_h_ / 2;
  inject_mouse_at_(*list, mouse_type_::move, 20, y);
  inject_mouse_at_(*list, mouse_type_::move, 20, y);
  inject_mouse_at_(*list, mouse_type_::down, 20, y, 1);
  inject_mouse_at_(*list, mouse_type_::up, 20, y, 1);
  do_events_();
  EXPECT_EQ(box.ListIndex(), row);
}

// Page objects in the file ("/Type /Page", not the "/Type /Pages" tree).
int pdf_pages(const std::string& pdf) {
  const std::string bytes = read_file_bytes_(pdf).value_or("");
  int n = 0;
  for (size_t p = 0; (p = bytes.find("/Type /Page", p)) != std::string::npos; p += 11)
    n += bytes.compare(p, 12, "/Type /Pages") != 0;
  return n;
}

// A main window stand-in whose enabled state the print dialog toggles.
struct print_main_ : main_link_ {
  print_main_() {
    window_options_ o;
    win = create_window_(o);
  }
  window_* main_window_() override { return win.get(); }
  int32_t gui_type_val_() override { return 0; }
  void view_attach_(zaz_class_&) override {}
  void ref_(flag16_, flag16_) override {}
  void ribbon_refresh_() override {}
  void ref_lists_() override {}
  void show_progress_(int32_t) override {}
  void show_() override {}
  void destroy_() override {}
  void dock_state_save_(const std::string&) override {}
  void dock_state_disable_() override {}
  void dock_close_menus_() override {}
  void close_popups_() override {}
  void quick_button_(int32_t) override {}
  void show_bars_(bool) override {}
  void apply_skin_() override {}
  std::unique_ptr<window_> win;
};

class print_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_application_();
    set_dialog_scripting_(true);
    clear_dialog_replies_();
    take_dialog_requests_();
    load_language_(program_folder_() + "program_en.lang");
    folder = fs::temp_directory_path() / ("arvex_printdlg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    engine.file_new_(true_, "");
    set_main_link_maker_([] { return std::make_unique<print_main_>(); });
    main_link_in_use_();
  }
  void TearDown() override {
    set_main_link_maker_(nullptr);
    current_printer_().set_output_file_("");
    current_printer_().keep_paper_(false);
    current_printer_name_().clear();
    current_printer_settings_() = {};
    fs::remove_all(folder);
  }
  fs::path folder;
  zaz_class_ engine;
  missing_texts_recorder texts;
};

TEST_F(print_test, all_pages_to_pdf_then_windows_enabled) {
  engine.page_add_("second", 210, 297);
  ASSERT_EQ(engine.pages_count_(), 2);
  const std::string pdf = (folder / "all.pdf").string();
  current_printer_().set_output_file_(pdf);
  std::vector<std::string> errors;
  engine.message_function_([&](const std::string& key, const std::string& detail) { errors.push_back(key + detail); });
  ex_printing_ d(engine);
  d.dialog().win().show_();
  do_events_();
  click(d.print_all());
  EXPECT_TRUE(d.disabled_while_printing);
  for (const auto& q : take_dialog_requests_()) ADD_FAILURE() << q.text;
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdf_pages(pdf), 2);
  EXPECT_TRUE(d.dialog().win().enabled_());
  EXPECT_TRUE(main_link_if_made_()->main_window_()->enabled_());
  EXPECT_TRUE(d.dialog().win().visible_());
  fs::remove(pdf);
  d.print_(false);  // the active page alone
  EXPECT_EQ(pdf_pages(pdf), 1);
}

TEST(print_widths, normalise) {
  struct row {
    const char* in;
    const char* out;
    bool number;
  };
  for (const row& r :
       {row{"3.25mm", "3.25", true}, row{"15", "15.00", true}, row{" 2.5 mm", "2.50", true}, row{"abc", "0.00", false},
        row{"", "0.00", false}, row{"0", "0.00", true}, row{".5", "0.50", true}}) {
    bool has = false;
    EXPECT_EQ(normalise_width_(r.in, &has), r.out) << r.in;
    EXPECT_EQ(has, r.number) << r.in;
  }
}

TEST_F(print_test, widths_normalised_on_leaving_stored_at_close_and_at_a_close_request) {
  const float stored3 = engine.line_width_(3), stored4 = engine.line_width_(4);
  {
    ex_printset_ d(engine);
    d.dialog().win().show_();
    do_events_();
    type_into(d.dialog().win(), d.field(1), "3.25mm");
    type_into(d.dialog().win(), d.field(2), "15");  // leaving field 1 normalises it
    EXPECT_EQ(d.field(1).text(), "3.25");
    type_into(d.dialog().win(), d.field(3), "abc");
    type_into(d.dialog().win(), d.field(4), "0");
    EXPECT_EQ(d.field(2).text(), "15.00");
    // No number: a message, and the stored width shows again.
    const auto asked = take_dialog_requests_();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].style, box_ok_ + box_icon_warning_);
    EXPECT_EQ(d.field(3).text(), normalise_width_(std::to_string(stored3)));
    // A close request from the window system (the window has no Cancel) leaves as Esc does: the
    // widths taken with Tab stay, the one being typed (field 4's "0") is dropped.
    d.dialog().win().close_();
    do_events_();
    EXPECT_FALSE(d.dialog().win().visible_());
    EXPECT_FLOAT_EQ(engine.line_width_(1), 3.25f);
    EXPECT_FLOAT_EQ(engine.line_width_(2), 9.99f);
    EXPECT_FLOAT_EQ(engine.line_width_(3), stored3);
    EXPECT_FLOAT_EQ(engine.line_width_(4), stored4);
  }
  ex_printset_ d(engine);
  d.dialog().win().show_();
  do_events_();
  type_into(d.dialog().win(), d.field(1), "3.25mm");
  type_into(d.dialog().win(), d.field(2), "15");
  type_into(d.dialog().win(), d.field(4), "0");
  click(d.close_button());
  EXPECT_FLOAT_EQ(engine.line_width_(1), 3.25f);
  EXPECT_FLOAT_EQ(engine.line_width_(2), 9.99f);
  EXPECT_FLOAT_EQ(engine.line_width_(3), stored3);
  EXPECT_FLOAT_EQ(engine.line_width_(4), 0.01f);
  EXPECT_FALSE(d.dialog().win().visible_());
}

// Esc is Close, except that the width still being typed is dropped.
TEST_F(print_test, esc_stores_the_widths_left_and_drops_the_one_being_typed) {
  const float stored2 = engine.line_width_(2);
  ex_printset_ d(engine);
  d.dialog().win().show_();
  do_events_();
  type_into(d.dialog().win(), d.field(1), "3.25");
  type_into(d.dialog().win(), d.field(2), "7");
  inject_key_(key_type_::down, key_escape_, 0, 27);
  inject_key_(key_type_::up, key_escape_, 0);
  do_events_();
  EXPECT_FALSE(d.dialog().win().visible_());
  EXPECT_FLOAT_EQ(engine.line_width_(1), 3.25f);
  EXPECT_FLOAT_EQ(engine.line_width_(2), stored2);
}

TEST_F(print_test, printer_choice_pdf_with_two_copies_and_cancel) {
  const std::string pdf = (folder / "chosen.pdf").string();
  {
    ex_printer_ d;
    d.dialog().win().show_();
    do_events_();
    EXPECT_EQ(d.printers().List(d.printers().ListCount() - 1), pdf_output_name_);
    d.printers().ListIndex(d.printers().ListCount() - 1);
    d.orientation().ListIndex(1);
    type_into(d.dialog().win(), d.copies(), "0");
    click(d.ok_button());  // refused: copies out of range, the dialog stays
    EXPECT_EQ(take_dialog_requests_().size(), 1u);
    EXPECT_TRUE(d.dialog().win().visible_());
    type_into(d.dialog().win(), d.copies(), "2");
    dialog_reply_ r;
    r.kind = dialog_kind_::save_file;
    r.text = pdf;
    push_dialog_reply_(r);
    click(d.ok_button());
    EXPECT_TRUE(d.confirmed());
    EXPECT_FALSE(d.dialog().win().visible_());
  }
  EXPECT_EQ(current_printer_().output_file_(), pdf);
  EXPECT_TRUE(current_printer_().landscape_());
  EXPECT_EQ(current_printer_settings_().copies, 2);
  EXPECT_EQ(current_printer_name_(), pdf_output_name_);

  ex_printer_ d;
  d.dialog().win().show_();
  do_events_();
  d.orientation().ListIndex(0);
  type_into(d.dialog().win(), d.copies(), "5");
  click(d.cancel_button());
  EXPECT_FALSE(d.confirmed());
  EXPECT_TRUE(current_printer_().landscape_());
  EXPECT_EQ(current_printer_settings_().copies, 2);
}

// The printer list is labelled as what it holds, the printer (the window's title is the printer
// setup).
TEST_F(print_test, printer_choice_labels_its_list_as_the_printer) {
  std::vector<std::string> drawn;
  set_text_drawn_observer_([&](const text_drawn_& t) { drawn.push_back(t.text); });
  {
    ex_printer_ d;
    d.dialog().win().show_();
    do_events_();
  }
  set_text_drawn_observer_(nullptr);
  const auto shown = [&](const std::string& text) { return std::count(drawn.begin(), drawn.end(), text) > 0; };
  EXPECT_TRUE(shown(lang_text_("printer.name")));
  EXPECT_TRUE(shown(lang_text_("printer.copies")));
}

// Each of the five settings picked from its drop-down as a user does, with the PDF output: what
// a PDF file takes (paper, quality, colour, tray) is kept with the print settings, applied and shown
// again next time; what it refuses (two sides) keeps its old value. The PDF takes the paper.
TEST_F(print_test, paper_duplex_quality_colour_and_bin_are_chosen_kept_and_applied) {
  struct row_case {
    xccombobox_& (ex_printer_::*box)();
    int32_t row;
    int16_t printer_settings_rec_::*field;
    int16_t code;
    bool taken;
  };
  const printer_settings_rec_ before = current_printer_settings_();
  const row_case rows[] = {{&ex_printer_::paper, 1, &printer_settings_rec_::paper_size, 8, true},
                           {&ex_printer_::duplex, 1, &printer_settings_rec_::duplex, 2, false},
                           {&ex_printer_::quality, 1, &printer_settings_rec_::print_quality, 300, true},
                           {&ex_printer_::color, 1, &printer_settings_rec_::color, 1, true},
                           {&ex_printer_::paper_bin, 3, &printer_settings_rec_::default_source, 4, true}};
  const std::string pdf = (folder / "a3.pdf").string();
  {
    ex_printer_ d;
    d.dialog().win().show_();
    do_events_();
    pick(d.printers(), d.printers().ListCount() - 1);
    for (const row_case& r : rows) pick((d.*r.box)(), r.row);
    dialog_reply_ reply;
    reply.kind = dialog_kind_::save_file;
    reply.text = pdf;
    push_dialog_reply_(reply);
    click(d.ok_button());
    ASSERT_TRUE(d.confirmed());
  }
  printer_& p = current_printer_();
  for (const row_case& r : rows)
    EXPECT_EQ(current_printer_settings_().*r.field, r.taken ? r.code : before.*r.field) << r.code;
  EXPECT_EQ(p.color_mode_(), 1);
  EXPECT_EQ(p.dpi_x_(), 300);
  EXPECT_DOUBLE_EQ(std::min(p.paper_width_mm_(), p.paper_height_mm_()), 297);
  {
    ex_printer_ again;
    for (const row_case& r : rows) {
      if (r.taken) {
        EXPECT_EQ((again.*r.box)().ListIndex(), r.row) << r.code;
      }
    }
  }
  // The drawing's page is A4; the PDF page is the A3 paper, turned as the page is.
  const page_rec_* page = engine.page_ptr_(engine.page_active_());
  ASSERT_NE(page, nullptr);
  engine.printing_print_(false_, p);
  const pdf_info info = read_pdf_info(pdf);
  ASSERT_TRUE(info.read);
  const bool landscape = page->width > page->height;
  EXPECT_NEAR(info.width_pt, mm_to_pt(landscape ? 420 : 297), 1);
  EXPECT_NEAR(info.height_pt, mm_to_pt(landscape ? 297 : 420), 1);
}

TEST(printer_choice, name_match_ignores_case_and_unknown_keeps_current) {
  ensure_application_();
  printer_settings_rec_ s;
  s.copies = 3;
  s.paper_size = 77;  // refused: the old paper stays
  current_printer_name_() = "Old";
  EXPECT_FALSE(apply_printer_choice_("NOWHERE", s, {"Old"}));
  EXPECT_EQ(current_printer_name_(), "Old");
  EXPECT_EQ(current_printer_settings_().copies, 3);
  EXPECT_EQ(current_printer_settings_().paper_size, 9);
  EXPECT_TRUE(apply_printer_choice_("pdf FILE", s, {"Old"}, "/tmp/x.pdf"));
  EXPECT_EQ(current_printer_name_(), pdf_output_name_);
  current_printer_name_().clear();
  current_printer_settings_() = {};
  current_printer_().set_output_file_("");
}

// A print of many sheets is asked about first; once running, its box's Cancel button stops it
// after the box has shown progress, and no half-written PDF is left behind.
TEST_F(print_test, large_sheet_grid_is_asked_about_and_cancel_leaves_no_pdf) {
  // Enough sheets that the quickest build is still printing when its box comes up.
  engine.add_line_(0, 0, 100, 100);
  const int16_t page = engine.page_active_();
  engine.page_cx_(page, 60);
  engine.page_cy_(page, 60);
  const std::string pdf = (folder / "grid.pdf").string();
  current_printer_().set_output_file_(pdf);
  std::vector<std::string> messages;
  engine.message_function_([&](const std::string& key, const std::string&) { messages.push_back(key); });
  ex_printing_ d(engine);
  d.dialog().win().show_();
  do_events_();
  // Answered No: nothing is printed.
  dialog_reply_ reply;
  reply.kind = dialog_kind_::message_box;
  reply.answer = answer_no_;
  push_dialog_reply_(reply);
  click(d.print_one());
  auto asked = take_dialog_requests_();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, lang_text_("message.printquestion", "3600"));
  EXPECT_FALSE(fs::exists(pdf));
  // The box comes up at once: how soon the work would end unstopped depends on the machine.
  struct box_at_once {
    const int32_t delay = work_box_show_after_(0);
    ~box_at_once() { work_box_show_after_(delay); }
  } at_once;
  // Answered Yes, then cancelled from its box once it has shown progress.
  reply.answer = answer_yes_;
  push_dialog_reply_(reply);
  bool pressed = false, finished = false;
  int32_t seen_percent = 0;
  std::function<void()> watch = [&] {
    if (finished) return;
    shown_dialog_rec_ box;
    if (shown_dialog_(box) && engine.work_percent_() >= 1) {
      for (const auto& b : box.buttons)
        if (b.caption == lang_text_("common.pmenu.cancel")) {
          seen_percent = engine.work_percent_();
          const int32_t x = (b.rect.left + b.rect.right) / 2, y = (b.rect.top + b.rect.bottom) / 2;
          pressed = inject_mouse_(mouse_type_::down, x, y, 1) && inject_mouse_(mouse_type_::up, x, y, 1);
        }
      if (pressed) return;
    }
    post_task_(watch);
  };
  post_task_(watch);
  click(d.print_one());
  finished = true;
  do_events_();
  EXPECT_TRUE(pressed);
  EXPECT_GE(seen_percent, 1);
  EXPECT_LT(seen_percent, 100);
  EXPECT_EQ(engine.work_end_(), work_stopped_);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_EQ(messages, std::vector<std::string>{"message.printstopped"});
  EXPECT_TRUE(d.dialog().win().enabled_());
  EXPECT_TRUE(main_link_if_made_()->main_window_()->enabled_());
}

}  // namespace
