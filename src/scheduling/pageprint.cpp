/*
 * Passes the scheduling window's page to the shared sheet printing, with orientation chosen by
 * page kind.
 */
#include "pageprint.h"

#include "assignment/sheetprint.h"
#include "common/pagesettings.h"

void printTimetablePage(Form* window, QWidget* page, PictureBox* box, const QString& kind)
{
    // kind is captured by copy, so the lambda does not depend on the caller's string.
    printWindowPage(window, page, box, [kind] { return printOrientation(kind); });
}

bool saveTimetablePreview(Form* window, QWidget* page, PictureBox* box)
{
    return saveWindowPagePreview(window, page, box);
}
