#include "assignment/assignmentforms.h"
#include "basicdata/basicdataforms.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "scheduling/schedulingforms.h"
#include "shell/shellforms.h"
#include "views/viewsforms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    registerShellForms();
    registerBasicDataForms();
    registerAssignmentForms();
    registerSchedulingForms();
    registerViewsForms();
    Form* login = nullptr;
    guarded([&login] { login = forms().show(formNames::Form12); });
    if (!login)
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
