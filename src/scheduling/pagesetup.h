#pragma once
#include "assignment/sheetsetup.h"

#include <QString>
#include <optional>

// The changes of the timetable pages' setup on the pp row of a page kind
// ("b" class, "j" teacher, "d" place), each written at once. Like the
// shared setup functions they write only the row whose jb is the kind and
// return false, with nothing written, when the timetable has none.

// What the setup window shows of the row when it opens.
struct TimetablePageShown {
    int widthMm = 0;  // w / 56.7, whole millimetres
    int heightMm = 0; // h / 56.7
    int orientation = 0;
    QString header;  // t1name
    QString suffix;  // t3name
    QString days;    // colname, a quoted name list
    QString periods; // rowname
};
std::optional<TimetablePageShown> readTimetablePageShown(const QString& kind);

// colname and rowname := the quoted name lists of the ticked days and periods.
bool storeShownSlots(const QString& kind, const QString& days, const QString& periods);

// The header and suffix as the setup checks them: the header
// ("页眉内容", 0 to 25 characters) first, then the suffix ("后缀内容", 0 to
// 10). Each is kept as checked: its first line without the blanks at its
// ends. Nothing (after the validator's message) when one is refused.
struct HeaderTexts {
    QString header;
    QString suffix;
};
std::optional<HeaderTexts> checkHeaderTexts(const QString& header, const QString& suffix);
// t1name and t3name.
bool storeHeaderTexts(const QString& kind, const HeaderTexts& texts);

// The size steppers by their index, 15 twips each: 1 / 0 more / less of
// c2w (the day columns), 3 / 2 of c1w (the period column), 4 / 5 of r1h
// (the day row), 6 / 7 of r2h (the period rows), 8 / 9 of ww (the half-day
// column). An unknown index writes nothing (true).
bool stepTimetableSize(const QString& kind, int index);

// bk := the picture's path; "n" is no icon.
bool storePageIcon(const QString& kind, const QString& path);
