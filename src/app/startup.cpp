#include "startup.h"

#include "assignment/assignmentforms.h"
#include "basicdata/basicdataforms.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "scheduling/schedulingforms.h"
#include "shell/datastore.h"
#include "shell/shellforms.h"
#include "views/viewsforms.h"

#include <QApplication>
#include <QThread>

void startLoginWorkAhead(const QString& programFolder)
{
    // The toolkit takes the first thread that uses it for its main thread.
    // The work ahead uses it (pk.mdb's key is read through QFile), and
    // where its thread came first the application was made on a thread the
    // toolkit took for another, and its windows could stay unpainted: this
    // thread claims its place before any other starts.
    QThread::currentThread();
    readFontConfigurationAhead();
    openSystemDatabaseAhead(programFolder);
}

Form* startUpToLogin(QApplication& app)
{
    setUpApplication(app);
    registerShellForms();
    registerBasicDataForms();
    registerAssignmentForms();
    registerSchedulingForms();
    registerViewsForms();
    // A second start beside a running one could remove the timetable the
    // first has open; the folder's lock lets only one run at a time.
    bool claimed = false;
    guarded([&claimed] { claimed = claimProgramFolder(); });
    if (!claimed)
        return nullptr;
    Form* login = nullptr;
    guarded([&login] { login = forms().show(formNames::Form12); });
    return login;
}
