/*
 * Starts the program: the login work is begun before the QApplication exists, then the start runs
 * up to the login window, then the event loop, and every form is destroyed once the loop ends.
 */
#include "startup.h"

#include "platform/files.h"
#include "platform/forms.h"
#include "platform/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    startLoginWorkAhead(executableFolder());
    QApplication app(argc, argv);
    if (!startUpToLogin(app))
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
