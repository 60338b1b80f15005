// Reads a window's icon back from the X server: what a taskbar sees, not what Qt was told.
#include "platform/window/window_icon.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "platform/core/file_io.h"
#include "platform/services/cached_qimage.h"

#include "platform/window/window.h"
#include "platform/window/window_widget.h"
#include "platform/window/x11.h"

std::vector<icon_size_rec_> window_icon_sizes_(const window_& w) {
  std::vector<icon_size_rec_> sizes;
  xcb_connection_t* c = x_connection_();
  QWidget* widget = w.widget_();
  if (!c || !widget || !widget->isWindow() || !widget->testAttribute(Qt::WA_WState_Created)) return sizes;
  const auto win = static_cast<xcb_window_t>(widget->winId());
  const xcb_atom_t icon_atom = x_atom_("_NET_WM_ICON");
  if (icon_atom == XCB_ATOM_NONE) return sizes;
  // At most 4 M values: more than every size up to 1024 x 1024.
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, win, icon_atom, XCB_ATOM_CARDINAL, 0, 1u << 22), nullptr);
  if (!reply) return sizes;
  if (reply->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    const uint64_t n = uint64_t(xcb_get_property_value_length(reply)) / 4;
    // Each picture: width, height, then width x height pixels.
    for (uint64_t at = 0; at + 2 <= n;) {
      const uint64_t pw = v[at], ph = v[at + 1];
      if (pw == 0 || ph == 0 || pw * ph > n - at - 2) break;
      sizes.push_back({int32_t(pw), int32_t(ph)});
      at += 2 + pw * ph;
    }
  }
  std::free(reply);
  return sizes;
}

void give_program_icon_() {
  static bool given = false;
  if (given || !qApp) return;
  given = true;
  QIcon icon;
  const QDir folder(QString::fromStdString(program_folder_()) + QStringLiteral("icons/program/"));
  for (const QString& name : folder.entryList({QStringLiteral("arvex-*.png")}, QDir::Files)) {
    bool ok = false;
    const int size = name.mid(6, name.size() - 10).toInt(&ok);  // between "arvex-" and ".png"
    if (!ok || size <= 0) continue;
    // Its decoded sizes are kept in the picture cache: a later start decodes no PNG file.
    const QString path = folder.filePath(name);
    const QImage image = cached_qimage_(path.toStdString(), "program icon", [&] { return QImage(path); });
    if (image.width() == size && image.height() == size) icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}
