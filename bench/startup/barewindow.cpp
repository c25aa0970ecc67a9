// A bare Qt window with the login window's title: the least a start of the
// program to its login window can cost with the same toolkit.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("栎澄排课登陆"));
    window.show();
    return app.exec();
}
