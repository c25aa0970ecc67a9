#pragma once
#include "programfolder.h"

#include "assignment/assignmentforms.h"
#include "basicdata/basicdataforms.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "scheduling/schedulingforms.h"
#include "shell/Form4.h"
#include "shell/clickablelabel.h"
#include "shell/datastore.h"
#include "shell/shellforms.h"
#include "views/viewsforms.h"

#include <QFile>
#include <QTest>

// Every window of the program, as main() registers them.
inline void registerAllForms()
{
    registerShellForms();
    registerBasicDataForms();
    registerAssignmentForms();
    registerSchedulingForms();
    registerViewsForms();
}

// A timetable "<name>.mdb" copied from the template in the fixture's program
// folder; returns its path.
inline QString makeTimetable(const ProgramFolderFixture& folder, const QString& name)
{
    const QString path = folder.file(name + QStringLiteral(".mdb"));
    if (!QFile::copy(folder.file(QStringLiteral("rq61839.mdb")), path))
        qFatal("cannot copy the template");
    return path;
}

// Makes the timetable the open one, as the timetable list does before it shows the menu.
inline void setOpenTimetable(const QString& name, const QString& path)
{
    openTimetableName = name;
    openTimetablePath = path;
    timetableOpened = -1;
}

inline QString makeOpenTimetable(const ProgramFolderFixture& folder, const QString& name)
{
    const QString path = makeTimetable(folder, name);
    setOpenTimetable(name, path);
    return path;
}

inline Form4* showMenu()
{
    return qobject_cast<Form4*>(forms().show(QStringLiteral("Form4")));
}

inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Statements run on a timetable file through a handle of the test's own.
inline void runOn(const QString& path, const QStringList& statements, const QList<QVariantList>& params = {})
{
    Database db;
    db.open(path);
    for (int i = 0; i < statements.size(); ++i)
        db.execute(statements.at(i), i < params.size() ? params.at(i) : QVariantList());
}
