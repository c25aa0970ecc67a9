#include "assignment/assignmentforms.h"
#include "basicdata/basicdataforms.h"
#include "platform/forms.h"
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
    if (!forms().show(QStringLiteral("Form12")))
        return 0;
    const int rc = app.exec();
    forms().destroyAll();
    return rc;
}
