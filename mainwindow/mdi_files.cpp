// The file commands: new, open, save and the help document. The main window is disabled while
// a file command runs, so no other command starts in between. A drawing with unsaved changes
// is replaced only after the user said No, or said Yes and the save completed: a cancelled or
// failed save keeps the drawing and stops the command.
#include "app/program.h"
#include "dialogs/common/long_work.h"
#include "engine/zaz_class.h"
#include "mainwindow/mdi.h"
#include "platform/input/cursor.h"
#include "platform/services/desktop.h"
#include "platform/services/dialogs.h"
#include "shell/files.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/shell_text.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/frame/frame_table.h"

namespace {
// The file dialogs' filters; the first entry's name is in the interface's language.
std::string open_drawing_filter_() {
  return lang_text_("common.filter.all") +
         "|*.zaz;*.dxf;*.gca;*.bib|Arvex 2012/2013/2014|*.zaz|Drawing Exchange DXF|*.dxf|GrafZAZ|*.gca;*.bib";
}
constexpr const char* save_drawing_filter_ = "Arvex 2014|*.zaz|Drawing Exchange DXF|*.dxf";

// The lists, the side panel and the view after a file command.
void refresh_all(MDI_& m, flag16_ rebuild_editor) {
  m.ref_dstyles_();
  m.ref_pages_();
  m.ref_layers_();
  m.ref_blocks_(-1, -1);
  m.ref_states_();
  m.ref_edit_(rebuild_editor, false_);
  m.ref_(false_, false_);
}

// Which background button is pressed: white, black or any other colour.
const char* background_state(int32_t colour) {
  const uint32_t c = uint32_t(colour) & 0xFFFFFFu;
  return c == 0xFFFFFFu ? "Bbc" : c == 0 ? "bBc" : "bbC";
}
}  // namespace

bool MDI_::save_question_() {
  if (!eng_.file_change_()) return true;
  const int32_t answer = message_box_(lang_text_("message.savefilequestion"), program_title_,
                                      box_yes_no_cancel_ + box_icon_question_, form_.get());
  if (answer == answer_no_) return true;
  if (answer != answer_yes_) return false;
  return save_drawing_(false);
}

void MDI_::new_drawing_() {
  disabled_while_ disabled(*form_);
  do_events_();
  if (save_question_()) {
    st_.block_to_insert_ = 0;
    st_.image_file_.clear();
    const std::string tmpl = trim_blanks_(template_path_());
    eng_.file_new_(true_, file_exists_(tmpl) ? tmpl : std::string());
    eng_.dinit_(client_dc_.get());
    if (ribbon_) {
      ribbon_->model().buttontext_("PVCBG", "bBc");
      ribbon_->refresh_();
    }
    form_->set_title_(program_title_);
    if (frame_no_ > 0) repaint_frame_(frame_no_);
    refresh_all(*this, true_);
  }
  disabled.end();
}

void MDI_::show_file_caption_(const std::string& path) {
  form_->set_title_(trim_blanks_(program_title_) + " - [" + file_name_of_(path) + "]");
  if (frame_no_ > 0) repaint_frame_(frame_no_);
}

void MDI_::open_drawing_() {
  disabled_while_ disabled(*form_);
  do_events_();
  if (save_question_()) {
    const std::string path = open_file_path_(form_.get(), open_drawing_filter_(), "*.zaz");
    if (!trim_blanks_(path).empty()) {
      set_screen_cursor_(cursor_shape_::wait);
      bool opened = false;
      const int32_t end = run_long_work_(eng_, form_.get(), lang_text_("message.openwork", file_name_of_(path)),
                                         [&] { opened = eng_.file_open_(path) == true_; });
      if (opened) {
        show_file_caption_(path);
        // An import has no stored view of its own: show all of it.
        if (eng_.file_type_(path) != 1) {
          eng_.dinit_(client_dc_.get());
          eng_.view_all_(false_, 0);
        }
        if (eng_.import_ended_early_())
          message_box_(lang_text_("message.fileendedearly"), program_title_, box_ok_ + box_icon_warning_, form_.get());
      } else if (!eng_.memory_refused_() && !eng_.import_refusal_told_() && !eng_.open_refusal_told_() &&
                 end != work_stopped_) {  // told already: refused for want of memory, for its form or for a
                                          // changing file, or stopped as asked
        message_box_(lang_text_("message.cantopenthisfile"), program_title_, box_ok_ + box_icon_error_, form_.get());
      }
      eng_.attrib_color_(true_);
      eng_.attrib_style_(true_);
      eng_.attrib_width_(true_);
      if (ribbon_) {
        ribbon_->model().buttontext_("PVIEWG", "BBBB");
        ribbon_->model().buttontext_("PVCBG", background_state(eng_.backcolor_()));
      }
      st_.block_to_insert_ = 0;
      st_.image_file_.clear();
      restore_screen_cursor_();
    }
    set_screen_cursor_(cursor_shape_::wait);
    refresh_all(*this, true_);
    restore_screen_cursor_();
  }
  disabled.end();
  if (client_->visible_()) client_->set_focus_();
}

bool MDI_::save_drawing_(bool saveas) {
  disabled_while_ disabled(*form_);
  do_events_();
  std::string path = eng_.file_name_();
  int32_t filter = 0;
  if (trim_blanks_(path).empty() || saveas) path = save_file_path_(form_.get(), save_drawing_filter_, "*.zaz", filter);
  bool saved = false;
  if (!trim_blanks_(path).empty() && filter >= 0 && filter <= 2) {
    set_screen_cursor_(cursor_shape_::wait);
    // A DXF export keeps the drawing's name, its changed flag and the caption.
    const int32_t end = run_long_work_(eng_, form_.get(), lang_text_("message.savework", file_name_of_(path)),
                                       [&] { saved = eng_.file_save_(path, filter == 2 ? 2 : 1, false_) != 0; });
    if (saved && filter != 2) {
      show_file_caption_(path);
    }
    restore_screen_cursor_();
    // Told already: a stopped export left the file as it was, as asked; a refusal for want of
    // memory said so itself.
    if (!saved && end != work_stopped_ && !eng_.memory_refused_()) {
      // The system's reason under the name: a full disk, a read-only folder, a name too long.
      std::string text = lang_text_("message.cantsavefile", path);
      if (!eng_.file_save_error_().empty()) text += "\r\n" + eng_.file_save_error_();
      message_box_(text, program_title_, box_ok_ + box_icon_error_, form_.get());
    }
  }
  set_screen_cursor_(cursor_shape_::wait);
  refresh_all(*this, false_);
  restore_screen_cursor_();
  disabled.end();
  if (client_->visible_()) client_->set_focus_();
  return saved;
}

// The desktop's launcher says nothing when no program shows the guide: the user is told here,
// with the file, which can be opened elsewhere.
void MDI_::open_help_() {
  const std::string guide = with_separator_(program_dir_()) + "help/help.pdf";
  if (document_program_installed_(guide) && open_document_(guide)) return;
  message_box_(lang_text_("message.nodocumentviewer", guide), "", box_ok_ + box_icon_info_, form_.get());
}
