// The one Qt application object, and clip regions as Qt regions.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QRegion>
#include <cstdlib>

#include "platform/core/file_io.h"
#include "platform/gdi/qt_bridge.h"
#include "platform/gdi/region.h"

namespace {
// The program's icon, drawn at build time at every size desktops ask for (icons/program/ beside
// the program, arvex-<size>.png). Given to the application, it is the icon of every top-level
// window: the main window, dialogs, message boxes and the platform's own dialogs, in taskbars
// and Alt+Tab.
QIcon program_icon() {
  QIcon icon;
  const QDir folder(QString::fromStdString(program_folder_()) + QStringLiteral("icons/program/"));
  for (const QString& name : folder.entryList({QStringLiteral("arvex-*.png")}, QDir::Files)) {
    bool ok = false;
    const int size = name.mid(6, name.size() - 10).toInt(&ok);  // between "arvex-" and ".png"
    if (ok && size > 0) icon.addFile(folder.filePath(name), QSize(size, size));
  }
  return icon;
}
}  // namespace

QApplication* new_qt_application_() {
  // Without a display, run on the offscreen platform rather than fail to start.
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if ((!qpa || !*qpa) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "arvex";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  if (const QIcon icon = program_icon(); !icon.isNull()) QApplication::setWindowIcon(icon);
  return app;
}

void ensure_qt_app_() {
  if (QCoreApplication::instance()) return;
  static QApplication* app = new_qt_application_();
  // Qt's font caches must outlive the application object at exit: start them first, so the
  // closer below, made after them, is destroyed before them.
  (void)QFontMetrics(QFont()).height();
  static const struct closer_ {
    ~closer_() { delete app; }
  } close_at_exit;
  (void)close_at_exit;
}

QRegion qregion_of_(const region_& r) {
  if (r.is_rect_()) {
    const pixel_rect_ b = r.bounds_();
    return QRegion(b.left, b.top, int(b.width_()), int(b.height_()));
  }
  std::vector<QRect> rects;
  rects.reserve(r.spans_().size());
  for (const pixel_span_& s : r.spans_()) rects.emplace_back(s.x0, s.y, s.x1 - s.x0, 1);
  QRegion q;
  q.setRects(rects.data(), int(rects.size()));
  return q;
}
