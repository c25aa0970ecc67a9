// Times the lesson engine on the large school against a floor: the same
// answers got by a hand-written minimal version, prepared statements of the
// bare SQLite C API on a copy of the same file, measured in the same run.
//     benchengine [large|medium] [--scale N] [rounds]
#include "school.h"
#include "timing.h"

#include "common/sharedstate.h"
#include "platform/dberror.h"
#include "platform/textcompare.h"
#include "engine/conflicts.h"
#include "engine/lessons.h"
#include "engine/slotswap.h"
#include "engine/weeks.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// --- the floor's bare SQLite -------------------------------------------------

int noCase(void*, int n1, const void* s1, int n2, const void* s2)
{
    // Registered as NOCASE on the floor's connection in place of SQLite's built-in collation,
    // which folds only ASCII, so that the floor's NOCASE comparisons go through compareNoCaseUtf8
    // on the raw UTF-8 bytes.
    return compareNoCaseUtf8(QByteArrayView(static_cast<const char*>(s1), n1),
                             QByteArrayView(static_cast<const char*>(s2), n2));
}

// Owns the floor's single connection to its copy of the school file. A failed open throws. Every
// Stmt of Floor is prepared on this handle.
class Raw {
public:
    explicit Raw(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, noCase);
        sqlite3_exec(db, "pragma journal_mode=delete", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close_v2(db); }
    // Resets every statement of the connection when the scope ends. Each
    // action of the floor ends so, as each call of the program's wrapper
    // does: a statement left on a row keeps the file's read transaction open
    // into the next round, which spares every later statement the lock and
    // the check of the file that one outside a transaction pays (about
    // twenty microseconds on this machine, most of a conflict test).
    [[nodiscard]] auto resetOnExit()
    {
        // The guard captures the handle by value and walks every prepared statement of the
        // connection with sqlite3_next_stmt, resetting each. A caller must keep the returned guard
        // in a named variable: a discarded one would run at once, which is what [[nodiscard]]
        // prevents.
        return qScopeGuard([d = db] {
            for (sqlite3_stmt* s = sqlite3_next_stmt(d, nullptr); s; s = sqlite3_next_stmt(d, s))
                sqlite3_reset(s);
        });
    }
    // Throws with the connection's own message. The floor's begin, commit and undo deletes go
    // through here, so a failed step ends the run through main's catch.
    void exec(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3* db = nullptr;
};

// One prepared statement, kept for the whole run, reset after each use.
class Stmt {
public:
    // Prepared once and reused by every round. The length of -1 makes SQLite read the SQL up to
    // its terminating NUL.
    Stmt(Raw& raw, const char* sql)
    {
        if (sqlite3_prepare_v2(raw.db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw.db));
    }
    ~Stmt() { sqlite3_finalize(s); }
    // Resets first, so a statement left on a row by an earlier use can be bound again. It then
    // binds the values as text at parameters 1, 2, … in order. SQLITE_TRANSIENT makes SQLite copy
    // the bytes, since each UTF-8 buffer dies at the end of its iteration. A reset does not clear
    // earlier bindings.
    Stmt& bind(std::initializer_list<QString> values)
    {
        sqlite3_reset(s);
        int i = 1;
        for (const QString& v : values) {
            const QByteArray u = v.toUtf8();
            sqlite3_bind_text(s, i++, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    // Binds without resetting, so it is chained after bind, as in moveRow.bind({four
    // texts}).bindId(5, rowid).
    Stmt& bindId(int index, qint64 rowid)
    {
        sqlite3_bind_int64(s, index, rowid);
        return *this;
    }
    // One step. It gives false on both the end of the rows and an error.
    bool row() { return sqlite3_step(s) == SQLITE_ROW; }
    // For statements whose row, if any, is not read. It accepts either a row or done, throws on
    // anything else, and resets so the next bind starts clean.
    void run()
    {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error("step");
        sqlite3_reset(s);
    }
    // Reads the current row's column as UTF-8 of the stated byte length. A NULL column comes out
    // as an empty string.
    QString text(int c) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    }
    qint64 id(int c) const { return sqlite3_column_int64(s, c); }

private:
    sqlite3_stmt* s = nullptr;
};

// The minimal version of each engine action.
struct Floor {
    // raw is declared first, so the connection exists before the Stmt members below are prepared
    // in declaration order.
    explicit Floor(const QString& path) : raw(path) {}
    Raw raw;
    Stmt teacherAt{raw, "select rowid, wk, rm from pn where tn = ? and an = ? and bn = ?"};
    Stmt placeAt{raw, "select rowid, wk, tn from pn where rm = ? and an = ? and bn = ?"};
    Stmt capacity{raw, "select bs from rm where rm = ? limit 1"};
    // Column positions used below: 0 rowid, 1 kn, 3 wk, 4 rmn, 7 lk, 8 tn, 9 rm. cellText, place,
    // swapPicked and lockedAt read these by index.
    Stmt cell{raw, "select rowid, kn, wkn, wk, rmn, jd, jm, lk, tn, rm from pn where cn = ? and an = ? and bn = ?"};
    Stmt assignment{raw, "select tn, zk from fn where cn = ? and kn = ? limit 1"};
    Stmt periodOf{raw, "select id, g from bn where bn = ? order by id limit 1"};
    Stmt dayOf{raw, "select id from an where an = ? order by id limit 1"};
    Stmt teacherId{raw, "select id from tn where tn = ? order by id limit 1"};
    // Sixteen values, bound by place in the table's column order.
    Stmt insert{raw, "insert into pn values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    Stmt moveRow{raw, "update pn set ad = ?, an = ?, bd = ?, bn = ? where rowid = ?"};
    Stmt flags{raw, "update pn set jm = ?, jd = ? where rowid = ?"};
    Stmt teacherClasses{raw, "select cn, lk from pn where tn = ? and an = ? and bn = ?"};

    // A clash is another row of the teacher at that day and period, not among leftOut, sharing a
    // week, in a different room under case-free comparison. Rows in the same room never clash. The
    // early return leaves the statement on a row, which the guard resets.
    bool teacherClash(const QString& t, const QString& d, const QString& p, const QString& wk, const QString& rm,
                      const QList<qint64>& leftOut = {})
    {
        const auto settled = raw.resetOnExit();
        teacherAt.bind({t, d, p});
        while (teacherAt.row())
            if (!leftOut.contains(teacherAt.id(0)) && weeksOverlap(wk, teacherAt.text(1)) && !equalsNoCase(teacherAt.text(2), rm))
                return true;
        return false;
    }
    // A room with no row in rm never clashes. Otherwise the overlapping rows in the room are
    // counted, and any row of another teacher is a clash at once. With only the same teacher's
    // rows, the lesson clashes when count + 1 exceeds bs. For example, with bs 2, one row gives 2
    // > 2, no clash, and two rows give 3 > 2, a clash.
    bool placeClash(const QString& t, const QString& rm, const QString& d, const QString& p, const QString& wk,
                    const QList<qint64>& leftOut = {})
    {
        const auto settled = raw.resetOnExit();
        capacity.bind({rm});
        if (!capacity.row())
            return false;
        const int most = capacity.text(0).toInt();
        placeAt.bind({rm, d, p});
        int count = 0;
        while (placeAt.row()) {
            if (leftOut.contains(placeAt.id(0)) || !weeksOverlap(wk, placeAt.text(1)))
                continue;
            ++count;
            if (!equalsNoCase(placeAt.text(2), t))
                return true;
        }
        return count + 1 > most;
    }
    // Concatenates kn and rmn of each row in the cell. place and swap discard the result, so here
    // it adds only the read of the cell.
    QString cellText(const QString& c, const QString& d, const QString& p)
    {
        const auto settled = raw.resetOnExit();
        QString text;
        cell.bind({c, d, p});
        while (cell.row())
            text += cell.text(1) + cell.text(4);
        return text;
    }
    // Everything runs in one transaction. The period and assignment rows are read without checking
    // that they exist. A row in the cell sharing a week throws "overlap". Both tests run before
    // the insert, so the new row never counts against itself. A test that finds a clash stores
    // "n", otherwise "y".
    void place(const QString& c, const QString& d, const QString& p, const QString& subject, const QString& pattern,
               const QString& wk, const QString& rm, const QString& rmn)
    {
        const auto settled = raw.resetOnExit();
        raw.exec("begin");
        periodOf.bind({p});
        periodOf.row();
        const QString periodId = periodOf.text(0);
        assignment.bind({c, subject});
        assignment.row();
        const QString teacher = assignment.text(0), zk = assignment.text(1);
        cell.bind({c, d, p});
        while (cell.row())
            if (weeksOverlap(wk, cell.text(3)))
                throw std::runtime_error("overlap");
        dayOf.bind({d});
        dayOf.row();
        const QString dayId = dayOf.text(0);
        teacherId.bind({teacher});
        // A teacher missing from tn is stored with the id "000".
        const QString tid = teacherId.row() ? teacherId.text(0) : u"000"_s;
        const QString jm = placeClash(teacher, rm, d, p, wk) ? u"n"_s : u"y"_s;
        const QString jd = teacherClash(teacher, d, p, wk, rm) ? u"n"_s : u"y"_s;
        insert.bind({c, dayId, d, periodId, p, subject, teacher, tid, jd, rm, jm, QString(), pattern, wk, rmn, zk}).run();
        cellText(c, d, p);
        raw.exec("commit");
    }
    // Opens no transaction itself, so it relies on its caller. It first collects the rows of both
    // cells, then moves each set to the other slot. Only then does it recompute both flags of
    // every moved row, with every collected rowid left out of the tests, so the two swapped cells
    // are not counted against each other.
    void swapPicked(const QString& c, const QString& ds, const QString& ps, const QString& dt, const QString& pt)
    {
        const auto settled = raw.resetOnExit();
        struct Row {
            qint64 id;
            QString tn, rm, wk;
        };
        std::vector<Row> fromSource, fromTarget;
        QList<qint64> moving;
        for (auto [rows, d, p] : {std::tuple{&fromSource, ds, ps}, std::tuple{&fromTarget, dt, pt}}) {
            cell.bind({c, d, p});
            while (cell.row()) {
                rows->push_back({cell.id(0), cell.text(8), cell.text(9), cell.text(3)});
                moving << cell.id(0);
            }
        }
        const auto ids = [&](const QString& d, const QString& p) {
            dayOf.bind({d});
            dayOf.row();
            periodOf.bind({p});
            periodOf.row();
            // Reads both ids after both steps; each statement is still on its own row, so dayOf's
            // text is still valid.
            return std::pair{dayOf.text(0), periodOf.text(0)};
        };
        const auto [sd, sp] = ids(ds, ps);
        const auto [td, tp] = ids(dt, pt);
        // Parameters 1 to 4 are ad, an, bd and bn; parameter 5 is the rowid.
        for (const Row& r : fromSource)
            moveRow.bind({td, dt, tp, pt}).bindId(5, r.id).run();
        for (const Row& r : fromTarget)
            moveRow.bind({sd, ds, sp, ps}).bindId(5, r.id).run();
        for (auto [rows, d, p] : {std::tuple{&fromSource, dt, pt}, std::tuple{&fromTarget, ds, ps}})
            for (const Row& r : *rows) {
                const bool jm = placeClash(r.tn, r.rm, d, p, r.wk, moving);
                const bool jd = teacherClash(r.tn, d, p, r.wk, r.rm, moving);
                flags.bind({jm ? u"n"_s : u"y"_s, jd ? u"n"_s : u"y"_s}).bindId(3, r.id).run();
            }
    }
    // True when any row of the class at that slot has lk "y". It has no guard of its own; the
    // caller's guard resets cell.
    bool lockedAt(const QString& c, const QString& d, const QString& p)
    {
        cell.bind({c, d, p});
        while (cell.row())
            if (cell.text(7) == u"y"_s)
                return true;
        return false;
    }
    // A lock on either cell refuses the swap silently. Otherwise the swap runs in one transaction,
    // and both cells are read again after the commit.
    void swap(const QString& c, const QString& ds, const QString& ps, const QString& dt, const QString& pt)
    {
        const auto settled = raw.resetOnExit();
        if (lockedAt(c, dt, pt) || lockedAt(c, ds, ps))
            return;
        raw.exec("begin");
        swapPicked(c, ds, ps, dt, pt);
        raw.exec("commit");
        cellText(c, ds, ps);
        cellText(c, dt, pt);
    }
    // Any locked row of the teacher at the source slot stops the move. Otherwise each distinct
    // class is collected once, and that class's two cells are swapped, all within one transaction.
    void move(const QString& t, const QString& ds, const QString& ps, const QString& dt, const QString& pt)
    {
        const auto settled = raw.resetOnExit();
        QStringList classes;
        teacherClasses.bind({t, ds, ps});
        while (teacherClasses.row()) {
            if (teacherClasses.text(1) == u"y"_s)
                return;
            if (!classes.contains(teacherClasses.text(0)))
                classes << teacherClasses.text(0);
        }
        for (const QString& c : classes)
            if (lockedAt(c, dt, pt) || lockedAt(c, ds, ps))
                return;
        raw.exec("begin");
        for (const QString& c : classes)
            swapPicked(c, ds, ps, dt, pt);
        raw.exec("commit");
    }
};

// --- timing ------------------------------------------------------------------

struct Figure {
    // The limit for the engine's median in milliseconds, printed and judged in main.
    QString name;
    double budgetMs;
    PairedTimes times;
};

// Fields in the column order of allLessons' query.
struct Lesson {
    QString cn, an, bn, kn, tn, rm, wk, lk;
};

// Read once from the engine's file before any timing. Every timed round undoes itself, so the
// picked lessons keep describing the file.
std::vector<Lesson> allLessons()
{
    const QueryResult r = timetableDb.query(u"select cn, an, bn, kn, tn, rm, wk, lk from pn order by rowid"_s);
    std::vector<Lesson> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                       r.text(i, 6), r.text(i, 7)});
    return out;
}

// Asks the engine's database, outside any timing, whether the class has no row at that slot.
bool classFree(const QString& c, const QString& d, const QString& p)
{
    return timetableDb.query(u"select 1 from pn where cn = ? and an = ? and bn = ? limit 1"_s, {c, d, p}).isEmpty();
}

bool teacherFree(const QString& t, const QString& d, const QString& p)
{
    return timetableDb.query(u"select 1 from pn where tn = ? and an = ? and bn = ? limit 1"_s, {t, d, p}).isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The size and the rounds, in either order.
    const SchoolArguments school = readSchoolArguments(app.arguments().mid(1));
    // A given count below 10, or one that is not a number (toInt gives 0), becomes 10.
    int rounds = 200;
    if (!school.rest.isEmpty())
        rounds = std::max(10, school.rest.first().toInt());
    QTextStream out(stdout);
    if (!school.valid || school.rest.size() > 1) {
        QTextStream(stderr) << "usage: benchengine [large|medium] [--scale 1|2|4|8] [rounds]\n";
        return 2;
    }
    judgeRatios(!school.medium);
    bool good = true;
    try {
        // The two files live in this directory, which is removed when it leaves scope.
        QTemporaryDir dir;
        const QString enginePath = dir.filePath(u"school.mdb"_s);
        const QString floorPath = dir.filePath(u"floor.mdb"_s);
        QElapsedTimer made;
        made.start();
        writeCachedSchool(enginePath, school.size(), schoolSeed);
        // The handle is closed while the file is copied, so the engine and the floor start from
        // the same bytes.
        timetableDb.close();
        QFile::copy(enginePath, floorPath);
        out << school.name() << " school written in " << made.elapsed() << " ms\n";
        timetableDb.open(enginePath);
        Floor floor(floorPath);

        const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
        const QStringList periods{u"第一节"_s, u"第二节"_s, u"第三节"_s, u"第四节"_s, u"第五节"_s,
                                  u"第六节"_s, u"第七节"_s, u"第八节"_s, u"第九节"_s, u"第十节"_s};
        // A fixed seed, so a run on the same school picks the same lessons and slots in the same
        // order.
        std::mt19937 pick(7);
        // Uniform enough for picking: pick() modulo n, giving 0 to n-1.
        const auto any = [&](int n) { return int(pick() % unsigned(n)); };
        const std::vector<Lesson> lessons = allLessons();
        const auto anyLesson = [&] { return lessons[size_t(any(int(lessons.size())))]; };

        Figure teacherTest{u"teacherConflict"_s, 0.5, {}};
        Figure placeTest{u"placeConflict"_s, 0.5, {}};
        // The conflict tests only read, so they have no undo. They get five times the rounds of
        // the writing actions.
        for (int i = 0; i < rounds * 5; ++i) {
            const Lesson l = anyLesson();
            const QString d = days.at(any(5)), p = periods.at(any(10));
            teacherTest.times.round({[&] { teacherConflict(l.tn, d, p, l.wk, l.rm); }},
                                    {[&] { floor.teacherClash(l.tn, d, p, l.wk, l.rm); }});
            placeTest.times.round({[&] { placeConflict(l.tn, l.rm, d, p, l.wk); }},
                                  {[&] { floor.placeClash(l.tn, l.rm, d, p, l.wk); }});
        }

        Figure placing{u"placing one lesson (both tests and its writes)"_s, 5, {}};
        for (int done = 0; done < rounds;) {
            const Lesson l = anyLesson();
            const QString d = days.at(any(5)), p = periods.at(any(10));
            // Only free class slots are timed. A skipped pick does not count as a round.
            if (!classFree(l.cn, d, p))
                continue;
            // A lesson whose room differs from its class name is placed in that room. Otherwise
            // the engine is given the literal room below and the floor an empty rmn.
            const bool inPlace = l.rm != l.cn;
            QString pattern = u"单周"_s;
            // The floor gets weeks computed once here, untimed, while the engine gets a fresh
            // pattern string in each round.
            const QString wk = weekListFromPattern(pattern, {}).weeks;
            placing.times.round({[&] {
                                     QString pat = u"单周"_s;
                                     placeSubject(l.cn, d, p, l.kn, pat, QString(), inPlace ? l.rm : u"默认"_s);
                                 },
                                 [&] { deleteCellLessons(l.cn, d, p); }},
                                {[&] { floor.place(l.cn, d, p, l.kn, pattern, wk, l.rm, inPlace ? l.rm : QString()); },
                                 [&] { floor.raw.exec("delete from pn where rowid = (select max(rowid) from pn)"); }});
            ++done;
        }

        Figure swapping{u"class slot swap (swapClassCells)"_s, 20, {}};
        for (int done = 0; done < rounds;) {
            const Lesson l = anyLesson();
            const QString d = days.at(any(5)), p = periods.at(any(10));
            // Skips a target equal to the lesson's own slot, and any pair with a locked cell, so
            // every timed swap actually moves rows.
            if ((l.an == d && l.bn == p) || classLockedAt(l.cn, l.an, l.bn) || classLockedAt(l.cn, d, p))
                continue;
            // The undo swaps back with source and target reversed. The floor's undo calls
            // swapPicked directly, without the lock check.
            swapping.times.round({[&] { swapClassCells(l.cn, l.an, l.bn, d, p); },
                                  [&] { swapClassSlots(l.cn, d, p, l.an, l.bn); }},
                                 {[&] { floor.swap(l.cn, l.an, l.bn, d, p); },
                                  [&] {
                                      floor.raw.exec("begin");
                                      floor.swapPicked(l.cn, d, p, l.an, l.bn);
                                      floor.raw.exec("commit");
                                  }});
            ++done;
        }

        Figure moving{u"teacher move (moveTeacherLessonChecked)"_s, 20, {}};
        for (int done = 0; done < rounds;) {
            const Lesson l = anyLesson();
            const QString d = days.at(any(5)), p = periods.at(any(10));
            // Skips lessons with no teacher, targets where the teacher is busy and locked sources.
            if (l.tn == u"无教师"_s || !teacherFree(l.tn, d, p) || teacherLockedAt(l.tn, l.an, l.bn))
                continue;
            // An untimed trial. A refused move is skipped, and an accepted one is moved back, so
            // each timed round starts from the original layout and is then undone the same way.
            const SwapOutcome o = moveTeacherLessonChecked(l.tn, l.an, l.bn, d, p);
            if (!o.refusal.isEmpty())
                continue;
            moveTeacherLesson(l.tn, d, p, l.an, l.bn);
            moving.times.round({[&] { moveTeacherLessonChecked(l.tn, l.an, l.bn, d, p); },
                                [&] { moveTeacherLesson(l.tn, d, p, l.an, l.bn); }},
                               {[&] { floor.move(l.tn, l.an, l.bn, d, p); },
                                [&] { floor.move(l.tn, d, p, l.an, l.bn); }});
            ++done;
        }

        out << "\n| operation | engine median ms | engine p90 ms | floor median ms | ratio | limit ms |\n"
               "|---|---:|---:|---:|---:|---:|\n";
        // A floor median of zero gives a ratio of 0.
        for (const Figure* f : {&teacherTest, &placeTest, &placing, &swapping, &moving}) {
            const double e = medianOf(f->times.ms), fl = medianOf(f->times.floorMs);
            const double ratio = fl > 0 ? e / fl : 0;
            out << "| " << f->name << " | " << QString::number(e, 'f', 3) << " | "
                << QString::number(p90Of(f->times.ms), 'f', 3) << " | " << QString::number(fl, 'f', 3) << " | "
                << QString::number(ratio, 'f', 2) << " | " << f->budgetMs << " |" << (e <= f->budgetMs ? "" : " SLOW")
                << floorGoalMark(ratio) << "\n";
            // A figure passes only if its median is within its budget and its ratio within the
            // floor goal.
            good &= e <= f->budgetMs && withinFloorGoal(ratio);
        }
        timetableDb.close();
    } catch (const AppError& e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        return 1;
    }
    // A slow or over-ratio run exits with 2, the same code as a usage error.
    return good ? 0 : 2;
}
