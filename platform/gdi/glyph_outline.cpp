// Native outlines of system-font glyphs, for conversion into stroke fonts.
#include "platform/gdi/glyph_outline.h"

#include <QPainterPath>
#include <QRawFont>
#include <cmath>

#include "platform/gdi/qt_bridge.h"

// Defined with the text rendering: the Qt font for a description.
QFont qfont_for_(const font_& f);

// Turns one character into contours of lines and quadratic curves, together with its scaled box
// metrics. The font is resolved through Qt and the code mapped to a single glyph index; the
// metrics come from the glyph's advance and path bounds, then the path elements are walked in
// order, each move opening a contour and later elements adding curves to the last one. Both
// outputs are reset first, so a return of -1 leaves them empty.
int32_t glyph_outline_(const font_& font, char32_t code, double scale, glyph_box_metrics_& metrics,
                       std::vector<outline_contour_>& contours) {
  contours.clear();
  metrics = {};
  // Written as a negation so that a NaN scale is refused too.
  if (!(scale > 0.0) || !std::isfinite(scale)) return -1;
  ensure_qt_app_();
  const QRawFont raw = QRawFont::fromFont(qfont_for_(font));
  if (!raw.isValid()) return -1;
  const QString text = QString::fromUcs4(&code, 1);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  // Index 0 is the font's missing-glyph entry, so it counts only when code 0 itself was asked for.
  if (glyphs.size() != 1 || (glyphs[0] == 0 && code != 0)) return -1;
  const QPainterPath path = raw.pathForGlyph(glyphs[0]);
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  metrics.advance_x = advances.isEmpty() ? 0 : int32_t(std::lround(advances[0].x() * scale));
  // Qt's y grows downwards, hence the minus here and in origin_y and pt.
  metrics.advance_y = advances.isEmpty() ? 0 : int32_t(std::lround(-advances[0].y() * scale));
  // A blank glyph leaves with its advance set and its box still zero.
  if (path.isEmpty()) return 0;
  const QRectF box = path.boundingRect();
  metrics.box_width = int32_t(std::ceil(box.width() * scale));
  metrics.box_height = int32_t(std::ceil(box.height() * scale));
  metrics.origin_x = int32_t(std::floor(box.left() * scale));
  // Rounded outwards: a top of -7.23 at scale 10 gives 72.3 and so 73.
  metrics.origin_y = int32_t(std::ceil(-box.top() * scale));
  auto pt = [scale](const QPointF& p) { return outline_point_{p.x() * scale, -p.y() * scale}; };
  // Successive line elements share one curve, while each quadratic gets its own. The reference
  // points into the vector and holds only until the next curve is added.
  auto curve = [&contours](outline_curve_kind_ kind) -> outline_curve_& {
    auto& curves = contours.back().curves;
    if (curves.empty() || kind == outline_curve_kind_::quadratic_ || curves.back().kind != kind)
      curves.push_back({kind, {}});
    return curves.back();
  };
  // Kept in Qt's unscaled coordinates, as the control point below is worked out before pt is
  // applied.
  QPointF last;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.type == QPainterPath::MoveToElement) {
      contours.push_back({pt(e), {}});
      last = e;
    } else if (contours.empty()) {
      continue;
    } else if (e.type == QPainterPath::LineToElement) {
      curve(outline_curve_kind_::line_).points.push_back(pt(e));
      last = e;
    } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
      // Qt hands quadratic segments over as cubics; the quadratic control point is recovered
      // exactly from either cubic one (and averaged, which also serves true cubics).
      const QPointF c1 = e, c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      // In one coordinate, last 0, c1 2, c2 5 and end 9 give 6/2 = 3 and (15 - 9)/2 = 3, so q is
      // 3.
      const QPointF q = ((c1 * 3.0 - last) / 2.0 + (c2 * 3.0 - end) / 2.0) / 2.0;
      outline_curve_& p = curve(outline_curve_kind_::quadratic_);
      p.points.push_back(pt(q));
      p.points.push_back(pt(end));
      last = end;
      // A cubic takes three elements; the loop's own increment passes the third.
      i += 2;
    }
  }
  return int32_t(contours.size());
}
