// The idle anchor: a bare Qt Widgets window whose one label shows the time,
// updated every 900 ms like the program's display, built with the same flags.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QLabel label;
    QTimer tick;
    tick.setInterval(900);
    QObject::connect(&tick, &QTimer::timeout, &label,
                     [&label] { label.setText(QTime::currentTime().toString("hh:mm:ss")); });
    label.setText(QTime::currentTime().toString("hh:mm:ss"));
    label.show();
    tick.start();
    return QApplication::exec();
}
