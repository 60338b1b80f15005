// Text through Qt fonts: the interface face, the replaceable measurer and text drawing on a device context.
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/text_watch.h"

namespace {

// The Windows-compatibility fonts live where fontconfig does not look. Registering one reads
// and indexes its whole file, so the first text registers the regular face only, and the bold
// one waits for the first heavier interface font (or the font box): a start draws no bold.
const char* const compat_regular_file_ = "/usr/share/wine/fonts/tahoma.ttf";
const char* const compat_bold_file_ = "/usr/share/wine/fonts/tahomabd.ttf";
std::atomic<bool> compat_bold_waits_{false};

// Registers a file and tells whether it brought the family.
bool register_compat_file_(const char* file) {
  if (!QFile::exists(file)) return false;
  const int id = QFontDatabase::addApplicationFont(file);
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains("Tahoma", Qt::CaseInsensitive);
}

std::string resolve_interface_family_() {
  ensure_qt_app_();
  if (QFontDatabase::hasFamily("Tahoma")) return "Tahoma";
  if (register_compat_file_(compat_regular_file_)) {
    compat_bold_waits_ = true;
    return "Tahoma";
  }
  return register_compat_file_(compat_bold_file_) ? "Tahoma" : "DejaVu Sans";
}

bool same_face_(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

struct font_key_ {
  std::string face;
  int32_t height, weight;
  bool italic, underline, strike;
  bool operator<(const font_key_& o) const {
    return std::tie(face, height, weight, italic, underline, strike) <
           std::tie(o.face, o.height, o.weight, o.italic, o.underline, o.strike);
  }
};

// Qt font for a description; the cell height is matched by scaling the em size once. Given by
// value (Qt shares its data): the table below is cleared now and then.
QFont qfont_of_(const font_& f) {
  static std::map<font_key_, QFont> cache;
  const font_key_ key{f.face, f.height, f.weight, f.italic, f.underline, f.strike_out};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  ensure_qt_app_();
  const bool interface_face = f.face.empty() || same_face_(f.face, "Tahoma");
  const std::string family = interface_face ? interface_font_family_() : f.face;
  const int weight = f.weight <= 0 ? 400 : std::clamp(f.weight, 1, 1000);
  if (interface_face && weight != 400) register_interface_font_faces_();
  QFont q(QString::fromStdString(family));
  q.setWeight(QFont::Weight(weight));
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strike_out);
  const int32_t cell = f.height == 0 ? 16 : f.height;
  if (cell < 0) {
    q.setPixelSize(std::clamp(-int64_t(cell), int64_t(1), int64_t(4096)));
  } else {
    const int want = int(std::clamp<int64_t>(cell, 1, 4096));
    q.setPixelSize(want);
    const int got = QFontMetrics(q).height();
    if (got > 0 && got != want) q.setPixelSize(std::max(1, int((int64_t(want) * want + got / 2) / got)));
  }
  if (cache.size() > 256) cache.clear();  // a bound for programs that make many sizes
  return cache.emplace(key, q).first->second;
}

// A font's description as bytes, the start of the measurer's table keys.
void font_key_bytes_(const font_& font, std::string& key) {
  key.assign(font.face);
  key += '\0';
  for (int32_t v : {font.height, font.weight, int32_t(font.italic), int32_t(font.underline), int32_t(font.strike_out)})
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The interface measures the same few fonts and few hundred labels thousands of times as it lays
// out and paints its bars; each is measured once (tables per thread, so that they take no lock).
class qt_text_measurer_ : public text_measurer_ {
 public:
  font_metrics_ metrics_(const font_& font) override {
    thread_local std::unordered_map<std::string, font_metrics_> known;
    thread_local std::string key;
    font_key_bytes_(font, key);
    if (auto it = known.find(key); it != known.end()) return it->second;
    QFontMetrics fm(qfont_of_(font));
    const font_metrics_ m{fm.height(), fm.ascent(), fm.descent()};
    if (known.size() >= 1024) known.clear();
    known.emplace(key, m);
    return m;
  }
  int32_t width_(const font_& font, std::string_view text) override {
    thread_local std::unordered_map<std::string, int32_t> widths;
    thread_local std::string key;
    font_key_bytes_(font, key);
    key.append(text);
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    const int32_t w =
        QFontMetrics(qfont_of_(font)).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    if (widths.size() >= 8192) widths.clear();  // a bound for texts that never come again
    widths.emplace(key, w);
    return w;
  }
};

std::shared_ptr<text_measurer_>& installed_() {
  static std::shared_ptr<text_measurer_> m;
  return m;
}

QColor qcolour_text_(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

QFont qfont_for_(const font_& f) { return qfont_of_(f); }

std::string interface_font_family_() {
  static const std::string family = resolve_interface_family_();
  return family;
}

void register_interface_font_faces_() {
  (void)interface_font_family_();
  static std::once_flag bold;
  if (compat_bold_waits_) std::call_once(bold, [] { register_compat_file_(compat_bold_file_); });
}

text_measurer_& text_measurer_in_use_() {
  static qt_text_measurer_ real;
  return installed_() ? *installed_() : real;
}

std::shared_ptr<text_measurer_> set_text_measurer_(std::shared_ptr<text_measurer_> measurer) {
  return std::exchange(installed_(), std::move(measurer));
}

font_metrics_ dc_::text_metrics_() const { return text_measurer_in_use_().metrics_(st_.font); }

pixel_size_ dc_::text_extent_(std::string_view text) const {
  text_measurer_& m = text_measurer_in_use_();
  return {m.width_(st_.font, text), m.metrics_(st_.font).height};
}

// Draws one line with its cell's top-left at logical (x, y), turned by the escapement.
namespace {
std::function<void(const text_drawn_&)>& text_drawn_observer() {
  static auto* observer = new std::function<void(const text_drawn_&)>();
  return *observer;
}
}  // namespace

void set_text_drawn_observer_(std::function<void(const text_drawn_&)> observer) {
  text_drawn_observer() = std::move(observer);
}

namespace {
// The box of the pixels a line paints with its cell's top-left at (0, 0), clipped by nothing:
// the line drawn alone on a clear image with room around it.
pixel_rect_ ink_box(const QFont& font, const std::string& text, int32_t width, const font_metrics_& m) {
  const int32_t pad = std::max(m.height, 4);
  QImage scratch(std::max(width, 1) + 2 * pad, m.height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  {
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(pad, pad + m.ascent), QString::fromStdString(text));
  }
  int32_t l = scratch.width(), t = scratch.height(), r = -1, b = -1;
  for (int32_t y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int32_t x = 0; x < scratch.width(); ++x)
      if (qAlpha(row[x]) != 0) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  }
  if (r < 0) return {};
  return {l - pad, t - pad, r + 1 - pad, b + 1 - pad};
}
}  // namespace

void dc_::draw_text_line_(const text_line_& line, int32_t x, int32_t y, const font_metrics_& m) {
  refresh_clip_();
  if (target_px_->empty_() || st_.clip.empty_()) return;
  if (const auto& watch = text_drawn_observer(); watch && st_.font.escapement == 0) {
    const int32_t left = x + st_.origin.x, top = y + st_.origin.y;
    pixel_rect_ ink = ink_box(qfont_of_(st_.font), line.text, line.width, m);
    if (!ink.empty_()) ink = {ink.left + left, ink.top + top, ink.right + left, ink.bottom + top};
    watch({target_px_, line.text, {left, top, left + line.width, top + m.height}, ink, st_.clip.bounds_()});
  }
  QImage image = qimage_of_(*target_px_);
  QPainter p(&image);
  p.setClipRegion(qregion_of_(st_.clip));
  p.translate(double(int64_t(x) + st_.origin.x), double(int64_t(y) + st_.origin.y));
  if (st_.font.escapement != 0) p.rotate(-st_.font.escapement / 10.0);
  if (st_.bk_mode == bk_mode_::opaque_) p.fillRect(0, 0, line.width, m.height, qcolour_text_(st_.bk_colour));
  p.setFont(qfont_of_(st_.font));
  p.setPen(qcolour_text_(st_.text_colour));
  p.drawText(QPointF(0, m.ascent), QString::fromStdString(line.text));
  if (line.underline_from >= 0 && line.underline_to > line.underline_from)
    p.fillRect(line.underline_from - line.x, m.ascent + 1, line.underline_to - line.underline_from, 1,
               qcolour_text_(st_.text_colour));
}

void dc_::text_out_(int32_t x, int32_t y, std::string_view text) {
  if (text.empty()) return;
  text_line_ line;
  line.text = std::string(text);
  line.width = text_measurer_in_use_().width_(st_.font, text);
  line.x = x;
  line.y = y;
  draw_text_line_(line, x, y, text_metrics_());
}

int32_t dc_::draw_text_(std::string_view text, pixel_rect_& r, uint32_t format) {
  const text_layout_ layout = layout_text_(st_.font, text, r, format);
  if (format & text_calc_rect_) {
    r.right = layout.bounds.right;
    r.bottom = layout.bounds.bottom;
    if (format & (text_center_ | text_right_)) r.left = layout.bounds.left;
    return layout.height;
  }
  const font_metrics_ m = text_metrics_();
  const int32_t saved = save_();
  if (!(format & text_no_clip_)) intersect_clip_rect_(r);
  for (const text_line_& line : layout.lines)
    if (!line.text.empty()) draw_text_line_(line, line.x, line.y, m);
  restore_(saved);
  return layout.height;
}
