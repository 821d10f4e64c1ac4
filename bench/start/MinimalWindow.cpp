// The least a Qt Widgets program does to show a window: the application
// object and one empty window of the size given (width, height).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QWidget window;
    window.resize(args.value(1).toInt(), args.value(2).toInt());
    window.show();
    return app.exec();
}
