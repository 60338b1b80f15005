// The baseline of bench/startup.sh: a bare Qt program that shows one window, paints it and ends
// after its first paint, the way the program ends when ARVEX_EXIT_AFTER_FIRST_PAINT is set.
#include <QApplication>
#include <QMetaObject>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class painted_window : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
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
