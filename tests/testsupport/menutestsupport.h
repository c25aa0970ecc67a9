/*
 * Helpers for window tests: register every form, open the main menu window and click a widget.
 */
#pragma once
#include "timetablefixture.h"

#include "assignment/assignmentforms.h"
#include "basicdata/basicdataforms.h"
#include "platform/forms.h"
#include "scheduling/schedulingforms.h"
#include "shell/Form4.h"
#include "shell/clickablelabel.h"
#include "shell/shellforms.h"
#include "views/viewsforms.h"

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

inline Form4* showMenu()
{
    // qobject_cast returns null if the window shown is not a Form4.
    return qobject_cast<Form4*>(forms().show(QStringLiteral("Form4")));
}

inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}
