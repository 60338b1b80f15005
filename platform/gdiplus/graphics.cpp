// Antialiased paths and drawing over a surface or a platform painter.
#include "platform/gdiplus/graphics.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <vector>

#include "platform/gdi/qt_bridge.h"

// State shared by both kinds of target. With a surface, own holds the painter and painter points
// to it; with a caller's painter, own stays null, and that is how the methods tell the two apart.
// A null painter turns drawing calls into no-ops. The image is declared before own so that the
// painter is destroyed first, while the pixels it draws on still exist.
struct graphics_::impl_ {
  QImage image;                   // view over the target surface (no copy)
  std::unique_ptr<QPainter> own;  // painter on that view
  QPainter* painter = nullptr;
  QTransform base;  // the painter's transform when we took it
  QTransform world;
  double page = 1.0;  // device pixels per world unit
  bool grey = false;  // colours and images in shades of grey
  void apply_() {
    // Qt applies the left factor first: world, then page scale, then the transform the painter
    // came with. With an identity world and base and a page of 3.78, x = 10 lands at 37.8.
    if (painter) painter->setTransform(world * QTransform::fromScale(page, page) * base);
  }
};

// With no figure open, the point is stored as a start_ whatever kind was asked for, and stored
// again as a segment if k is not start_. With a figure open, a start_ adds nothing.
void gp_path_::to_(gp_point_ p, kind_ k) {
  if (!open_) {
    elements_list_.push_back({kind_::start_, p});
    open_ = true;
    if (k == kind_::start_) return;
  }
  if (k != kind_::start_) elements_list_.push_back({k, p});
}

void gp_path_::close_figure_() {
  // Stores the element count, one past the figure's last element: a triangle added first stores 3.
  // Without an open figure nothing is recorded, so one figure cannot be closed twice.
  if (open_ && !elements_list_.empty()) closed_list_.push_back(elements_list_.size());
  open_ = false;
}

// An open figure is continued by a line from its last point to a, so separate lines need
// start_figure_ between them.
void gp_path_::add_line_(gp_point_ a, gp_point_ b) {
  if (!open_)
    to_(a, kind_::start_);
  else
    to_(a, kind_::line_);
  to_(b, kind_::line_);
}

void gp_path_::add_lines_(const gp_point_* points, size_t count) {
  if (!points || count == 0) return;
  to_(points[0], open_ ? kind_::line_ : kind_::start_);
  for (size_t i = 1; i < count; ++i) to_(points[i], kind_::line_);
}

void gp_path_::add_beziers_(const gp_point_* points, size_t count) {
  // A wrong count rejects the whole call and leaves the path as it was; 4, 7 and 10 points are
  // accepted.
  if (!points || count < 4 || (count - 1) % 3 != 0) return;
  to_(points[0], open_ ? kind_::line_ : kind_::start_);
  for (size_t i = 1; i < count; ++i) to_(points[i], kind_::cubic_);
}

void gp_path_::add_polygon_(const gp_point_* points, size_t count) {
  if (!points || count < 2) return;
  // Ends any open figure first, or its last point would be joined to the polygon.
  start_figure_();
  add_lines_(points, count);
  close_figure_();
}

namespace {

// In grey, each colour by the weights a monochrome printer uses (qGray), its alpha kept.
QColor qargb_(uint32_t argb, bool grey) {
  if (!grey) return QColor::fromRgba(argb);
  // Pure red gives 255 * 11 / 32 = 87 in all three channels.
  const int g = qGray(QRgb(argb));
  return QColor(g, g, g, qAlpha(QRgb(argb)));
}

QPen qpen_(const gp_pen_& p, bool grey) {
  QPen pen(qargb_(p.argb, grey));
  // Qt treats width 0 as a cosmetic pen, one pixel wide under any transform.
  pen.setWidthF(p.width > 0.0f ? double(p.width) : 0.0);
  // Qt's default square cap would lengthen lines by half the width at each end and close the
  // one-width gaps of the dash patterns.
  pen.setCapStyle(Qt::FlatCap);
  // clang-format off
  switch (p.join) {
    case gp_join_::bevel_: pen.setJoinStyle(Qt::BevelJoin); break;
    case gp_join_::round_: pen.setJoinStyle(Qt::RoundJoin); break;
    // Qt's default limit of 2 would cut off sharp corners much sooner.
    default: pen.setJoinStyle(Qt::MiterJoin); pen.setMiterLimit(10.0); break;
  }
  // clang-format on
  switch (p.dash) {
    // Qt counts these in pen widths: a pen 2 wide draws 6 on and 2 off.
    case gp_dash_::dash_: pen.setDashPattern({3, 1}); break;
    case gp_dash_::dot_: pen.setDashPattern({1, 1}); break;
    case gp_dash_::dash_dot_: pen.setDashPattern({3, 1, 1, 1}); break;
    case gp_dash_::dash_dot_dot_: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: break;
  }
  return pen;
}

// Serves both float and integer points. It does not check for null; the callers do that first.
template <class P>
QPolygonF qpoly_(const P* points, size_t count) {
  QPolygonF poly;
  poly.reserve(qsizetype(count));
  for (size_t i = 0; i < count; ++i) poly << QPointF(double(points[i].x), double(points[i].y));
  return poly;
}

QImage qimage_of_image_(const image_& image, bool grey) {
  // A const view: Qt reads it in place.
  const QImage view = qimage_view_of_(image.pixels_());
  // Without grey the result still refers to the image's own pixels, so it must not outlive the
  // image. The callers use it within a single draw call.
  return grey ? grey_image_(view) : view;
}

}  // namespace

graphics_::graphics_(surface_& target) : d_(std::make_unique<impl_>()) {
  // An empty surface leaves the painter null, so valid_ reports false and drawing does nothing.
  if (target.empty_()) return;
  ensure_qt_app_();
  d_->image = qimage_of_(target);
  d_->own = std::make_unique<QPainter>(&d_->image);
  d_->painter = d_->own.get();
  d_->painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The caller's painter must stay active for the life of this object, since the destructor restores
// the state saved here.
graphics_::graphics_(QPainter* painter) : d_(std::make_unique<impl_>()) {
  if (!painter || !painter->isActive()) return;
  d_->painter = painter;
  painter->save();
  // Kept so that world and page changes build on the caller's own placement instead of replacing
  // it.
  d_->base = painter->transform();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

graphics_::~graphics_() {
  // Short of memory the painter's state may not come back; a destructor throws nothing (the
  // print that ran short drops its page anyway).
  if (d_->painter && !d_->own) {
    try {
      d_->painter->restore();
    } catch (...) {
    }
  }
}

void graphics_::set_grey_(bool on) { d_->grey = on; }

bool graphics_::valid_() const { return d_->painter != nullptr; }

void graphics_::set_smoothing_(bool on) {
  if (d_->painter) d_->painter->setRenderHint(QPainter::Antialiasing, on);
}

void graphics_::set_smooth_images_(bool on) {
  if (d_->painter) d_->painter->setRenderHint(QPainter::SmoothPixmapTransform, on);
}

void graphics_::set_transform_(double m11, double m12, double m21, double m22, double dx, double dy) {
  // Replaces the world part alone; the page scale and base are multiplied in again by apply_.
  d_->world = QTransform(m11, m12, m21, m22, dx, dy);
  d_->apply_();
}

void graphics_::reset_transform_() {
  d_->world = QTransform();
  d_->apply_();
}

void graphics_::translate_world_(double dx, double dy) {
  // On the left, so it acts before what is already there: after a scale by 2, translating by 10
  // takes x = 1 to (1 + 10) * 2 = 22.
  d_->world = QTransform::fromTranslate(dx, dy) * d_->world;
  d_->apply_();
}

void graphics_::scale_world_(double sx, double sy) {
  // After a translation by 10, scaling by 2 takes x = 1 to 1 * 2 + 10 = 12.
  d_->world = QTransform::fromScale(sx, sy) * d_->world;
  d_->apply_();
}

void graphics_::set_page_unit_(gp_unit_ unit) {
  if (!d_->painter) return;
  double dpi = 96.0;
  // A caller's painter reports its device's resolution: at 300 dots per inch a millimetre becomes
  // 300 / 25.4, about 11.8 units. Surfaces keep 96.
  if (!d_->own && d_->painter->device()) dpi = d_->painter->device()->logicalDpiX();
  d_->page = unit == gp_unit_::millimetre_ ? dpi / 25.4 : 1.0;
  d_->apply_();
}

namespace {

// Replays the stored elements into a Qt path. The close counts were recorded in rising order, so
// one index walks them alongside the elements.
QPainterPath qpath_(const gp_path_& path, fill_mode_ mode) {
  QPainterPath q;
  q.setFillRule(mode == fill_mode_::winding_ ? Qt::WindingFill : Qt::OddEvenFill);
  const auto& el = path.elements_();
  const auto& closes = path.closed_ends_();
  size_t next_close = 0;
  for (size_t i = 0; i < el.size(); ++i) {
    const QPointF p(el[i].point.x, el[i].point.y);
    if (el[i].kind == gp_path_::kind_::start_)
      q.moveTo(p);
    else if (el[i].kind == gp_path_::kind_::line_)
      q.lineTo(p);
    else if (i + 2 < el.size() && el[i + 1].kind == gp_path_::kind_::cubic_ &&
             el[i + 2].kind == gp_path_::kind_::cubic_) {
      q.cubicTo(p, QPointF(el[i + 1].point.x, el[i + 1].point.y), QPointF(el[i + 2].point.x, el[i + 2].point.y));
      // Skips the two points just used, which also brings i to the segment's last element. A start
      // and one cubic closed at count 4 then match i + 1 = 4 below.
      i += 2;
    }
    while (next_close < closes.size() && closes[next_close] == i + 1) {
      // The next element, if any, is a start_, because closing ended the figure, so it moves to
      // its own point.
      q.closeSubpath();
      ++next_close;
    }
  }
  return q;
}

}  // namespace

void graphics_::draw_path_(const gp_pen_& pen, const gp_path_& path) {
  if (!d_->painter || path.empty_()) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  // The fills leave their brush on the painter, and drawPath would paint the inside with it.
  d_->painter->setBrush(Qt::NoBrush);
  d_->painter->drawPath(qpath_(path, fill_mode_::alternate_));
}

void graphics_::fill_path_(uint32_t argb, const gp_path_& path, fill_mode_ mode) {
  if (!d_->painter || path.empty_()) return;
  // fillPath takes its colour directly and uses neither the current pen nor brush.
  d_->painter->fillPath(qpath_(path, mode), qargb_(argb, d_->grey));
}

void graphics_::set_clip_rect_(const pixel_rect_& r) {
  if (!d_->painter) return;
  // This turns clipping off altogether, including a clip the caller's painter brought; that one
  // returns when its state is restored.
  if (r.empty_()) {
    d_->painter->setClipping(false);
    return;
  }
  const QTransform t = d_->painter->transform();
  // The rectangle is in device pixels, so it must be set with no transform in force. Qt fixes the
  // clip at that moment, and putting the transform back does not move it.
  d_->painter->resetTransform();
  d_->painter->setClipRect(QRect(r.left, r.top, int(r.width_()), int(r.height_())));
  d_->painter->setTransform(t);
}

void graphics_::draw_line_(const gp_pen_& pen, float x1, float y1, float x2, float y2) {
  if (!d_->painter) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void graphics_::draw_lines_(const gp_pen_& pen, const gp_point_* points, size_t count) {
  if (!d_->painter || !points || count < 2) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  // Stays open: no line is drawn from the last point back to the first.
  d_->painter->drawPolyline(qpoly_(points, count));
}

void graphics_::draw_lines_(const gp_pen_& pen, const pixel_point_* points, size_t count) {
  if (!d_->painter || !points || count < 2) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->drawPolyline(qpoly_(points, count));
}

void graphics_::draw_polygon_(const gp_pen_& pen, const gp_point_* points, size_t count) {
  if (!d_->painter || !points || count < 2) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->setBrush(Qt::NoBrush);
  // Qt joins the last point to the first, so the caller need not repeat it.
  d_->painter->drawPolygon(qpoly_(points, count));
}

void graphics_::draw_polygon_(const gp_pen_& pen, const pixel_point_* points, size_t count) {
  if (!d_->painter || !points || count < 2) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->setBrush(Qt::NoBrush);
  d_->painter->drawPolygon(qpoly_(points, count));
}

void graphics_::draw_beziers_(const gp_pen_& pen, const gp_point_* points, size_t count) {
  if (!d_->painter || !points || count < 4 || (count - 1) % 3 != 0) return;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  // Each step takes two control points and an end point, and that end starts the next curve: 7
  // points make two curves meeting at points[3].
  for (size_t i = 1; i + 2 < count; i += 3)
    path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                 QPointF(points[i + 2].x, points[i + 2].y));
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->setBrush(Qt::NoBrush);
  d_->painter->drawPath(path);
}

void graphics_::draw_beziers_(const gp_pen_& pen, const pixel_point_* points, size_t count) {
  if (!points) return;
  // The count is checked by the float version called below. Whole numbers up to 16777216 convert
  // to float exactly.
  std::vector<gp_point_> f(count);
  for (size_t i = 0; i < count; ++i) f[i] = {float(points[i].x), float(points[i].y)};
  draw_beziers_(pen, f.data(), count);
}

void graphics_::draw_ellipse_(const gp_pen_& pen, float x, float y, float w, float h) {
  if (!d_->painter) return;
  d_->painter->setPen(qpen_(pen, d_->grey));
  d_->painter->setBrush(Qt::NoBrush);
  d_->painter->drawEllipse(QRectF(x, y, w, h));
}

void graphics_::fill_polygon_(uint32_t argb, const gp_point_* points, size_t count, fill_mode_ mode) {
  if (!d_->painter || !points || count < 3) return;
  // A pen left from an earlier outline would otherwise be stroked around the fill and enlarge it.
  d_->painter->setPen(Qt::NoPen);
  d_->painter->setBrush(qargb_(argb, d_->grey));
  d_->painter->drawPolygon(qpoly_(points, count), mode == fill_mode_::winding_ ? Qt::WindingFill : Qt::OddEvenFill);
}

void graphics_::fill_polygon_(uint32_t argb, const pixel_point_* points, size_t count, fill_mode_ mode) {
  if (!d_->painter || !points || count < 3) return;
  d_->painter->setPen(Qt::NoPen);
  d_->painter->setBrush(qargb_(argb, d_->grey));
  d_->painter->drawPolygon(qpoly_(points, count), mode == fill_mode_::winding_ ? Qt::WindingFill : Qt::OddEvenFill);
}

void graphics_::fill_rectangle_(uint32_t argb, float x, float y, float w, float h) {
  if (!d_->painter) return;
  // As with fillPath, the painter's pen and brush are neither used nor changed.
  d_->painter->fillRect(QRectF(x, y, w, h), qargb_(argb, d_->grey));
}

void graphics_::fill_ellipse_(uint32_t argb, float x, float y, float w, float h) {
  if (!d_->painter) return;
  d_->painter->setPen(Qt::NoPen);
  // The brush stays set afterwards, which is why the outline methods clear it.
  d_->painter->setBrush(qargb_(argb, d_->grey));
  d_->painter->drawEllipse(QRectF(x, y, w, h));
}

void graphics_::draw_image_points_(const image_& image, const gp_point_* three) {
  if (!d_->painter || !three || image.empty_()) return;
  // The empty check above keeps both divisors from being zero. For an image 100 by 50 sent to
  // (0,0), (200,0), (0,50), the map scales x by 200 / 100 = 2 and y by 50 / 50 = 1.
  const double w = image.width_(), h = image.height_();
  // The affine map taking the image's corners (0,0), (w,0), (0,h) to the three points.
  const QTransform map((double(three[1].x) - three[0].x) / w, (double(three[1].y) - three[0].y) / w,
                       (double(three[2].x) - three[0].x) / h, (double(three[2].y) - three[0].y) / h, three[0].x,
                       three[0].y);
  const QTransform saved = d_->painter->transform();
  // The map acts first, then the transform in force, so the three points are world coordinates
  // like those of other calls. It is set on the painter directly, leaving the stored world
  // untouched.
  d_->painter->setTransform(map * saved);
  d_->painter->drawImage(QPointF(0, 0), qimage_of_image_(image, d_->grey));
  d_->painter->setTransform(saved);
}

void graphics_::draw_image_rect_(const image_& image, float x, float y, float w, float h, float sx, float sy, float sw,
                                 float sh) {
  if (!d_->painter || image.empty_()) return;
  // The source rectangle is in image pixels, while the destination passes through the world and
  // page transforms.
  d_->painter->drawImage(QRectF(x, y, w, h), qimage_of_image_(image, d_->grey), QRectF(sx, sy, sw, sh));
}
