// Pages: the table, adding and deleting, and the per-page properties.
#include <algorithm>

#include "engine/zaz_class.h"

// Keeps the page table and the active page number on which the layer calls work. Pages are
// numbered from 1 behind an unused slot 0: with three pages the vector holds four items, so
// page_ptr_ accepts 3 and gives null for 4. Adding appends a page and makes it active; deleting
// closes the gap and renumbers the object records to match. The properties go through page_ptr_,
// whose pointer may go stale once a page is added or deleted.
page_rec_* zaz_class_::page_ptr_(int32_t pid) {
  if (pid < 1 || pid >= static_cast<int32_t>(pages.pages.size())) return nullptr;
  return &pages.pages[pid];
}

const page_rec_* zaz_class_::page_ptr_(int32_t pid) const { return const_cast<zaz_class_*>(this)->page_ptr_(pid); }

int32_t zaz_class_::pages_count_() const {
  return pages.pages.empty() ? 0 : static_cast<int32_t>(pages.pages.size() - 1);
}

// Counts the undo snapshot by the same slot 0 rule; it can differ from the live count.
int32_t zaz_class_::saved_pages_count_() const {
  return pages.saved_pages.empty() ? 0 : static_cast<int32_t>(pages.saved_pages.size() - 1);
}

int16_t zaz_class_::page_active_() const { return static_cast<int16_t>(pages.active); }

void zaz_class_::page_active_(int16_t page_nr_) {
  int32_t n = page_nr_;
  // Clamped low first, then high, so an empty table gives 0, the value for no active page.
  if (n < 1) n = 1;
  if (n > pages_count_()) n = pages_count_();
  pages.active = n;
}

// Returns the page that was active before, not the new one, and gives the same answer when nothing
// was added. A caller learns the new number from page_active_, or sees from pages_count_ whether
// the table grew.
int16_t zaz_class_::page_add_(const std::string& title_, float width_, float height_) {
  const int16_t previous = static_cast<int16_t>(pages.active);
  // The table is full: refuse rather than overwrite the last page and its objects.
  if (pages_count_() >= pages_max_) return previous;
  // Each missing size is filled in by itself: width 0 with height 297 takes only the printer's
  // width. If no printer answers, the values stay as given.
  if (width_ <= 0 || height_ <= 0) {
    float pw = 0, ph = 0;
    if (calls.printer_page_mm && calls.printer_page_mm(pw, ph)) {
      if (width_ <= 0) width_ = pw;
      if (height_ <= 0) height_ = ph;
    }
  }
  try {
    if (pages.pages.empty()) pages.pages.resize(1);  // slot 0
    pages.pages.emplace_back();
  } catch (const std::bad_alloc&) {
    return previous;
  }
  // Read after the append, so it is the new page's own number, which also indexes its view.
  const int32_t n = pages_count_();
  page_rec_& p = pages.pages[n];
  p.title = title_;
  p.width = width_;
  p.height = height_;
  p.cx = p.cy = 1;
  p.show_border = true_;
  p.show_coords = false_;
  view_rec_& v = views.views[n];
  // Puts the middle of the sheet at the window centre: 210 x 297 gives 105 and 148.5. The view's
  // other settings, such as zoom, are left as they were.
  v.posx = f32_(width_ / 2.0);
  v.posy = f32_(height_ / 2.0);
  pages.active = n;
  return previous;
}

// The last remaining page cannot be deleted. The result is 0 whether or not a page was removed, so
// only the page count tells.
int16_t zaz_class_::page_delete_(int16_t page_id_) {
  const int32_t count = pages_count_();
  if (count < 2 || page_id_ < 1 || page_id_ > count) return 0;
  pages.pages.erase(pages.pages.begin() + page_id_);
  for (int32_t r = 1; r <= store.counts[0]; ++r) {
    object_rec_& o = store.live.objects[r];
    if (o.page == page_id_) {
      o.deleted = true_;
      // That number now belongs to the page that moved down, so code matching records by page must
      // also test the deleted flag.
      o.selected = false_;  // keeps its old page number
    } else if (o.page > page_id_) {
      // Deleting page 2 of 4 moves records from page 3 to 2 and from 4 to 3. Members of block
      // definitions have page 0 and match neither test.
      --o.page;
    }
  }
  // The active number changes only when it lies past the end, as when page 4 of 4 is deleted while
  // active.
  if (pages.active > pages_count_()) pages.active = pages_count_();
  return 0;
}

// Properties: a missing page reads its default and ignores writes; a write that changes a page
// marks the drawing changed (no undo step).
std::string zaz_class_::page_title_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->title : std::string();
}
void zaz_class_::page_title_(int16_t pid_, const std::string& pname_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->title, pname_);
}

int32_t zaz_class_::page_unit_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  // 0 is also the code a new page starts with, so it does not prove that the page is missing.
  return p ? p->unit : 0;
}
void zaz_class_::page_unit_(int16_t pid_, int32_t unit_id_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->unit, unit_id_);
}

int32_t zaz_class_::page_scale_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->scale : 0;
}
void zaz_class_::page_scale_(int16_t pid_, int32_t scale_id_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->scale, scale_id_);
}

int32_t zaz_class_::page_cx_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  // The limits apply on reading only: a stored 0 reads as 1 and 2000 as 999, while the record
  // keeps the raw number. Code that uses the field directly must expect such values.
  return p ? std::clamp(p->cx, 1, 999) : 1;
}
void zaz_class_::page_cx_(int16_t pid_, int32_t count_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->cx, count_);
}

int32_t zaz_class_::page_cy_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? std::clamp(p->cy, 1, 999) : 1;
}
void zaz_class_::page_cy_(int16_t pid_, int32_t count_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->cy, count_);
}

float zaz_class_::page_width_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->width : 0.0f;
}
void zaz_class_::page_width_(int16_t pid_, float width_) {
  page_rec_* p = page_ptr_(pid_);
  // Zero and negative sizes are dropped without notice, leaving the old width; page_height_ does
  // the same.
  if (p && width_ > 0) set_saved_(p->width, width_);
}

float zaz_class_::page_height_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->height : 0.0f;
}
void zaz_class_::page_height_(int16_t pid_, float height_) {
  page_rec_* p = page_ptr_(pid_);
  if (p && height_ > 0) set_saved_(p->height, height_);
}

float zaz_class_::page_posx_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->posx : 0.0f;
}
void zaz_class_::page_posx_(int16_t pid_, float posx_) {
  // Unlike the sizes, the origin may be zero or negative, so nothing is filtered.
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->posx, posx_);
}

float zaz_class_::page_posy_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->posy : 0.0f;
}
void zaz_class_::page_posy_(int16_t pid_, float posy_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->posy, posy_);
}

flag16_ zaz_class_::page_show_border_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  // A missing page reads as hidden, although page_add_ turns the border on for new pages.
  return p ? p->show_border : false_;
}
void zaz_class_::page_show_border_(int16_t pid_, flag16_ visible_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->show_border, visible_);
}

flag16_ zaz_class_::page_show_coords_(int16_t pid_) const {
  const page_rec_* p = page_ptr_(pid_);
  return p ? p->show_coords : false_;
}
void zaz_class_::page_show_coords_(int16_t pid_, flag16_ visible_) {
  if (page_rec_* p = page_ptr_(pid_)) set_saved_(p->show_coords, visible_);
}
