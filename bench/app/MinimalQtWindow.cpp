// The floor for Tavrin's start-up and memory: a Qt 6 Widgets window with a menu bar and a
// button, painted with the raster engine as Tavrin is, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()
        ->addMenu(QStringLiteral("File"))
        ->addAction(QStringLiteral("Exit"), &app, &QApplication::quit);
    window.setCentralWidget(new QPushButton(QStringLiteral("Button")));
    window.resize(560, 330);
    window.show();
    return app.exec();
}
