// A bare Qt window with the login window's title: the least a start of the
// program to its login window can cost with the same toolkit. With --texts
// it also shows a line of the login window's Chinese text and a text box.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("栎澄排课登陆"));
    if (app.arguments().contains(QStringLiteral("--texts"))) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("栎澄排课12.0 密码")));
        layout->addWidget(new QLineEdit);
    }
    window.show();
    return app.exec();
}
