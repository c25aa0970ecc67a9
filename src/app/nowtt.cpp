/*
 * Starts a separate program that shows only the nowtt form, with the error report forms registered
 * and no login; it ends at once when that form is not shown.
 */
#include "utilities/errorreport/ErrorReportWindow.h"

#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    readFontConfigurationAhead();
    QApplication app(argc, argv);
    setUpApplication(app);
    registerErrorReportForms();
    Form* window = nullptr;
    guarded([&window] { window = forms().show(formNames::nowtt); });
    if (!window)
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
