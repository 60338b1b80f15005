// The baseline of bench/startup.sh: a bare Qt program that shows one window, paints it with one
// line of text in the interface's font (the Windows-compatibility Tahoma where it is installed,
// registered as the program registers it, else DejaVu Sans, 13 pixels) and ends after its first
// paint, the way the program ends when ARVEX_EXIT_AFTER_FIRST_PAINT is set.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMetaObject>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QFont interface_font() {
  const char* file = "/usr/share/wine/fonts/tahoma.ttf";
  const bool tahoma = QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0;
  QFont f(tahoma ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans"));
  f.setPixelSize(13);
  return f;
}

class painted_window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    static const QFont font = interface_font();
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("baseline"));
    if (!exit_posted) {
      exit_posted = true;
      QMetaObject::invokeMethod(
          qApp,
          [] {
            std::fflush(nullptr);
            std::_Exit(0);
          },
          Qt::QueuedConnection);
    }
  }
  bool exit_posted = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  painted_window w;
  const int width = argc > 2 ? std::atoi(argv[1]) : 1024, height = argc > 2 ? std::atoi(argv[2]) : 768;
  w.resize(width, height);
  w.show();
  return app.exec();
}
