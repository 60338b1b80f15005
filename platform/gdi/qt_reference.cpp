// QPainter drawing of the same aliased work, the yardstick of the benchmarks.
#include "platform/gdi/qt_reference.h"

#include <QPainter>
#include <QPolygon>

#include "platform/gdi/qt_bridge.h"

namespace {
// Draws line pairs and equal-sized polygons with QPainter straight into a surface's memory,
// through the QImage that wraps it, so nothing is copied back. Colours are unpacked with red in
// the lowest byte. Each call makes sure of the Qt application before painting.
QColor qcolour_(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
}  // namespace

void qt_reference_lines_(surface_& target, const pixel_point_* points, size_t pairs, uint32_t colour) {
  if (target.empty_() || !points) return;
  ensure_qt_app_();
  QImage image = qimage_of_(target);
  // Declared after the image so that it is destroyed, and painting ended, first.
  QPainter p(&image);
  p.setPen(QPen(qcolour_(colour), 1));
  for (size_t i = 0; i < pairs; ++i)
    p.drawLine(points[2 * i].x, points[2 * i].y, points[2 * i + 1].x, points[2 * i + 1].y);
}

void qt_reference_polygons_(surface_& target, const pixel_point_* points, size_t polygons, size_t corners,
                            uint32_t colour) {
  if (target.empty_() || !points) return;
  ensure_qt_app_();
  QImage image = qimage_of_(target);
  QPainter p(&image);
  p.setPen(QPen(qcolour_(colour), 1));
  p.setBrush(qcolour_(colour));
  // One polygon of fixed size is refilled for each figure, which saves an allocation per figure.
  QPolygon poly(static_cast<int>(corners));
  for (size_t i = 0; i < polygons; ++i) {
    for (size_t k = 0; k < corners; ++k) poly.setPoint(int(k), points[i * corners + k].x, points[i * corners + k].y);
    p.drawPolygon(poly, Qt::OddEvenFill);
  }
}
