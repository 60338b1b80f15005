// Document information and the host's progress and break procedures.
#include <algorithm>
#include <cctype>

#include "engine/zaz_class.h"
#include "platform/core/codepage.h"

// Gives access to the document's texts and stored password, counts records by state, and passes
// signals between the host and the engine. The host hands in procedures that are kept in calls,
// and each is run only if one was set. A long operation calls work_begin_ once and then work_poll_
// between its steps; the poll lets the host in through break_call_, where the host may call
// work_stop_, and a true result tells the operation to end.
std::string zaz_class_::information_title_() const { return docinfo.title; }
void zaz_class_::information_title_(const std::string& nval_) { set_saved_(docinfo.title, nval_); }
std::string zaz_class_::information_description_() const { return docinfo.description; }
void zaz_class_::information_description_(const std::string& nval_) { set_saved_(docinfo.description, nval_); }
std::string zaz_class_::information_author_() const { return docinfo.author; }
void zaz_class_::information_author_(const std::string& nval_) { set_saved_(docinfo.author, nval_); }

namespace {

// Counts the records that lie on a page and a layer; block members (page 0) never count.
template <class Pred>
int32_t count_on_pages(const store_state_& s, Pred pred) {
  int32_t n = 0;
  for (int32_t r = 1; r <= s.counts[0]; ++r) {
    const object_rec_& o = s.live.objects[r];
    if (o.page >= 1 && o.layer >= 1 && pred(o)) ++n;
  }
  return n;
}

// Returns 0..15, or -1 for a character that is no hex digit; security_password_ relies on the
// negative value to reject the pair.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int32_t zaz_class_::information_objects_all_() const {
  return count_on_pages(store, [](const object_rec_&) { return true; });
}
int32_t zaz_class_::information_objects_exs_() const {
  return count_on_pages(store, [](const object_rec_& o) { return o.deleted == false_; });
}
// Every value other than false_ counts as deleted, so this count and information_objects_exs_ add
// up to information_objects_all_.
int32_t zaz_class_::information_objects_del_() const {
  return count_on_pages(store, [](const object_rec_& o) { return o.deleted != false_; });
}

// The stored form is two hex digits per Windows-1250 byte; an odd final digit is read alone.
std::string zaz_class_::security_password_() const {
  const std::string& s = docinfo.password_stored;
  std::string bytes;
  // Pairs are cut by position, not by digits found, so a blank takes up a place: "4a 4" gives the
  // bytes 4a and 04.
  for (size_t i = 0; i < s.size(); i += 2) {
    int value = 0;
    bool digits = false, bad = false;
    for (size_t k = i; k < std::min(i + 2, s.size()); ++k) {
      if (s[k] == ' ' || s[k] == '\t') continue;
      const int d = hex_digit(s[k]);
      if (d < 0) bad = true;
      // A bad digit adds -1 here, which does no harm because the whole pair is dropped below.
      value = value * 16 + d;
      digits = true;
    }
    // A pair of blanks, or one with a non-hex character, adds no byte, and reading goes on with
    // the next pair.
    if (digits && !bad) bytes.push_back(static_cast<char>(value));
  }
  return cp1250_to_utf8_(bytes);
}

void zaz_class_::security_password_(const std::string& nval_) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string stored;
  // The byte must be unsigned, or the shift could give a negative index into hex. "J" is byte 4a
  // and is stored as "4a".
  for (unsigned char b : utf8_to_cp1250_(nval_)) {
    stored.push_back(hex[b >> 4]);
    stored.push_back(hex[b & 15]);
  }
  set_saved_(docinfo.password_stored, stored);
}

void zaz_class_::progress_function_(std::function<void()> address_of_) { calls.progress_proc = std::move(address_of_); }

void zaz_class_::progress_refresh_(int32_t value_) {
  // Stored before the call, so that the host's procedure can read the new value through progress_.
  host.progress_value = value_;
  if (calls.progress_proc) calls.progress_proc();
}

int32_t zaz_class_::progress_() const { return host.progress_value; }
// Sets the value without running the host's procedure, unlike progress_refresh_.
void zaz_class_::progress_(int32_t value_) { host.progress_value = value_; }

void zaz_class_::break_function_(std::function<void()> address_of_) { calls.break_proc = std::move(address_of_); }

// Sets break_flag, which is separate from the stop_flag that work_poll_ reads.
void zaz_class_::break_() { host.break_flag = true_; }

void zaz_class_::break_call_() {
  if (calls.break_proc) calls.break_proc();
}

void zaz_class_::message_function_(std::function<void(const std::string& key, const std::string& detail)> sink_) {
  calls.message_sink = std::move(sink_);
}

void zaz_class_::message_(const std::string& key, const std::string& detail) {
  if (calls.message_sink) calls.message_sink(key, detail);
}

void zaz_class_::clipboard_function_(std::function<void(const std::string&)> set_text_,
                                     std::function<std::string()> get_text_) {
  calls.clipboard_set_text = std::move(set_text_);
  calls.clipboard_get_text = std::move(get_text_);
}

void zaz_class_::printer_page_function_(std::function<bool(float& width_mm, float& height_mm)> page_mm_) {
  calls.printer_page_mm = std::move(page_mm_);
}

void zaz_class_::work_stop_() { host.stop_flag = true_; }

int32_t zaz_class_::work_end_() const { return host.work_end; }
int32_t zaz_class_::work_percent_() const { return host.work_percent; }
void zaz_class_::work_percent_(int32_t percent_) { host.work_percent = percent_; }

void zaz_class_::work_begin_() {
  // A stop left over from an earlier operation would otherwise end this one at its first poll.
  host.stop_flag = false_;
  // Done is assumed from the start; work_poll_ overwrites it when a stop is seen.
  host.work_end = work_done_;
  work_percent_(0);
  host.next_poll = std::chrono::steady_clock::now() + host.poll_every;
}

// The clock is read on every call, the host only every 50 ms (host.poll_every): often enough
// that Esc is felt at once, seldom enough that its message loop costs the operation nothing.
bool zaz_class_::work_poll_() {
  // Once the flag is set, the clock and the host are skipped and every further poll returns true
  // until work_begin_ clears it.
  if (host.stop_flag != true_) {
    const auto now = std::chrono::steady_clock::now();
    if (now < host.next_poll) return false;
    // Counted from before the host's call, so a call that outlasts the interval is followed by
    // another at the next poll.
    host.next_poll = now + host.poll_every;
    break_call_();
  }
  // Tested again because the host may have set the flag during break_call_; the stop then takes
  // effect in this same poll.
  if (host.stop_flag != true_) return false;
  host.work_end = work_stopped_;
  return true;
}
