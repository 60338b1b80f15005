// The drawing-properties dialog: texts, object counts and the password.
#include "dialogs/drawprop/drawprop.h"

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/dialog_window.h"
#include "engine/zaz_class.h"
#include "platform/input/key_codes.h"
#include "platform/services/dialogs.h"
#include "shell/colors.h"
#include "shell/language.h"

namespace {

// Builds the dialog, fills it from the engine and carries the edits back by two separate roads.
// The constructor creates the controls and their handlers, then calls form_load_, which reads the
// three texts and the password part. The password button compares its two boxes, writes to the
// engine at once and reads only its own part again. Close writes title, description and author and
// then hides the form, so those three stay in the boxes until then.
struct label_place {
  int32_t x, y, w, h;
  const char* key;
};
// The captions of the panel, in design pixels.
constexpr label_place label_places[] = {
    {8, 8, 52, 13, "window.drawprop.info.title"},
    {8, 40, 86, 13, "window.drawprop.info.description"},
    {8, 88, 68, 13, "window.drawprop.info.author"},
    {8, 128, 52, 13, "window.drawprop.info.info"},
    {32, 160, 69, 13, "window.drawprop.info.obj"},
    {8, 192, 72, 13, "window.drawprop.security"},
    {32, 256, 86, 13, "window.drawprop.security.password1"},
    {32, 288, 86, 13, "window.drawprop.security.password2"},
};
// Index into label_places, counted from 0, of the caption that the object counts stand beside. A
// row inserted before it shifts the index.
constexpr int objects_label = 4;

font_ bold_font() {
  font_ f = standard_control_font_();
  f.weight = 700;
  return f;
}

}  // namespace

ex_drawprop_::ex_drawprop_(zaz_class_& engine, window_* owner)
    : engine_(engine), owner_(owner), dlg_("window.drawprop.title", 359, 378, owned_dialog_options_(owner)) {
  window_& form = dlg_.form();
  // The loop keeps the order of the table, so labels_ and label_places share their indexes.
  for (const label_place& l : label_places) {
    labels_.push_back(create_control_({control_kind_::label, &form, lang_text_(l.key), l.x, l.y, l.w, l.h}));
  }
  // A plain pointer into labels_, which owns the control. It stays good as long as that entry is
  // not removed.
  label_objects_ = labels_[objects_label].get();
  // The x of 0 is provisional: load_password_ moves the counts to the right of their caption.
  info_objects_ = create_control_({control_kind_::label, &form, "", 0, 160, 77, 13});
  // The state sentence takes its whole row, to the fields' right edge, in every language.
  label_secstate_ = create_control_({control_kind_::label, &form, "", 32, 224, 297, 13});
  info_objects_->set_text_font_(bold_font());
  label_secstate_->set_text_font_(bold_font());
  // Created in the keyboard focus order.
  text_title_ = std::make_unique<xctextbox_>(form, 120, 8, 209, 22);
  text_description_ = std::make_unique<xctextbox_>(form, 120, 40, 209, 38);
  text_autor_ = std::make_unique<xctextbox_>(form, 120, 88, 209, 22);
  text_password1_ = std::make_unique<xctextbox_>(form, 152, 256, 97, 22);
  text_password2_ = std::make_unique<xctextbox_>(form, 152, 288, 97, 22);
  // Wider than designed, into the free margin, so that its caption fits in every language.
  btn_password_ = std::make_unique<xcbutton_>(form, 256, 256, 93, 54);
  btn_close_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25);

  // Entering a box selects its whole text, so typing replaces it.
  for (xctextbox_* box :
       {text_title_.get(), text_description_.get(), text_autor_.get(), text_password1_.get(), text_password2_.get()}) {
    chain_focus_(box->win_(), [box](bool got) {
      if (got) box->SelectAll();
    });
  }
  // Close is the default and the cancel button: Enter (outside the description) and Esc press it.
  auto keys = [this](bool multi) {
    return [this, multi](const key_event_& k) {
      if (k.type != key_type_::down) return false;
      // In the description Enter is not taken, so it stays with the box for a new line; in the
      // one-line fields it closes the dialog. Esc closes from both kinds.
      if (k.key_code == key_escape_ || (k.key_code == key_return_ && !multi)) {
        btn_close__Click();
        return true;
      }
      return false;
    };
  };
  for (xctextbox_* box : {text_title_.get(), text_autor_.get(), text_password1_.get(), text_password2_.get()})
    chain_key_(box->win_(), keys(false));
  chain_key_(text_description_->win_(), keys(true));
  // Only Esc is taken here; Enter on this button is not turned into Close.
  chain_key_(btn_password_->win_(), [this](const key_event_& k) {
    if (k.type != key_type_::down || k.key_code != key_escape_) return false;
    btn_close__Click();
    return true;
  });
  btn_password_->Click = [this] { btn_password__Click(); };
  btn_close_->Click = [this] { btn_close__Click(); };
  // Tab walks the fields and the buttons; Esc is Close, as in the fields.
  install_dialog_keys_(dlg_.win(),
                       {.order = {text_title_.get(), text_description_.get(), text_autor_.get(), text_password1_.get(),
                                  text_password2_.get(), btn_password_.get(), btn_close_.get()},
                        .enter = {},
                        .escape = [this] { btn_close__Click(); }});
  // Comes last because it fills and captions controls that must exist by now.
  form_load_();
}

ex_drawprop_::~ex_drawprop_() = default;

void ex_drawprop_::form_load_() {
  dlg_.apply_colors_();
  dlg_.place_stored_({.section = "windows\\exdrawprop", .owner = owner_, .centre_without_owner = true});
  btn_close_->Caption(lang_text_("common.close"));
  btn_password_->Caption(lang_text_("window.drawprop.security.btnsetpass"));
  text_description_->MultiLine(true_);
  text_password1_->PasswordChar("*");
  text_password2_->PasswordChar("*");
  load_texts_();
  load_password_();
  // Only Close is handed over as a dialog button; the password button keeps its place among the
  // fields of the panel.
  dlg_.set_buttons_({btn_close_->hwnd()}, {});
}

void ex_drawprop_::load_texts_() {
  text_title_->text(engine_.information_title_());
  text_description_->text(engine_.information_description_());
  text_autor_->text(engine_.information_author_());
}

// Puts the stored password into both boxes, so they match until one is edited. Also refreshes the
// counts and the state sentence, and may be called repeatedly while the dialog is open.
void ex_drawprop_::load_password_() {
  const std::string password = engine_.security_password_();
  text_password1_->text(password);
  text_password2_->text(password);
  info_objects_->set_caption_(std::to_string(engine_.information_objects_exs_()) + " / " +
                              std::to_string(engine_.information_objects_del_()));
  // An empty password means that none is set, and picks the first of the two sentences.
  label_secstate_->set_caption_(
      lang_text_(password.empty() ? "window.drawprop.security.setstate.0" : "window.drawprop.security.setstate.1"));
  const pixel_rect_ lo = label_objects_->rect_();
  const pixel_rect_ io = info_objects_->rect_();
  // The counts start 15 pixels after the caption's right edge and keep their size. A caption
  // spanning 32 to 101 puts them at 116.
  info_objects_->move_(lo.right + 15, lo.top, io.right - io.left, io.bottom - io.top);
}

void ex_drawprop_::btn_password__Click() {
  const std::string p1 = text_password1_->text(), p2 = text_password2_->text();
  // The texts must be equal exactly, with no trimming. Two empty boxes are equal too, and that is
  // how the password is cleared.
  if (p1 != p2) {
    message_box_(lang_text_("message.cantsetpassword"), dlg_.win().title_(), box_ok_ + box_icon_warning_, &dlg_.win());
  } else {
    engine_.security_password_(p1);
  }
  // Only the password part is read again: title, description and author typed since the
  // dialog opened are still to be written by Close.
  load_password_();
}

// Writes all three texts, changed or not, before the form goes. Esc ends here as well, so it keeps
// the edits rather than dropping them.
void ex_drawprop_::btn_close__Click() {
  engine_.information_title_(text_title_->text());
  engine_.information_description_(text_description_->text());
  engine_.information_author_(text_autor_->text());
  unload_();
}

void ex_drawprop_::unload_() {
  // A form that is already hidden is left alone, so a second call does nothing.
  if (dlg_.visible_()) dlg_.unload_();
}

void ex_drawprop_::show_modal_() { dlg_.run_modal_(owner_); }
void ex_drawprop_::show_() { dlg_.win().show_(); }

void show_drawprop_dialog_(zaz_class_& engine, window_* owner) {
  // The dialog lives on the stack, so its controls go when the modal run returns.
  ex_drawprop_ dialog(engine, owner);
  dialog.show_modal_();
}
