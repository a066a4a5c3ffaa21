// The start-up anchor: a bare Qt Widgets program, one label shown, ending right
// after its first paint, built with the same flags as the program.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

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
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QLabel label("NOCTA+S");
    ExitAfterFirstPaint firstPaint;
    label.installEventFilter(&firstPaint);
    label.show();
    return QApplication::exec();
}
