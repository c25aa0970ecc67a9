// Times, on the large (or medium) school, what the timetabler waits for in
// the menu, the basic-data window and the assignment window: opening a
// timetable, the basic-data grids, a carried rename, a delete with its
// dependent rows, a period move, the name import, the assignment sheet and
// a drop on it, the three condition lists and a fixed lesson for many
// classes at once. Each figure is the median of its rounds, each round
// running the action and then its floor: the least database work giving the
// same result. The basic-data window's opening is told beside its floor of
// the nine list queries, not judged against it: its goal is judged on the
// opening under X11 (bench_x11). (The start of the program is
// bench_startup's, its memory bench_x11's.)
//     bench_basic [large|medium] [--scale N]
#include "menutestsupport.h"
#include "scripteddialogs.h"
#include "timetablefixture.h"
#include "floors.h"
#include "school.h"
#include "timing.h"

#include "assignment/Form14.h"
#include "assignment/Form9.h"
#include "basicdata/Form6.h"
#include "basicdata/basiclists.h"
#include "basicdata/nameimport.h"
#include "basicdata/slotmoves.h"
#include "common/picklists.h"
#include "platform/choice.h"
#include "platform/database.h"
#include "platform/dragdrop.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "shell/Form4.h"
#include "shell/mainmenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Even, so that an action run there and back ends where it began.
int rounds = 16;
constexpr double limitMs = 100;

// What the event loop would have done between two actions of the user:
// without it, posted events pile up and every destroyed widget searches the
// pile.
void letEventsThrough()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A step whose undoing is followed by the event loop's pending work.
Step withEvents(const Step& step)
{
    return {step.run,
            [after = step.after] {
                if (after)
                    after();
                letEventsThrough();
            },
            step.before};
}

Paired pairedMs(const Step& action, const Step& floor)
{
    letEventsThrough();
    return actionAndFloorMs(rounds, withEvents(action), withEvents(floor));
}

enum class Ratio { Judged, Told };

// A figure beside its floor; it must stay under the limit and, where its
// ratio is judged, within the goal's ratio of the floor.
bool report(const char* what, double ms, double floorMs, Ratio judging = Ratio::Judged)
{
    const double ratio = floorMs > 0 ? ms / floorMs : 0.0;
    const bool judged = judging == Ratio::Judged;
    const bool good = ms <= limitMs && (!judged || withinFloorGoal(ratio));
    std::printf("| %s | %.2f | %.2f | %.2f | %.0f ms |%s%s\n", what, ms, floorMs, ratio, limitMs,
                ms <= limitMs ? "" : " SLOW", judged ? floorGoalMark(ratio) : ratioToldMark);
    std::fflush(stdout);
    return good;
}

void note(const QString& text)
{
    std::printf("|   (%s) | | | | |\n", qPrintable(text));
}

QString firstValue(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}

int count(const QString& sql, const QVariantList& params = {})
{
    return firstValue(sql, params).toInt();
}

// The timetable file as it was before a destructive action, put back between
// rounds; the handle is closed around the copy so no journal is torn.
class Snapshot {
public:
    explicit Snapshot(const QString& path) : path_(path), copy_(path + u".snapshot"_s)
    {
        timetableDb.close();
        QFile::remove(copy_);
        QFile::copy(path_, copy_);
        timetableDb.open(path_);
    }
    ~Snapshot() { QFile::remove(copy_); }
    void restore() const
    {
        timetableDb.close();
        QFile::remove(path_);
        QFile::copy(copy_, path_);
        timetableDb.open(path_);
    }

private:
    QString path_, copy_;
};

// --- the menu and the basic-data window --------------------------------------

bool benchMenuOpen(const TimetableFixture& school)
{
    auto* menu = qobject_cast<Form4*>(forms().show(formNames::Form4));
    if (!menu)
        return false;
    // The floor: both files opened by the bare SQLite API, pk.mdb with its
    // key and cipher settings, and each file's schema read (which proves the
    // key); no collation, functions, pragmas, file checks or index script.
    // The program derives pk.mdb's key from the password once a run, so the
    // floor is given the derived key as a raw key, derived before the rounds.
    const QByteArray pk = school.file(u"pk.mdb"_s).toUtf8(), timetable = school.timetablePath().toUtf8();
    const QByteArray key = Database::rawKey(school.file(u"pk.mdb"_s), systemKey());
    const auto bareOpen = [](const QByteArray& path, const QByteArray& key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (!key.isEmpty()) {
            sqlite3_key(db, key.constData(), int(key.size()));
            for (const QString& setting : Database::cipherSettings())
                sqlite3_exec(db, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
        }
        const int rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc == SQLITE_OK;
    };
    bool bareOpened = true;
    const Paired ms = pairedMs({[menu] { menu->Form_Activate(); }},
                               {[&] { bareOpened &= bareOpen(pk, key) && bareOpen(timetable, {}); }});
    const bool fast = report("opening a timetable (menu activation, both databases reopened)", ms.ms, ms.floorMs);
    if (!bareOpened)
        note(u"the floor could not read both files"_s);
    if (!timetableDb.isOpen() || timetableDb.path() != school.timetablePath())
        note(u"the timetable was not reopened"_s);
    forms().unload(formNames::Form4);
    timetableDb.open(school.timetablePath());
    return fast;
}

bool benchBasicDataGrids()
{
    int rows = 0;
    // A round: the window opened and drawn (left open), its load run again
    // on it, then the window closed, and the floor.
    letEventsThrough();
    const std::vector<double> times = interleavedMs(
        rounds, {withEvents({[] {
                                 forms().show(formNames::Form6);
                                 QCoreApplication::processEvents();
                             },
                             [&rows] {
                                 if (auto* form = qobject_cast<Form6*>(forms().find(formNames::Form6))) {
                                     rows = 0;
                                     for (int i = 0; i < 9; ++i)
                                         rows += form->MSFlexGrid1[i]->rows() - 1;
                                 }
                             }}),
                 withEvents({[] {
                                 if (auto* form = qobject_cast<Form6*>(forms().find(formNames::Form6)))
                                     form->Form_Load();
                             },
                             [] { forms().unload(formNames::Form6); }}),
                 withEvents({basicDataListReads})});
    const double ms = times[0], loadMs = times[1], floorMs = times[2];
    bool fast = report("filling the nine basic-data grids (Form6 load)", loadMs, floorMs);
    // Beside the same floor, told: most of it is building the window's nine
    // grids and their tabs, which the list queries do not. The opening's goal
    // is judged on its wait under X11, whose floor opens a bare window of the
    // same picture (bench_x11, "basic-data window opened (排课设置)").
    fast &= report("opening the basic-data window (built, filled, shown, drawn)", ms, floorMs, Ratio::Told);
    note(u"%1 rows in the nine grids; the window's widgets are most of its time: its ratio is told, its goal judged "
         "on the X11 wait of bench_x11"_s.arg(rows));
    return fast;
}

// The teacher with the most rows holding a copy of the name.
QString busiestTeacher()
{
    return firstValue(u"select tn from pn where tn <> '无教师' group by tn order by count(*) desc, tn limit 1"_s);
}

bool benchTeacherRename()
{
    const QString teacher = busiestTeacher();
    const QString id = firstValue(u"select id from tn where tn = ?"_s, {teacher});
    const QString renamed = teacher + u"甲"_s;
    int copies = 0;
    for (const ValueCopy& copy : valueCopies())
        if (copy.list == BasicList::Teachers && copy.field == ListField::Name)
            copies += count(u"select count(*) from %1 where %2 = ?"_s.arg(QLatin1StringView(copy.table),
                                                                          QLatin1StringView(copy.column)),
                            {teacher});
    // The action renames there, its floor back, and so on: each rewrites
    // the same copies.
    bool forth = true;
    bool saved = true;
    const auto rename = [&] {
        saved &= saveListCell(BasicList::Teachers, ListField::Name, id, forth ? renamed : teacher).kind ==
                 SaveResult::Saved;
        forth = !forth;
    };
    // The floor: the list row and every copy rewritten by bare updates in
    // one transaction, after the one duplicate test.
    const auto floor = [&] {
        const QString from = forth ? teacher : renamed, to = forth ? renamed : teacher;
        Transaction tx(timetableDb);
        timetableDb.query(u"select 1 from tn where tn = ? and id <> ?"_s, {to, id});
        timetableDb.execute(u"update tn set tn = ? where id = ?"_s, {to, id});
        for (const ValueCopy& copy : valueCopies())
            if (copy.list == BasicList::Teachers && copy.field == ListField::Name)
                timetableDb.execute(u"update %1 set %2 = ? where %2 = ?"_s.arg(QLatin1StringView(copy.table),
                                                                               QLatin1StringView(copy.column)),
                                    {to, from});
        tx.commit();
        forth = !forth;
    };
    const Paired ms = pairedMs({rename}, {floor});
    if (!forth)
        rename();
    const bool fast = report("a teacher rename carried into every table", ms.ms, ms.floorMs);
    note(u"%1: %2 copies rewritten"_s.arg(teacher).arg(copies));
    if (!saved)
        note(u"the rename was refused"_s);
    return fast && saved;
}

bool benchTeacherDelete(const QString& path)
{
    const QString teacher = busiestTeacher();
    const QString id = firstValue(u"select id from tn where tn = ?"_s, {teacher});
    const int lessons = count(u"select count(*) from pn where tn = ?"_s, {teacher});
    const Snapshot before(path);
    bool deleted = true;
    const auto restore = [&] { before.restore(); };
    const Paired ms = pairedMs(
        {[&] { deleted &= deleteListEntry(BasicList::Teachers, id); }, restore},
        {[&] {
            Transaction tx(timetableDb);
            timetableDb.execute(u"delete from tn where id = ?"_s, {id});
            for (const ValueCopy& copy : valueCopies()) {
                if (copy.list != BasicList::Teachers || copy.field != ListField::Name)
                    continue;
                const QLatin1StringView table(copy.table), column(copy.column);
                if (copy.onDelete == OnDelete::DeleteRow)
                    timetableDb.execute(u"delete from %1 where %2 = ?"_s.arg(table, column), {teacher});
                else if (copy.onDelete == OnDelete::EmptyValue)
                    timetableDb.execute(u"update %1 set %2 = '' where %2 = ?"_s.arg(table, column), {teacher});
            }
             tx.commit();
         },
         restore});
    const bool fast = report("deleting a teacher with dependents", ms.ms, ms.floorMs);
    note(u"%1 with %2 placed lessons"_s.arg(teacher).arg(lessons));
    if (!deleted)
        note(u"the delete found no teacher"_s);
    return fast && deleted;
}

bool benchPeriodMove(const QString& path)
{
    // Every period of the school is named: the last one is emptied (its
    // lessons go with it) so that the one before it can move down.
    const Snapshot before(path);
    deleteListEntry(BasicList::Periods, firstValue(u"select max(id) from bn"_s));
    const QueryResult periods = timetableDb.query(u"select id, bn from bn order by id"_s);
    QString from, to;
    for (int i = 0; i + 1 < periods.rowCount() && from.isEmpty(); ++i)
        if (!periods.text(i, 1).isEmpty() && periods.text(i + 1, 1).isEmpty()) {
            from = periods.text(i, 0);
            to = periods.text(i + 1, 0);
        }
    if (from.isEmpty()) {
        note(u"no free period slot beside a named one"_s);
        return false;
    }
    const int lessons = count(u"select count(*) from pn where bd = ?"_s, {from});
    // The action moves the period down, its floor back up, and so on.
    bool forth = true;
    bool moved = true;
    const auto move = [&] {
        moved &= moveSlot(SlotTable::Periods, forth ? from : to, forth ? 1 : -1).moved;
        forth = !forth;
    };
    const auto floor = [&] {
        const QString a = forth ? from : to, b = forth ? to : from;
        Transaction tx(timetableDb);
        timetableDb.execute(u"update bn set id = ? where id = ?"_s, {u"*"_s + b, b});
        timetableDb.execute(u"update bn set id = ? where id = ?"_s, {b, a});
        timetableDb.execute(u"update pn set bd = ? where bd = ?"_s, {b, a});
        timetableDb.execute(u"update bn set id = ? where id = ?"_s, {a, u"*"_s + b});
        tx.commit();
        forth = !forth;
    };
    const Paired ms = pairedMs({move}, {floor});
    before.restore();
    const bool fast = report("a period move with its lessons", ms.ms, ms.floorMs);
    note(u"period %1 into %2 with %3 lessons"_s.arg(from, to).arg(lessons));
    if (!moved)
        note(u"the move was refused"_s);
    return fast && moved;
}

bool benchNameImport(const QString& path)
{
    // Into the activity list, emptied first: 999 new ids fit only an empty list.
    const Snapshot before(path);
    timetableDb.execute(u"delete from jt"_s);
    const Snapshot empty(path);
    QStringList names;
    for (int i = 1; i <= importRowLimit; ++i)
        names << u"活动%1"_s.arg(i);
    const QString block = names.join(u"\r\n"_s) + u"\r\n"_s;
    bool imported = true;
    const auto restore = [&] { empty.restore(); };
    const Paired ms = pairedMs(
        {[&] { imported &= importNames(BasicList::Activities, block).added == importRowLimit; }, restore},
        {[&] {
             Transaction tx(timetableDb);
             for (int i = 0; i < importRowLimit; ++i)
                 timetableDb.execute(u"insert into jt (id, jt) values (?, ?)"_s,
                                     {u"%1"_s.arg(i + 1, 3, 10, QChar(u'0')), names[i]});
             tx.commit();
         },
         restore});
    before.restore();
    const bool fast = report("the clipboard import of 999 names", ms.ms, ms.floorMs);
    if (!imported)
        note(u"the import was refused"_s);
    return fast && imported;
}

// --- the assignment window -----------------------------------------------------

// The centre of a grid cell in pixels of the grid.
QPoint cellPoint(const FlexGrid* grid, int row, int col)
{
    return grid->cellRect(row, col).center();
}

bool benchAssignmentSheet(Form9* form)
{
    FlexGrid* grid = form->MSFlexGrid2;
    const Paired ms = pairedMs({[form] { renderAssignmentSheet(form->sheetControls()); }}, {[] {
                                   timetableDb.query(u"select * from pp where jb = 'f' order by rowid"_s);
                                   timetableDb.query(u"select kn from kn order by id"_s);
                                   timetableDb.query(u"select cn from cn order by id"_s);
                                   timetableDb.query(u"select cn, kn, tn from fn order by rowid"_s);
                               }});
    int filled = 0;
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 1; c < grid->cols(); ++c)
            filled += grid->text(r, c).isEmpty() ? 0 : 1;
    const bool fast = report("rendering the assignment sheet", ms.ms, ms.floorMs);
    note(u"%1 classes x %2 subjects, %3 cells filled"_s.arg(grid->rows() - 1).arg(grid->cols() - 1).arg(filled));
    return fast && grid->rows() > 1 && grid->cols() > 1;
}

bool benchSheetDrop(Form9* form, const QString& path)
{
    FlexGrid* grid = form->MSFlexGrid2;
    // The first filled cell of the sheet, given to two teachers in turn.
    int row = -1, col = -1;
    for (int r = 1; r < grid->rows() && row < 0; ++r)
        for (int c = 1; c < grid->cols() && row < 0; ++c)
            if (!grid->text(r, c).isEmpty() && grid->text(r, c) != u"无教师"_s) {
                row = r;
                col = c;
            }
    if (row < 0) {
        note(u"no assigned cell on the sheet"_s);
        return false;
    }
    const QString cls = grid->text(row, 0), subject = grid->text(0, col);
    const int lessons = count(u"select count(*) from pn where cn = ? and kn = ?"_s, {cls, subject});
    ListBox* teachers = form->List5;
    const int first = pseudoItemCount(teachers);
    if (teachers->listCount() < first + 2) {
        note(u"no teachers to drag"_s);
        return false;
    }
    // Every round drops the same other teacher onto the cell, which takes
    // its placed and fixed lessons; the file is put back after the drop and
    // after the floor (and the sheet drawn again from it), untimed.
    const QString assigned = grid->text(row, col);
    // The list's items name the id before the teacher.
    const int index = teachers->list(first).endsWith(assigned) ? first + 1 : first;
    QString dropped;
    // The press lands on the item, as a real one does.
    const auto press = [&] {
        teachers->setListIndex(index);
        form->List5_MouseDown(Qt::LeftButton, teachers->visualItemRect(teachers->item(index)).center());
    };
    const Snapshot before(path);
    int wrong = 0;
    // The drop leaves another teacher assigned, shown on the sheet, and
    // none of the lessons; the floor the same teacher.
    const auto check = [&] {
        const QString stored = firstValue(u"select tn from fn where cn = ? and kn = ?"_s, {cls, subject});
        if (dropped.isEmpty())
            dropped = stored;
        if (stored != dropped || stored == assigned ||
            count(u"select count(*) from pn where cn = ? and kn = ?"_s, {cls, subject}) != 0)
            ++wrong;
    };
    const auto restore = [&] {
        before.restore();
        renderAssignmentSheet(form->sheetControls());
        press();
    };
    press();
    // The floor: the assignment's rows replaced by bare statements in one
    // transaction.
    const Paired ms = pairedMs({[&] { drags().dropOn(grid, cellPoint(grid, row, col)); },
                                [&] {
                                    check();
                                    if (grid->text(row, col) != dropped)
                                        ++wrong;
                                    restore();
                                }},
                               {[&] {
                                    Transaction tx(timetableDb);
                                    timetableDb.execute(u"delete from pn where cn = ? and kn = ?"_s, {cls, subject});
                                    timetableDb.execute(u"delete from gkn where cn = ? and kn = ?"_s, {cls, subject});
                                    timetableDb.execute(u"delete from fn where cn = ? and kn = ?"_s, {cls, subject});
                                    timetableDb.execute(u"insert into fn (id, tn, cn, kn) values (?, ?, ?, ?)"_s,
                                                        {u"001"_s, dropped, cls, subject});
                                    tx.commit();
                                },
                                [&] {
                                    check();
                                    restore();
                                }});
    drags().cancel();
    const bool fast = report("one drop on the sheet", ms.ms, ms.floorMs);
    note(u"%1 %2: %3 placed lessons removed by every drop"_s.arg(cls, subject).arg(lessons));
    if (wrong > 0)
        note(u"%1 rounds did not leave %2 assigned with no lessons"_s.arg(wrong).arg(dropped));
    return fast && wrong == 0 && lessons > 0;
}

bool benchConditionLists(Form9* form)
{
    const Paired ms = pairedMs({[form] {
                                   form->refillAssignmentList();
                                   form->refillFixedLessons();
                                   form->refillUnavailable(TeacherGroup{});
                               }},
                               {[] {
                                   timetableDb.query(u"select * from fn order by id, cd, kd, rowid"_s);
                                   timetableDb.query(u"select * from gkn order by id, cn, rowid"_s);
                                   timetableDb.query(u"select * from tn1 order by id, an, bn, rowid"_s);
                               }});
    const bool fast = report("filling the assignment, fixed-lesson and not-available lists", ms.ms, ms.floorMs);
    note(u"%1 + %2 + %3 rows"_s.arg(form->MSFlexGrid1->rows() - 1)
             .arg(form->MSFlexGrid7->rows() - 1)
             .arg(form->MSFlexGrid4->rows() - 1));
    return fast;
}

bool benchFixedLessonInsert(Form9* form, const QString& path)
{
    auto* conditions = qobject_cast<Form14*>(forms().show(formNames::Form14));
    if (!conditions)
        return false;
    // Every class of the first grade that has the subject assigned, on a slot
    // none of them has a fixed lesson on.
    const QString subject = firstValue(u"select kn from fn group by kn order by count(*) desc, kn limit 1"_s);
    const QString day = conditions->Combo1[0]->list(conditions->Combo1[0]->listCount() - 1);
    const QString period = conditions->Combo1[1]->list(0);
    const QueryResult classes = timetableDb.query(
        u"select cn from cn where substr(cn, 1, 2) = (select substr(cn, 1, 2) from cn order by id limit 1) "
        "and cn in (select cn from fn where kn = ?) "
        "and cn not in (select cn from gkn where an = ? and bn = ? and kn = ?) order by id"_s,
        {subject, day, period, subject});
    QStringList ticked;
    for (int i = 0; i < classes.rowCount(); ++i)
        ticked << classes.text(i, 0);
    ListBox* list = conditions->List3;
    for (int i = 0; i < list->listCount(); ++i)
        list->setSelected(i, ticked.contains(list->list(i)));
    conditions->Combo1[0]->setListIndex(conditions->Combo1[0]->listCount() - 1);
    conditions->Combo1[1]->setListIndex(0);
    conditions->Combo1[3]->setListIndex(conditions->Combo1[3]->findText(subject));
    const int before = count(u"select count(*) from gkn"_s);
    const Snapshot snapshot(path);
    int added = 0;
    const Paired ms = pairedMs(
        {[&] { conditions->Command4_Click(); },
         [&] {
             added = count(u"select count(*) from gkn"_s) - before;
             snapshot.restore();
         }},
        {[&] {
            Transaction tx(timetableDb);
            for (const QString& cls : ticked) {
                const QString classId = firstValue(u"select id from cn where cn = ?"_s, {cls});
                const QString teacher = firstValue(u"select tn from fn where cn = ? and kn = ?"_s, {cls, subject});
                timetableDb.execute(u"insert into gkn (id, cn, an, bn, kn, tn) values (?, ?, ?, ?, ?, ?)"_s,
                                    {classId, cls, day, period, subject, teacher});
            }
             tx.commit();
             timetableDb.query(u"select * from gkn order by id, cn, rowid"_s);
         },
         [&] { snapshot.restore(); }});
    const bool fast = report("a multi-class insert of fixed lessons (with the list refilled)", ms.ms, ms.floorMs);
    note(u"%1 classes, %2 rows written, %3 rows listed"_s.arg(ticked.size()).arg(added).arg(form->MSFlexGrid7->rows() - 1));
    forms().unload(formNames::Form14);
    return fast && added == ticked.size() && added > 1;
}

bool benchAssignmentWindow(const QString& path)
{
    // The sheet shows every class and every subject.
    const QueryResult subjects = timetableDb.query(u"select kn from kn order by id"_s);
    const QueryResult classes = timetableDb.query(u"select cn from cn order by id"_s);
    QStringList colname, rowname;
    for (int i = 0; i < subjects.rowCount(); ++i)
        colname << u"'"_s + subjects.text(i, 0) + u"'"_s;
    for (int i = 0; i < classes.rowCount(); ++i)
        rowname << u"'"_s + classes.text(i, 0) + u"'"_s;
    storeSheetChoice(colname.join(u','), rowname.join(u','));
    auto* form = qobject_cast<Form9*>(forms().show(formNames::Form9, WindowShow::Maximized));
    if (!form)
        return false;
    form->SSTab1->setTab(1);
    bool fast = benchAssignmentSheet(form);
    fast &= benchSheetDrop(form, path);
    fast &= benchConditionLists(form);
    fast &= benchFixedLessonInsert(form, path);
    forms().unload(formNames::Form9);
    return fast;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::printf("usage: bench_basic [large|medium] [--scale 1|2|4|8]\n");
        return 2;
    }
    judgeRatios(!size.medium);

    registerAllForms();
    bool fast = true;
    {
        // A refusal would stop the run at its message box; it is recorded
        // and told instead.
        TimetableFixture school(TimetableFixture::Listed);
        ScriptedDialogs dialogs;
        QElapsedTimer made;
        made.start();
        writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
        std::printf("%s school: %d lessons, written in %lld ms\n\n", qPrintable(size.name()),
                    count(u"select count(*) from pn"_s), static_cast<long long>(made.elapsed()));
        std::printf("| operation | median | floor | ratio | limit |\n|---|---:|---:|---:|---:|\n");
        const QString path = school.timetablePath();
        fast &= benchMenuOpen(school);
        fast &= benchBasicDataGrids();
        fast &= benchTeacherRename();
        fast &= benchTeacherDelete(path);
        fast &= benchPeriodMove(path);
        fast &= benchNameImport(path);
        fast &= benchAssignmentWindow(path);
        for (const QString& text : dialogs.texts())
            std::printf("told: %s\n", qPrintable(text));
        fast &= dialogs.texts().isEmpty();
        forms().destroyAll();
    }
    return fast ? 0 : 1;
}
