#include "startup.h"

#include "platform/forms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!startUpToLogin(app))
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
