// The screen, system colours and the user's locale settings.
#include "platform/services/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <cstdlib>

#include "platform/gdi/qt_bridge.h"
#include "platform/window/window.h"
#include "platform/window/window_widget.h"
#include "platform/window/x11.h"

namespace {

// Answers questions about the primary screen and the desktop through Qt, and copies pixels from
// the screen or from an X window into a surface. The screen getters go through one helper that
// yields null while no QGuiApplication exists, so they then fall back to zero, a default rectangle
// or 96 DPI. Both captures check their rectangle first, then pass a 32-bit image to
// surface_from_qimage_ and mark the surface opaque. No result is cached here, so a changed screen
// or palette shows at the next call.
QScreen* screen() { return qGuiApp ? QGuiApplication::primaryScreen() : nullptr; }

// An inch has 1440 twips, so 96 DPI gives 15 and 144 DPI gives 10. The negated test also catches
// NaN, and the result never falls below 1: 3000 DPI would otherwise round to 0.
int32_t twips_for_dpi(double dpi) {
  if (!(dpi > 0)) return 15;
  const long t = std::lround(1440.0 / dpi);
  return t > 0 ? static_cast<int32_t>(t) : 1;
}

// Red goes in the low byte, the reverse of Qt's own QRgb: red 255, green 128, blue 0 gives
// 0x000080FF. Alpha is dropped.
uint32_t colour_value(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

}  // namespace

int32_t screen_width_px_() { return screen() ? screen()->geometry().width() : 0; }
int32_t screen_height_px_() { return screen() ? screen()->geometry().height() : 0; }

pixel_rect_ work_area_() {
  if (!screen()) return {};
  const QRect r = screen()->availableGeometry();
  // Right and bottom lie one past the last pixel. QRect::right() would be one less, as it returns
  // left + width - 1.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int32_t screen_bits_per_pixel_() { return screen() ? screen()->depth() : 0; }
int32_t twips_per_pixel_x_() { return twips_for_dpi(screen() ? screen()->logicalDotsPerInchX() : 96.0); }
int32_t twips_per_pixel_y_() { return twips_for_dpi(screen() ? screen()->logicalDotsPerInchY() : 96.0); }

int32_t menu_bar_height_px_() {
  const double dpi = screen() ? screen()->logicalDotsPerInchY() : 96.0;
  return static_cast<int32_t>(std::lround(20.0 * (dpi > 0 ? dpi : 96.0) / 96.0));
}

int32_t double_click_ms_() { return qApp ? QApplication::doubleClickInterval() : 500; }

bool capture_screen_(const pixel_rect_& r, surface_& out) {
  // The side limit is tested before the sizes are narrowed to int below.
  if (!screen() || r.empty_() || r.width_() > surface_::max_side_ || r.height_() > surface_::max_side_) return false;
  const QImage img =
      screen()->grabWindow(0, r.left, r.top, static_cast<int>(r.width_()), static_cast<int>(r.height_())).toImage();
  if (img.isNull() || !surface_from_qimage_(img.convertToFormat(QImage::Format_RGB32), out)) return false;
  out.set_kind_(surface_kind_::opaque_);
  return true;
}

bool capture_window_pixels_(const window_& w, const pixel_rect_& r, surface_& out) {
  xcb_connection_t* c = x_connection_();
  const QWidget* top = w.widget_() ? w.widget_()->window() : nullptr;
  // internalWinId() gives 0 for a widget that has no native window yet, where winId() would create
  // one.
  const auto id = top ? static_cast<xcb_window_t>(top->internalWinId()) : xcb_window_t(0);
  if (!c || !id || r.empty_() || r.width_() > surface_::max_side_ || r.height_() > surface_::max_side_) return false;
  const QPoint o = top->mapToGlobal(QPoint(0, 0));
  const pixel_rect_ wr{o.x(), o.y(), o.x() + top->width(), o.y() + top->height()};
  const auto width = static_cast<uint16_t>(r.width_()), height = static_cast<uint16_t>(r.height_());
  // A rectangle reaching outside the window is refused (BadMatch); the error is taken here rather
  // than reported as the application's.
  xcb_generic_error_t* error = nullptr;
  // X wants coordinates relative to the window: with its left edge at 100, a screen x of 130
  // becomes 30. The reply and the error are both malloc'd by xcb and belong to this function.
  xcb_get_image_reply_t* im =
      xcb_get_image_reply(c,
                          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, static_cast<int16_t>(r.left - wr.left),
                                        static_cast<int16_t>(r.top - wr.top), width, height, ~0u),
                          &error);
  std::free(error);
  if (!im) return false;
  // Depth 24 and 32 both come four bytes a pixel, blue first.
  const bool four_bytes =
      (im->depth == 24 || im->depth == 32) && xcb_get_image_data_length(im) == static_cast<int>(width) * height * 4;
  // The image borrows the reply's bytes with a stride of width * 4, hence the length check above;
  // other layouts leave it null and the capture fails.
  const QImage view =
      four_bytes ? QImage(xcb_get_image_data(im), width, height, width * 4, QImage::Format_RGB32) : QImage();
  const bool ok = !view.isNull() && surface_from_qimage_(view, out);
  // Freed only now, because the view pointed into the reply until the surface was filled.
  std::free(im);
  if (ok) out.set_kind_(surface_kind_::opaque_);
  return ok;
}

uint32_t system_colour_(int64_t index) {
  // A colour code keeps just its low byte: 0x8000000F becomes 15. A code sign-extended from a
  // negative 32-bit value has bit 31 set too and gives the same index.
  if (index & 0x80000000LL) index &= 0xFF;
  if (index < 0 || index > 30 || !qApp) return 0;
  const QPalette pal = QApplication::palette();
  using R = QPalette::ColorRole;
  // Roles come from the active colour group unless a case names another, as the inactive captions
  // and grey text do.
  auto c = [&](R role, QPalette::ColorGroup g = QPalette::Active) { return colour_value(pal.color(g, role)); };
  // clang-format off
  switch (index) {
    case 0: return c(R::Mid);                               // scroll bar
    case 1: return c(R::Dark);                              // desktop
    case 2: case 27: return c(R::Highlight);                // active caption
    case 3: case 28: return c(R::Window, QPalette::Inactive);  // inactive caption
    case 4: case 30: return c(R::Window);                   // menu, menu bar
    case 5: return c(R::Base);                              // window
    case 6: return c(R::Shadow);                            // window frame
    case 7: return c(R::WindowText);                        // menu text
    case 8: return c(R::Text);                              // window text
    case 9: return c(R::HighlightedText);                   // caption text
    case 10: case 11: return c(R::Window);                  // borders
    case 12: return c(R::Dark);                             // application work space
    case 13: case 29: return c(R::Highlight);
    case 14: return c(R::HighlightedText);
    case 15: return c(R::Button);                           // button face
    case 16: return c(R::Dark);                             // button shadow
    case 17: return c(R::Text, QPalette::Disabled);         // grey text
    case 18: return c(R::ButtonText);
    case 19: return c(R::WindowText, QPalette::Inactive);   // inactive caption text
    case 20: return c(R::Light);                            // button highlight
    case 21: return c(R::Shadow);                           // dark 3-D shadow
    case 22: return c(R::Midlight);                         // 3-D light
    case 23: return c(R::ToolTipText);
    case 24: return c(R::ToolTipBase);
    case 26: return c(R::Link);                             // hot-track
    default: return 0;                                      // 25 is unused
  }
  // clang-format on
}

std::string decimal_separator_() { return QLocale::system().decimalPoint().toStdString(); }

void system_beep_() {
  if (qApp) QApplication::beep();
}
