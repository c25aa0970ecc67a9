#pragma once
#include <QString>
#include <optional>

// The settings row of a page kind in pp: "b" the class, "j" the teacher,
// "d" the place page, "f" the assignment sheet. Every page, its print and
// its setup window read the row through readPageSettings. Lengths in
// twips, font sizes in points, as stored.

// The print orientations, as fang stores them and the printer takes them.
inline constexpr int portraitOrientation = 1;
inline constexpr int landscapeOrientation = 2;

struct PageSettings {
    QString kind;
    double w = 0, h = 0;
    // fang: portrait for a stored 1, landscape for 2 and for any other
    // value (0, empty, a stray number), as the setup windows show such a
    // row; so what the setup shows is what prints.
    int orientation = portraitOrientation;
    QString colname, rowname, bk;
    double bleft = 0, btop = 0;
    QString bfont1, bfont2;
    double bsize1 = 0, bsize2 = 0;
    bool bbold1 = false, bbold2 = false;
    double r1h = 0, r2h = 0, ww = 0, c1w = 0, c2w = 0;
    struct Label {
        double left = 0, top = 0;
        QString font;
        double size = 0;
        bool bold = false;
        QString caption; // t1name, t3name; the name label's comes from the page's name
    };
    Label t1, t2, t3;
};

// The first row by rowid of pp whose jb is kind on timetableDb, also left
// in sharedRecordset1; nothing when there is none.
std::optional<PageSettings> readPageSettings(const QString& kind);

// The orientation a page of this kind prints in: its row's; portrait when
// the timetable has no row of the kind.
int printOrientation(const QString& kind);
