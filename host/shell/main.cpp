// Corvane Brindle. Start switches: --developer turns developer mode on
// (developer menus, messages and printing).
#include "host/shell/ProgramStart.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto mainWindow = brindle::StartProgram(QCoreApplication::arguments());
    return app.exec();
}
