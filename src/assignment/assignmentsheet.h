#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class FlexGrid;
class QLabel;
class QScrollBar;
class QWidget;

// The settings of the assignment sheet's page: row "f" of pp.
struct SheetSettings {
    double w = 0, h = 0;         // paper, twips
    QString colname, rowname;    // quoted name lists: the subjects and classes shown
    QString t1name;              // the title
    double t1left = 0, t1top = 0;
    QString t1font;
    double t1size = 0;
    bool t1bold = false;
    double bleft = 0, btop = 0;  // the grid on the page
    QString bfont1;              // subject row and class column
    double bsize1 = 0;
    bool bbold1 = false;
    QString bfont2;              // every other cell
    double bsize2 = 0;
    bool bbold2 = false;
    int c1w = 0, c2w = 0, r1h = 0, r2h = 0;
};

// Row "f" of pp as readPageSettings reads it (left in sharedRecordset1),
// the widths and heights in whole twips; nothing when the row is missing.
std::optional<SheetSettings> readSheetSettings();

// The subjects (kn) / classes (cn) whose names a stored quoted name list
// holds, in ascending id order; names no longer in the table are passed over.
QStringList shownSubjects(const QString& colname);
QStringList shownClasses(const QString& rowname);

// Stores the ticked subjects and classes as row "f"'s quoted name lists.
void storeSheetChoice(const QString& colname, const QString& rowname);

// What a drag from the teacher list carries: a teacher, or one of the two
// fixed items of the list, told by their place in it and not by their text.
struct DraggedTeacher {
    enum Kind { Teacher, NoTeacher, Delete };
    Kind kind = Teacher;
    QString name; // "无教师" for NoTeacher
    QString id;   // "000" for the fixed items
};

// Replaces the assignment of a class and subject: the old fn rows go with
// the class's placed lessons (pn) and fixed lessons (gkn) of the subject,
// then, unless the drag was "删除", one fn row is written. One transaction;
// on an error nothing has changed. A teacher who already holds the class and
// subject (its only fn row, same name and id) changes nothing. Returns the
// text the cell shows.
QString assignTeacher(const QString& className, const QString& subjectName, const DraggedTeacher& teacher);

// How a page lies along one axis of its viewport: centred when it fits;
// when it overflows, at minus the scroll offset with a scroll bar whose
// maximum is the overflow and whose steps are a fiftieth and a fifth of it
// (rounded half to even, never below 1).
struct AxisFit {
    bool overflows = false;
    double position = 0; // twips of the page's left (top) edge in the viewport
    int maximum = 0;
    int smallStep = 1;
    int largeStep = 1;
};
AxisFit fitPageAxis(double pageTwips, double viewportTwips, int offsetTwips);

// The controls the sheet is drawn into.
struct SheetControls {
    QWidget* viewport;    // Picture1
    QWidget* page;        // Frame3
    FlexGrid* grid;       // MSFlexGrid2
    QLabel* title;        // L1
    QScrollBar* hScroll;  // HScroll1
    QScrollBar* vScroll;  // VScroll1
};

// Places the page in the viewport with the current scroll offsets and sets
// the scroll bars' ranges; their values and the offsets stay.
void fitSheetPage(const SheetControls& c);

// Draws the sheet from row "f" of pp and from fn, then fits the page.
void renderAssignmentSheet(const SheetControls& c);
