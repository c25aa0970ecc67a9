#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class FlexGrid;
class QLabel;

// The class, teacher and place pages share one layout: row 0 the day names
// from column 2 on, column 1 the period names, column 0 the half-day labels,
// a blank separator row between two half days, and public-activity rows
// shown as one cell from column 1 on. These functions lay a page out from
// its settings row of pp; the cells of the lessons are cells.h's.

// The settings row of a page kind ("b" class, "j" teacher, "d" place).
// Lengths in twips, font sizes in points.
struct PageSettings {
    QString kind;
    double w = 0, h = 0;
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

// The row of pp whose jb is kind on timetableDb; nothing when there is none.
std::optional<PageSettings> readPageSettings(const QString& kind);

// The rows of a page below its header row.
struct PageRow {
    enum Kind { Lesson, PublicActivity, Separator };
    Kind kind = Lesson;
    QString halfDay; // "上午", "下午", "晚上"; empty for a separator
    QString period;  // the period's name; empty for a separator
};

// What a page shows: its days and its rows, both read from an and bn by the
// settings' quoted lists (bound as parameters, never pasted into a
// statement). Only slots with a name are shown.
struct PageSkeleton {
    QStringList days;
    QVector<PageRow> rows;
};
PageSkeleton readPageSkeleton(const QString& colname, const QString& rowname);

// The half day written downwards: "上午" gives "上\r\n\r\n午".
QString halfDayLabel(const QString& halfDay);

// A font of the page settings; a size that is not positive keeps the
// default size, so a bad setting never ends a build.
QFont pageFont(const QString& name, double points, bool bold, bool underline = false);

// Rebuilds grid as a page: its rows, columns, texts, merging, fonts, widths,
// heights, the corner icon (bk, when the file exists and loads) and its
// place and size on the page. The lesson cells stay empty.
void layOutPageGrid(FlexGrid* grid, const PageSkeleton& skeleton, const PageSettings& settings);

// The width in whole twips a label of this caption takes in font, plus
// 100 twips of room, measured in the font as it is drawn (bold included).
int measureLabelWidth(const QString& caption, const QFont& font);
// Places a label of the page at (left, top) in twips, in font, with the
// caption, sized to its text: as wide as measureLabelWidth, as high as the
// caption's ink reaches.
void placePageLabel(QLabel* label, double left, double top, const QFont& font, const QString& caption);

// How a page fits one way into the viewport: centred when it is no larger,
// else at -offset with a scroll bar whose maximum is the overflow and whose
// small and large steps are a fiftieth and a fifth of it (never below 1).
// An offset beyond the maximum is taken back to the maximum.
struct AxisFit {
    bool scrolls = false;
    int position = 0; // twips, the page's left (top) in the viewport
    int offset = 0;   // the scroll offset in force
    int maximum = 0;
    int smallChange = 1;
    int largeChange = 1;
};
AxisFit fitAxis(double pageSize, double innerSize, int offset);
