#include "swapmarks.h"
#include "celltexts.h"
#include "conflicts.h"
#include "lessons.h"
#include "pagecells.h"
#include "slotswap.h"
#include "statements.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

struct MovingLesson {
    QString teacher, weeks, placeKey;
};

// True when the lesson, moved into the slot, meets a teacher or a place
// conflict there.
bool clashesAt(const MovingLesson& l, const QString& day, const QString& period)
{
    return teacherConflict(l.teacher, day, period, l.weeks, l.placeKey) == -1
        || placeConflict(l.teacher, l.placeKey, day, period, l.weeks) == -1;
}

bool anyClashesAt(const QVector<MovingLesson>& lessons, const QString& day, const QString& period)
{
    for (const MovingLesson& l : lessons)
        if (clashesAt(l, day, period))
            return true;
    return false;
}

} // namespace

QVector<CellMark> classSwapMarks(const PageSkeleton& page, const QString& className, const QString& sourceDay,
                                 const QString& sourcePeriod, bool withGreen)
{
    QVector<CellMark> marks;
    const std::optional<PageCell> source = pageCellOf(page, sourceDay, sourcePeriod);
    if (!source)
        return marks;
    // One read transaction for the marks' few hundred look-ups: outside one
    // SQLite locks and checks the file again for every statement, most of a
    // conflict test's cost. Nothing is written; it ends rolled back.
    Transaction snapshot(timetableDb);
    // The cells read as the class page writes them.
    const QList<QStringList> texts = pageCellTexts(page, classPageCells(page, classPageLessons(className)));
    const auto textAt = [&](const PageCell& cell) { return texts[cell.row - 1][cell.col - 2]; };
    const QString sourceText = textAt(*source);

    // Every lesson of the class in one read, grouped by slot in the order
    // the slots first come.
    const QueryResult r = timetableDb.query(lessonSql::classLessonsForMarks, {className});
    struct SlotLessons {
        QString day, period;
        QVector<MovingLesson> lessons;
    };
    QVector<SlotLessons> bySlot;
    QHash<QString, int> slotIndex;
    int sourceSlot = -1;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString day = r.text(i, 0), period = r.text(i, 1);
        const QString key = day + u'\n' + period;
        auto it = slotIndex.find(key);
        if (it == slotIndex.end()) {
            it = slotIndex.insert(key, int(bySlot.size()));
            bySlot.push_back({day, period, {}});
            if (day == sourceDay && period == sourcePeriod)
                sourceSlot = *it;
        }
        bySlot[*it].lessons.push_back({r.text(i, 2), r.text(i, 3), r.text(i, 4)});
    }
    const QVector<MovingLesson> fromSource = sourceSlot >= 0 ? bySlot[sourceSlot].lessons : QVector<MovingLesson>();

    for (const SlotLessons& slot : bySlot) {
        const std::optional<PageCell> cell = pageCellOf(page, slot.day, slot.period);
        if (!cell)
            continue;
        if (textAt(*cell) == sourceText) {
            marks.push_back({cell->row, cell->col, SwapMark::Blue});
            continue;
        }
        if (!withGreen)
            continue;
        if (anyClashesAt(fromSource, slot.day, slot.period) || anyClashesAt(slot.lessons, sourceDay, sourcePeriod))
            continue;
        marks.push_back({cell->row, cell->col, SwapMark::Green});
    }
    return marks;
}

QVector<CellMark> teacherSwapMarks(const PageSkeleton& page, const QString& teacher, int sourceRow, int sourceCol,
                                   bool withGreen)
{
    QVector<CellMark> marks;
    const std::optional<PageSlot> source = pageSlotAt(page, sourceRow, sourceCol);
    if (!source)
        return marks;
    Transaction snapshot(timetableDb); // one read transaction, as for a class page
    // The cells read as the teacher page writes them.
    const QList<QStringList> texts = pageCellTexts(page, teacherPageCells(page, teacherPageLessons(teacher)));
    const QString sourceText = texts[sourceRow - 1][sourceCol - 2];
    const bool blue = !trimBlanks(sourceText).isEmpty();

    QStringList classes;
    if (withGreen) {
        const QueryResult r = timetableDb.query(lessonSql::teacherSlotClasses, {teacher, source->day, source->period});
        for (int i = 0; i < r.rowCount(); ++i)
            classes << r.text(i, 0);
    }
    // A drop on a public activity or a separator row is refused, so no
    // green mark promises one there.
    QHash<int, bool> lessonRow;
    const auto isLessonRow = [&](const PageSlot& slot) {
        auto it = lessonRow.find(slot.row);
        if (it == lessonRow.end())
            it = lessonRow.insert(slot.row, slotRefusal(slot).isEmpty());
        return *it;
    };

    for (int c = 2; c < page.days.size() + 2; ++c) {
        for (int row = 1; row <= page.rows.size(); ++row) {
            const QString& text = texts[row - 1][c - 2];
            if (blue && text == sourceText) {
                marks.push_back({row, c, SwapMark::Blue});
                continue;
            }
            if (!withGreen || !trimBlanks(text).isEmpty())
                continue;
            const PageSlot slot = *pageSlotAt(page, row, c);
            if (!isLessonRow(slot))
                continue;
            bool locked = false;
            for (const QString& cls : classes)
                if (classLockedAt(cls, slot.day, slot.period) == -1) {
                    locked = true;
                    break;
                }
            if (!locked)
                marks.push_back({row, c, SwapMark::Green});
        }
    }
    return marks;
}
