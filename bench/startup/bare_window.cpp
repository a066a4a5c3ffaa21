// The start-up anchor: a bare Qt Widgets program, one label shown, ending right
// after its first paint, built with the same flags as the program. With
// --size WIDTHxHEIGHT the label's window has that size, to set a start against a
// window of its own size.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc == 3 && std::strcmp(argv[1], "--size") == 0 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fputs("usage: bare_qt_window [--size WIDTHxHEIGHT]\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QLabel label("NOCTA+S");
    if (width > 0 && height > 0) label.resize(width, height);
    ExitAfterFirstPaint firstPaint;
    label.installEventFilter(&firstPaint);
    label.show();
    return QApplication::exec();
}
