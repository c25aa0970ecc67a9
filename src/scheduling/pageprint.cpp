#include "pageprint.h"
#include "Form8.h"

#include "assignment/sheetprint.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/printer.h"

#include <QFrame>

using namespace Qt::StringLiterals;

int timetablePrintOrientation(const QString& kind)
{
    sharedRecordset1 = timetableDb.query(u"select * from pp where jb = ? order by rowid limit 1"_s, {kind});
    const QueryResult rows = sharedRecordset1;
    if (!rows.isEmpty() && rows.value(0, u"fang"_s).toInt() == Printer::Landscape)
        return Printer::Landscape;
    return Printer::Portrait;
}

void printTimetablePage(Form8* form)
{
    // The page on screen is the one printed, also while the master timetable
    // is chosen: its own kind gives the orientation, as it gave the paper.
    const QString kind = form->shownPageKind();
    printWindowPage(form, form->Frame1, form->Picture2, [kind] { return timetablePrintOrientation(kind); });
}

bool saveTimetablePreview(Form8* form)
{
    return saveWindowPagePreview(form, form->Frame1, form->Picture2);
}
