// Modal boxes and common dialogs, all through one gate that scripted replies can answer.
#include "platform/services/dialogs.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "platform/gdi/font.h"
#include "platform/services/work_box.h"
#include "platform/window/window.h"
#include "platform/window/window_widget.h"

namespace {

std::deque<dialog_reply_> replies;
std::vector<dialog_request_> requests;
int scripting = -1;  // -1 until decided from the platform

std::function<void()>& before_dialog() {
  static auto* hook = new std::function<void()>();
  return *hook;
}

QWidget* owner_widget(window_* owner) {
  if (owner && owner->widget_()) return owner->widget_()->window();
  if (window_* a = active_window_(); a && a->widget_()) return a->widget_()->window();
  return nullptr;
}

// The request of a common dialog: its kind, its text (prompt, filter, captions) and its title.
dialog_request_ request_of(dialog_kind_ kind, std::string text = {}, std::string title = {}) {
  dialog_request_ q;
  q.kind = kind;
  q.text = std::move(text);
  q.title = std::move(title);
  return q;
}

// The parent of a box or dialog about to run modally. The click that opens one leaves the mouse
// capture with the button clicked; kept, it would take every press and move meant for the box
// and, its window being blocked, drop them: the box would answer only the keyboard.
QWidget* modal_parent(window_* owner) {
  release_capture_();
  return owner_widget(owner);
}

// The gate: a queued reply answers the dialog; with scripting on and none queued the dialog
// is cancelled. Returns true when the reply (or the cancellation) stands for the dialog.
bool scripted(dialog_request_ req, dialog_reply_& reply) {
  if (const std::function<void()> hook = before_dialog()) hook();
  if (!dialog_scripting_() && replies.empty()) return false;
  if (!replies.empty() && (replies.front().kind == dialog_kind_::any || replies.front().kind == req.kind)) {
    reply = replies.front();
    replies.pop_front();
    req.answered = true;
  } else {
    reply = dialog_reply_();
    reply.cancel = true;
    reply.answer = 0;  // the caller turns this into its own cancel answer
    req.answered = false;
  }
  requests.push_back(std::move(req));
  if (reply.on_ask) reply.on_ask();
  return true;
}

// What closing a box means for its button set.
int32_t closing_answer(int32_t buttons) {
  // clang-format off
  switch (buttons) {
    case box_ok_cancel_: case box_yes_no_cancel_: return answer_cancel_;
    case box_yes_no_: return answer_no_;
    default: return answer_ok_;
  }
  // clang-format on
}

bool answer_fits(int32_t answer, int32_t buttons) {
  switch (buttons) {
    case box_ok_cancel_: return answer == answer_ok_ || answer == answer_cancel_;
    case box_yes_no_cancel_: return answer == answer_yes_ || answer == answer_no_ || answer == answer_cancel_;
    case box_yes_no_: return answer == answer_yes_ || answer == answer_no_;
    default: return answer == answer_ok_;
  }
}

// "Text|*.a;*.b|Other|*.c" as Qt's name filters "Text (*.a *.b)".
QStringList name_filters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).trimmed().split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
  }
  return out;
}

std::function<std::string()>& drawing_folder_source() {
  static auto* source = new std::function<std::string()>();
  return *source;
}
std::string& last_folder() {
  static auto* folder = new std::string();
  return *folder;
}
bool is_folder(const std::string& f) { return !f.empty() && QFileInfo(QString::fromStdString(f)).isDir(); }

// The folder a file dialog opens in.
std::string start_folder() {
  if (const auto& source = drawing_folder_source())
    if (const std::string f = source(); is_folder(f)) return f;
  if (is_folder(last_folder())) return last_folder();
  return QDir::homePath().toStdString();
}

// A chosen path's folder is the one the next dialog falls back on.
std::string chosen(const std::string& path) {
  if (!path.empty()) last_folder() = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
  return path;
}

// "*.zaz", ".zaz" and "zaz" all mean the suffix "zaz".
QString suffix_of(const std::string& ext) {
  QString s = QString::fromStdString(ext).trimmed();
  while (s.startsWith(QLatin1Char('*')) || s.startsWith(QLatin1Char('.'))) s.remove(0, 1);
  return s;
}

dialog_request_ file_request(dialog_kind_ kind, const std::string& filter, const std::string& ext) {
  dialog_request_ q = request_of(kind, filter, ext);
  q.folder = start_folder();
  return q;
}

std::string file_dialog(window_* owner, const std::string& filter, const std::string& ext, bool save,
                        int32_t* filter_index) {
  QFileDialog dlg(modal_parent(owner));
  // The program's own dialog on every desktop: a desktop's platform theme (GNOME's) would hand it
  // to its toolkit, whose window the program neither owns nor sees, so the keys typed and the
  // buttons pressed there never reach the dialog the program waits on.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = name_filters(filter);
  if (!filters.isEmpty()) dlg.setNameFilters(filters);
  dlg.setDefaultSuffix(suffix_of(ext));
  dlg.setDirectory(QString::fromStdString(start_folder()));
  const int answer = dlg.exec();
  present_again_later_();
  if (answer != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  if (filter_index) *filter_index = static_cast<int32_t>(filters.indexOf(dlg.selectedNameFilter()) + 1);
  return dlg.selectedFiles().front().toStdString();
}

}  // namespace

void set_drawing_folder_source_(std::function<std::string()> folder_of_open_drawing) {
  drawing_folder_source() = std::move(folder_of_open_drawing);
}

void set_before_dialog_(std::function<void()> hook) { before_dialog() = std::move(hook); }

void set_dialog_scripting_(bool on) { scripting = on ? 1 : 0; }

bool dialog_scripting_() {
  if (scripting < 0) {
    const QString p = qGuiApp ? QGuiApplication::platformName() : QString();
    return p.isEmpty() || p == QLatin1String("offscreen") || p == QLatin1String("minimal");
  }
  return scripting == 1;
}

void push_dialog_reply_(const dialog_reply_& reply) { replies.push_back(reply); }
size_t pending_dialog_replies_() { return replies.size(); }
void clear_dialog_replies_() { replies.clear(); }

std::vector<dialog_request_> take_dialog_requests_() {
  std::vector<dialog_request_> out;
  out.swap(requests);
  return out;
}

namespace {
pixel_rect_ screen_rect_of(const QWidget* w) {
  const QPoint o = w->mapToGlobal(QPoint(0, 0));
  return {o.x(), o.y(), o.x() + w->width(), o.y() + w->height()};
}
}  // namespace

bool shown_dialog_(shown_dialog_rec_& out) {
  QWidget* w = qApp ? platform_window_up_() : nullptr;
  if (!w) return false;
  out = shown_dialog_rec_();
  out.rect = screen_rect_of(w);
  out.active = w->isActiveWindow();
  const QWindow* h = w->windowHandle();
  out.placed = h && h->isExposed() && out.rect.left == w->geometry().left() && out.rect.top == w->geometry().top();
  if (auto* box = qobject_cast<QMessageBox*>(w)) out.text = box->text().toStdString();
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || !b->isEnabled()) continue;
    QString caption = b->text();
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1String("\x01"), QLatin1String("&"));
    out.buttons.push_back({caption.toStdString(), screen_rect_of(b)});
  }
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    if (!c->isVisible() || !c->isEnabled()) continue;
    shown_dialog_rec_::list_ l{screen_rect_of(c), {}, static_cast<int32_t>(c->currentIndex())};
    for (int i = 0; i < c->count(); ++i) l.items.push_back(c->itemText(i).toStdString());
    out.lists.push_back(std::move(l));
  }
  if (h) out.native = static_cast<uint64_t>(h->winId());
  return true;
}

bool close_shown_dialog_() {
  QWidget* w = qApp ? platform_window_up_() : nullptr;
  if (!w) return false;
  w->close();
  return true;
}

namespace {
QMessageBox::StandardButtons standard_buttons(int32_t buttons) {
  switch (buttons) {
    case box_ok_cancel_: return QMessageBox::Ok | QMessageBox::Cancel;
    case box_yes_no_cancel_: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case box_yes_no_: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// The captions the box would show, in its button order; none without an application.
std::vector<std::string> button_captions(int32_t buttons) {
  std::vector<std::string> out;
  if (!qApp) return out;
  QMessageBox box;
  box.setStandardButtons(standard_buttons(buttons));
  for (QAbstractButton* b : box.buttons()) out.push_back(b->text().toStdString());
  return out;
}
}  // namespace

namespace {
std::string& default_box_title() {
  static std::string title;
  return title;
}
}  // namespace

void set_message_box_title_(const std::string& title) { default_box_title() = title; }

int32_t message_box_(const std::string& text, const std::string& given_title, int32_t style, window_* owner) {
  const std::string& title = given_title.empty() ? default_box_title() : given_title;
  const int32_t buttons = style & 15;
  const int32_t icon = style & 0x70;
  dialog_reply_ r;
  dialog_request_ q = request_of(dialog_kind_::message_box, text, title);
  q.style = style;
  q.buttons = button_captions(buttons);
  if (scripted(std::move(q), r)) return answer_fits(r.answer, buttons) ? r.answer : closing_answer(buttons);
  QMessageBox box(modal_parent(owner));
  box.setText(QString::fromStdString(text));
  box.setWindowTitle(QString::fromStdString(title));
  box.setIcon(icon == box_icon_error_      ? QMessageBox::Critical
              : icon == box_icon_question_ ? QMessageBox::Question
              : icon == box_icon_warning_  ? QMessageBox::Warning
              : icon == box_icon_info_     ? QMessageBox::Information
                                           : QMessageBox::NoIcon);
  box.setStandardButtons(standard_buttons(buttons));
  box.exec();
  present_again_later_();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return answer_ok_;
    case QMessageBox::Yes: return answer_yes_;
    case QMessageBox::No: return answer_no_;
    case QMessageBox::Cancel: return answer_cancel_;
    default: return closing_answer(buttons);
  }
}

std::string input_box_(const std::string& prompt, const std::string& given_title, const std::string& default_text,
                       window_* owner, bool* cancelled) {
  const std::string& title = given_title.empty() ? default_box_title() : given_title;
  dialog_reply_ r;
  if (scripted(request_of(dialog_kind_::input_box, prompt, title), r)) {
    if (cancelled) *cancelled = r.cancel;
    return r.cancel ? std::string() : r.text;
  }
  bool ok = false;
  const QString s =
      QInputDialog::getText(modal_parent(owner), QString::fromStdString(title), QString::fromStdString(prompt),
                            QLineEdit::Normal, QString::fromStdString(default_text), &ok);
  if (cancelled) *cancelled = !ok;
  return ok ? s.toStdString() : std::string();
}

std::string open_file_path_(window_* owner, const std::string& filter, const std::string& default_ext) {
  dialog_reply_ r;
  if (scripted(file_request(dialog_kind_::open_file, filter, default_ext), r))
    return r.cancel ? std::string() : chosen(r.text);
  return chosen(file_dialog(owner, filter, default_ext, false, nullptr));
}

std::string save_file_path_(window_* owner, const std::string& filter, const std::string& default_ext,
                            int32_t& filter_index) {
  filter_index = 0;
  dialog_reply_ r;
  if (scripted(file_request(dialog_kind_::save_file, filter, default_ext), r)) {
    if (r.cancel) return {};
    // Only a pair that the filter holds can have been chosen.
    const int32_t pairs = static_cast<int32_t>(name_filters(filter).size());
    filter_index = r.filter_index >= 1 && r.filter_index <= pairs ? r.filter_index : (pairs > 0 ? 1 : 0);
    return chosen(r.text);
  }
  return chosen(file_dialog(owner, filter, default_ext, true, &filter_index));
}

int32_t choose_colour_(window_* owner, int32_t initial) {
  dialog_reply_ r;
  if (scripted(request_of(dialog_kind_::colour), r))
    return r.cancel ? -1 : static_cast<int32_t>(static_cast<uint32_t>(r.colour) & 0xFFFFFFu);
  const QColor start =
      initial >= 0 ? QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF) : QColor(Qt::black);
  // The program's own dialogs, as for the files.
  const QColor c = QColorDialog::getColor(start, modal_parent(owner), QString(), QColorDialog::DontUseNativeDialog);
  if (!c.isValid()) return -1;
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

bool choose_font_(window_* owner, const std::string& initial_face, font_choice_& chosen) {
  dialog_reply_ r;
  if (scripted(request_of(dialog_kind_::font, initial_face), r)) {
    if (r.cancel) return false;
    chosen = r.font;
    return true;
  }
  bool ok = false;
  register_interface_font_faces_();  // the box lists every face of the family
  QFont start(QString::fromStdString(initial_face));
  start.setPointSize(12);
  const QFont f = QFontDialog::getFont(&ok, start, modal_parent(owner), QString(), QFontDialog::DontUseNativeDialog);
  if (!ok) return false;
  chosen.face = f.family().toStdString();
  chosen.bold = f.weight() >= QFont::Bold;
  chosen.italic = f.italic();
  chosen.underline = f.underline();
  return true;
}

int32_t context_menu_(window_* owner, int32_t screen_x, int32_t screen_y, const std::vector<menu_item_>& items) {
  auto choosable = [&](int32_t n) {
    return n >= 1 && n <= static_cast<int32_t>(items.size()) && items[n - 1].enabled && !items[n - 1].separator;
  };
  std::string captions;
  for (const menu_item_& i : items)
    captions += (captions.empty() ? "" : "|") + (i.separator ? std::string("-") : i.caption);
  dialog_reply_ r;
  if (scripted(request_of(dialog_kind_::context_menu, captions), r))
    return !r.cancel && choosable(r.answer) ? r.answer : 0;
  QMenu menu(owner_widget(owner));
  std::vector<QAction*> actions;
  for (const menu_item_& i : items) {
    QAction* a = i.separator ? menu.addSeparator() : menu.addAction(QString::fromStdString(i.caption));
    a->setEnabled(i.enabled && !i.separator);
    actions.push_back(a);
  }
  QAction* chosen = menu.exec(QPoint(screen_x, screen_y));
  for (size_t n = 0; n < actions.size(); ++n)
    if (actions[n] == chosen && choosable(static_cast<int32_t>(n + 1))) return static_cast<int32_t>(n + 1);
  return 0;
}

// The long operation's box: a plain dialog with a label, a progress bar and a Cancel button.
namespace {
// Work that ends sooner never shows the box.
qint64 work_box_show_after_ms = 400;
}  // namespace

int32_t work_box_show_after_(int32_t ms) {
  return static_cast<int32_t>(std::exchange(work_box_show_after_ms, std::max<qint64>(ms, 0)));
}

struct work_box_::impl_ {
  QWidget* owner = nullptr;
  std::unique_ptr<QDialog> box;
  QProgressBar* bar = nullptr;
  QElapsedTimer clock;
  bool cancelled = false;
  int32_t percent = 0;
  std::string text, title, cancel_caption;

  void make() {
    // The click that started the work may still hold the capture, which would take the presses
    // meant for the box, as for any box (modal_parent).
    release_capture_();
    box = std::make_unique<QDialog>(owner);
    box->setWindowTitle(QString::fromStdString(title));
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlags(box->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(box.get());
    layout->addWidget(new QLabel(QString::fromStdString(text), box.get()));
    bar = new QProgressBar(box.get());
    bar->setRange(0, 100);
    bar->setValue(percent);
    layout->addWidget(bar);
    auto* cancel = new QPushButton(QString::fromStdString(cancel_caption), box.get());
    cancel->setAutoDefault(false);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // Esc and the close box reject the dialog; the button does the same.
    QObject::connect(cancel, &QPushButton::clicked, box.get(), &QDialog::reject);
    QObject::connect(box.get(), &QDialog::rejected, box.get(), [this] { cancelled = true; });
    box->setMinimumWidth(320);
    box->show();
    box->raise();
    box->activateWindow();
    cancel->setFocus();
  }
};

work_box_::work_box_(const std::string& text, const std::string& title, const std::string& cancel_caption,
                     window_* owner)
    : d_(std::make_unique<impl_>()) {
  d_->text = text;
  d_->title = title;
  d_->cancel_caption = cancel_caption;
  if (owner && owner->widget_()) d_->owner = owner->widget_()->window();
  d_->clock.start();
}

work_box_::~work_box_() {
  if (d_->box) d_->box->hide();
}

void work_box_::percent_(int32_t percent) {
  if (percent < 0 || percent > 100) return;
  d_->percent = percent;
  if (d_->bar) d_->bar->setValue(percent);
}

void work_box_::pump_() {
  if (!d_->box && !d_->cancelled && d_->clock.elapsed() >= work_box_show_after_ms) d_->make();
  QCoreApplication::processEvents(d_->box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

bool work_box_::cancelled_() const { return d_->cancelled; }
bool work_box_::shown_() const { return d_->box && d_->box->isVisible(); }
