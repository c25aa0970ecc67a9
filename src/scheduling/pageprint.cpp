#include "pageprint.h"

#include "assignment/sheetprint.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/printer.h"

using namespace Qt::StringLiterals;

int timetablePrintOrientation(const QString& kind)
{
    sharedRecordset1 = timetableDb.query(u"select * from pp where jb = ? order by rowid limit 1"_s, {kind});
    const QueryResult rows = sharedRecordset1;
    if (!rows.isEmpty() && rows.value(0, u"fang"_s).toInt() == Printer::Landscape)
        return Printer::Landscape;
    return Printer::Portrait;
}

void printTimetablePage(Form* window, QWidget* page, PictureBox* box, const QString& kind)
{
    printWindowPage(window, page, box, [kind] { return timetablePrintOrientation(kind); });
}

bool saveTimetablePreview(Form* window, QWidget* page, PictureBox* box)
{
    return saveWindowPagePreview(window, page, box);
}
