#include "platform/forms.h"
#include "platform/program.h"
#include "shell/shellforms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    registerShellForms();
    if (!forms().show(QStringLiteral("Form12")))
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
