// A bare Qt window with the login window's title: the least a start of the
// program to its login window can cost with the same toolkit. With --texts
// it also shows a line of the login window's Chinese text and a text box.
// With --spin MS a thread of its own computes for MS ms from its start,
// beside the toolkit's start; --spin-only MS computes so and ends, showing
// nothing.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <thread>

namespace {
// Computes, and nothing else, for ms milliseconds.
void spin(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    volatile unsigned sink = 0;
    while (std::chrono::steady_clock::now() < end)
        for (int i = 0; i < 1000; ++i)
            sink = sink * 1664525u + 1013904223u;
}

// The milliseconds given after `option`, or -1.
int msAfter(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            return std::atoi(argv[i + 1]);
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    if (const int ms = msAfter(argc, argv, "--spin-only"); ms >= 0) {
        spin(ms);
        return 0;
    }
    std::thread spinning;
    if (const int ms = msAfter(argc, argv, "--spin"); ms >= 0)
        spinning = std::thread(spin, ms);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("栎澄排课登陆"));
    if (app.arguments().contains(QStringLiteral("--texts"))) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("栎澄排课12.0 密码")));
        layout->addWidget(new QLineEdit);
    }
    window.show();
    const int rc = app.exec();
    if (spinning.joinable())
        spinning.join();
    return rc;
}
