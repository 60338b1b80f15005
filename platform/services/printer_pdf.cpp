// Antialiased graphics on the printer's current page.
#include "platform/services/printer_pdf.h"

#include "platform/services/printer_painter.h"

// Wraps the current page's painter in a graphics object, grey when the printer asks for it; null
// without a usable painter.
std::unique_ptr<graphics_> printer_page_graphics_(printer_& p) {
  QPainter* painter = printer_painter_(p);
  if (!painter) return nullptr;
  auto g = std::make_unique<graphics_>(painter);
  if (!g->valid_()) return nullptr;
  g->set_grey_(printer_paints_grey_(p));
  return g;
}
