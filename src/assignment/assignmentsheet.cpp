/*
 * Reads and stores the assignment sheet's page settings, replaces one class-and-subject
 * assignment, and draws the class-by-subject grid on a paper-sized page inside a scrolling
 * viewport. renderAssignmentSheet reads row "f" of pp and takes the shown subjects and classes
 * from its name lists. It spreads the fn rows over the cells, styles and sizes the grid and title
 * from the same settings, and ends in fitSheetPage. fitSheetPage converts pixels to twips, lets
 * fitPageAxis place the page on each axis with the run-wide scroll offsets, and sets the bars
 * through fitAxis.
 */
#include "assignmentsheet.h"
#include "assignmentstate.h"

#include "common/lookups.h"
#include "common/pagesettings.h"
#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "common/validation.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/textcompare.h"
#include "platform/units.h"

#include <QHash>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString sheetKey = u"f"_s;

// Rounds with std::nearbyint, which in the default rounding mode goes half to even: 2.5 gives 2
// and 3.5 gives 4.
int wholeNumber(double value)
{
    return int(std::nearbyint(value));
}

// Table and column are spliced into the SQL text, so each is checked as an identifier first, while
// the names go in as bound values. The result also replaces whatever sharedRecordset1 held.
QStringList namesInIdOrder(const QString& table, const QString& column, const QString& quotedList)
{
    Database::requireIdentifier(table);
    Database::requireIdentifier(column);
    const BoundNameList names = boundNameList(quotedList);
    sharedRecordset1 = timetableDb.query(u"select %1 from %2 where %1 in %3 order by id, rowid"_s.arg(
                                             column, table, names.placeholders),
                                         names.values);
    const QueryResult rows = sharedRecordset1;
    QStringList result;
    for (int r = 0; r < rows.rowCount(); ++r)
        result << rows.text(r, 0);
    return result;
}

// A font of the stored page; a size the font cannot take (0, negative)
// keeps the control's own size.
QFont pageFont(const QString& family, double points, bool bold, const QFont& base)
{
    QFont font = namedFont(family.isEmpty() ? base.family() : family, points > 0 ? points : base.pointSizeF(), bold);
    return font;
}

// A hidden bar keeps its old range, and neither branch sets the bar's value.
void fitAxis(QScrollBar* bar, const AxisFit& fit)
{
    // Setting the range from code is no Change of the scroll bar.
    const QSignalBlocker blocker(bar);
    if (fit.overflows) {
        bar->setMinimum(0);
        bar->setMaximum(fit.maximum);
        bar->setSingleStep(fit.smallStep);
        bar->setPageStep(fit.largeStep);
        bar->show();
    } else {
        bar->hide();
    }
}
} // namespace

// Only the four cell sizes are rounded: 1500.5 twips becomes 1500 and 1501.5 becomes 1502.
std::optional<SheetSettings> readSheetSettings()
{
    const std::optional<PageSettings> row = readPageSettings(sheetKey);
    if (!row)
        return std::nullopt;
    const PageSettings& r = *row;
    SheetSettings s;
    s.w = r.w;
    s.h = r.h;
    s.colname = r.colname;
    s.rowname = r.rowname;
    s.t1name = r.t1.caption;
    s.t1left = r.t1.left;
    s.t1top = r.t1.top;
    s.t1font = r.t1.font;
    s.t1size = r.t1.size;
    s.t1bold = r.t1.bold;
    s.bleft = r.bleft;
    s.btop = r.btop;
    s.bfont1 = r.bfont1;
    s.bsize1 = r.bsize1;
    s.bbold1 = r.bbold1;
    s.bfont2 = r.bfont2;
    s.bsize2 = r.bsize2;
    s.bbold2 = r.bbold2;
    s.c1w = wholeNumber(r.c1w);
    s.c2w = wholeNumber(r.c2w);
    s.r1h = wholeNumber(r.r1h);
    s.r2h = wholeNumber(r.r2h);
    return s;
}

QStringList shownSubjects(const QString& colname)
{
    return namesInIdOrder(u"kn"_s, u"kn"_s, colname);
}

QStringList shownClasses(const QString& rowname)
{
    return namesInIdOrder(u"cn"_s, u"cn"_s, rowname);
}

void storeSheetChoice(const QString& colname, const QString& rowname)
{
    Transaction tx(timetableDb);
    setFieldByKey(u"pp"_s, u"jb"_s, sheetKey, u"colname"_s, colname);
    setFieldByKey(u"pp"_s, u"jb"_s, sheetKey, u"rowname"_s, rowname);
    tx.commit();
}

namespace {
// True when the class and subject have exactly one assignment and it is this
// teacher's: replacing it would only delete what hangs on it.
bool isCurrentAssignment(const QString& className, const QString& subjectName, const DraggedTeacher& teacher)
{
    // A "删除" drag is never the current assignment, so it always goes on to delete the cell's rows.
    if (teacher.kind == DraggedTeacher::Delete)
        return false;
    // Class and subject match without letter case, and the teacher's name and id match exactly.
    // Two fn rows for the cell give false, so the cell is rebuilt with one row.
    const QueryResult rows = timetableDb.query(
        u"select tn, id from fn where kn = ? collate nocase and cn = ? collate nocase"_s, {subjectName, className});
    return rows.rowCount() == 1 && rows.text(0, 0) == teacher.name && rows.text(0, 1) == teacher.id;
}
} // namespace

QString assignTeacher(const QString& className, const QString& subjectName, const DraggedTeacher& teacher)
{
    Transaction tx(timetableDb);
    // Returning before any delete keeps the placed and fixed lessons of an unchanged assignment.
    if (isCurrentAssignment(className, subjectName, teacher)) {
        tx.commit();
        return teacher.name;
    }
    deleteRowsWhereTwoFields(u"fn"_s, u"kn"_s, subjectName, u"cn"_s, className);
    deleteRowsWhereTwoFields(u"pn"_s, u"kn"_s, subjectName, u"cn"_s, className);
    deleteRowsWhereTwoFields(u"gkn"_s, u"kn"_s, subjectName, u"cn"_s, className);
    if (teacher.kind == DraggedTeacher::Delete) {
        tx.commit();
        return QString();
    }
    const QString subjectId = subjectIdByName(subjectName);
    const QString classId = classIdByName(className);
    // Seven values: the class and subject names, the teacher's name and id, the subject and class
    // ids, and an empty last field. A NoTeacher drag writes a row too, with name "无教师" and id
    // "000".
    insertRowValues(u"fn"_s, 7, className, subjectName, teacher.name, teacher.id, subjectId, classId, u""_s);
    tx.commit();
    return teacher.name;
}

// Example: a 12000-twip page in a 9000-twip viewport at offset 600 lies at -600, with maximum 3000
// and steps 60 and 600. A 6000-twip page in the same viewport lies centred at 1500. A maximum of
// 20 gives steps of 1 and 4.
AxisFit fitPageAxis(double pageTwips, double viewportTwips, int offsetTwips)
{
    AxisFit fit;
    if (pageTwips > viewportTwips) {
        fit.overflows = true;
        fit.position = -double(offsetTwips);
        fit.maximum = wholeNumber(pageTwips - viewportTwips);
        // A step that rounds to 0 is no step a scroll bar can take.
        fit.smallStep = std::max(1, wholeNumber(fit.maximum / 50.0));
        fit.largeStep = std::max(1, wholeNumber(fit.maximum / 5.0));
    } else {
        fit.position = (viewportTwips - pageTwips) / 2;
    }
    return fit;
}

void fitSheetPage(const SheetControls& c)
{
    const QRect inner = c.viewport->contentsRect();
    const AxisFit across = fitPageAxis(pixelsToTwipsX(c.page->width()), pixelsToTwipsX(inner.width()),
                                       assignmentPageScroll.horizontal);
    // Each move changes one coordinate only, so the horizontal fit survives the vertical one.
    c.page->move(twipsToPixelsX(across.position), c.page->y());
    fitAxis(c.hScroll, across);
    const AxisFit down = fitPageAxis(pixelsToTwipsY(c.page->height()), pixelsToTwipsY(inner.height()),
                                     assignmentPageScroll.vertical);
    c.page->move(c.page->x(), twipsToPixelsY(down.position));
    fitAxis(c.vScroll, down);
}

void renderAssignmentSheet(const SheetControls& c)
{
    FlexGrid* grid = c.grid;
    const std::optional<SheetSettings> settings = readSheetSettings();
    if (!settings) {
        // Without its settings row the sheet shows no subject and no class.
        grid->setRows(1);
        grid->setCols(2);
        grid->clear();
        grid->setText(0, 0, u"班级/科目"_s);
        grid->setCols(1);
        fitSheetPage(c);
        return;
    }
    const SheetSettings& s = *settings;

    const QStringList subjects = shownSubjects(s.colname);
    const QStringList classes = shownClasses(s.rowname);
    // One header row and column besides the names: 3 classes and 4 subjects make a 4-by-5 grid.
    const int rows = int(classes.size()) + 1;
    const int cols = int(subjects.size()) + 1;

    // Names compare as the database compares them, so a cell shows the row
    // that a drop on it would replace. Each stored name is looked up once:
    // the same few names recur in every assignment row.
    const auto placeOf = [](const QStringList& names, QHash<QString, int>& seen, const QString& name) {
        // Gives the index in the shown list, or -1 for a name not shown. Of names that differ only
        // in case, the first wins. Each stored spelling is searched once.
        auto known = seen.constFind(name);
        if (known == seen.constEnd()) {
            const auto at = std::find_if(names.begin(), names.end(),
                                         [&](const QString& n) { return equalsNoCase(n, name); });
            known = seen.insert(name, at == names.end() ? -1 : int(at - names.begin()));
        }
        return *known;
    };
    QHash<QString, int> classRows, subjectCols;
    // The teacher of each cell, the last assignment row of a cell winning.
    QVector<QString> teachers(qsizetype(rows) * cols);
    const QueryResult assignments = timetableDb.query(u"select cn, kn, tn from fn order by rowid"_s);
    for (int a = 0; a < assignments.rowCount(); ++a) {
        const int row = placeOf(classes, classRows, assignments.text(a, 0));
        const int col = placeOf(subjects, subjectCols, assignments.text(a, 1));
        // Rows whose class or subject is not shown are skipped. With 5 columns, class index 1 and
        // subject index 2 land in slot 2*5+3 = 13, which is cell row 2, column 3; later rows for
        // that cell overwrite it.
        if (row >= 0 && col >= 0)
            teachers[qsizetype(row + 1) * cols + col + 1] = assignments.text(a, 2);
    }

    // The batch spans the texts, alignment and fonts, and closes before the current cell goes back
    // to the top-left.
    std::optional<FlexGrid::TextBatch> batch(grid);
    // The cells of the previous sheet are written over, not made anew.
    grid->fillTexts(rows, cols, [&](int r, int col) {
        if (r == 0)
            return col == 0 ? u"班级/科目"_s : subjects.at(col - 1);
        if (col == 0)
            return classes.at(r - 1);
        return teachers.at(qsizetype(r) * cols + col);
    });

    // The page keeps its position and takes the paper size; the grid goes to its stored offset
    // with the same width and height.
    setControlBounds(c.page, pixelsToTwipsY(c.page->y()), pixelsToTwipsX(c.page->x()), s.w, s.h);
    setControlBounds(grid, s.btop, s.bleft, s.w, s.h);
    for (int col = 0; col < grid->cols(); ++col)
        grid->setColAlignment(col, FlexGrid::AlignCenterCenter);
    const QFont base = c.page->font();
    // The body font goes on the whole grid first, so the header row and column set after it are
    // the only cells that differ.
    grid->setFont(pageFont(s.bfont2, s.bsize2, s.bbold2, base));
    const QFont headFont = pageFont(s.bfont1, s.bsize1, s.bbold1, base);
    for (int col = 0; col < grid->cols(); ++col)
        grid->setCellFont(0, col, headFont);
    for (int row = 0; row < grid->rows(); ++row)
        grid->setCellFont(row, 0, headFont);
    batch.reset();
    grid->setRow(0);
    grid->setCol(0);

    // The grid draws a negative width or height as 0 and keeps every row at
    // least its minimum height; the stored values stay as they are.
    for (int row = 0; row < grid->rows(); ++row)
        grid->setRowHeightTwips(row, s.r2h);
    // Set after the loop, or the body height would overwrite the header row; column 0 is handled
    // the same way.
    grid->setRowHeightTwips(0, s.r1h);
    for (int col = 0; col < grid->cols(); ++col)
        grid->setColWidthTwips(col, s.c2w);
    grid->setColWidthTwips(0, s.c1w);

    // The height is 0 here, then set to the caption's height in the title font.
    setControlBounds(c.title, s.t1top, s.t1left, s.w, 0);
    const QFont titleFont = pageFont(s.t1font, s.t1size, s.t1bold, base);
    c.title->setFont(titleFont);
    c.title->setText(s.t1name);
    c.title->resize(c.title->width(), captionHeight(s.t1name, titleFont));

    fitSheetPage(c);
}
