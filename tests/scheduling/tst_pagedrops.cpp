/*
 * Checks drops of one cell onto another on the teacher and class pages. checkTeacherDrop is judged
 * on the lessons of both slots alone. dropTeacherCell and dropClassCell run against the school
 * that SchoolFixture sets up, and each returns a CellDrop whose moved, refusal, source and target
 * are compared. A drop that does not move must leave every pn row as it was.
 */
#include "schools.h"
#include "coretestmain.h"
#include "pagelessons.h"

#include "engine/lessons.h"
#include "engine/pagecells.h"
#include "engine/pagedrops.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const QString c1 = u"一班"_s;
const QString c2 = u"1'班"_s;

// Reads one class's lessons in one slot as one string per row, such as 语文|张三, ordered by kn so the
// comparison does not depend on insertion order.
QStringList lessonsAt(const QString& cls, const QString& day, const QString& period)
{
    return F::rows(u"select kn, tn from pn where cn = ? and an = ? and bn = ? order by kn"_s, {cls, day, period});
}
} // namespace

Q_DECLARE_METATYPE(QVector<PageLesson>)

class TestPageDrops : public QObject {
    Q_OBJECT
private slots:
    void aTeacherDropIsDecidedByTheLessonsOfBothSlots_data()
    {
        QTest::addColumn<QVector<PageLesson>>("source");
        QTest::addColumn<QVector<PageLesson>>("target");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("refusal");
        const QVector<PageLesson> none;
        const QVector<PageLesson> one{pageCellLesson(c1, u"语文"_s)};
        const QVector<PageLesson> other{pageCellLesson(c2, u"数学"_s)};
        const QVector<PageLesson> two{pageCellLesson(c1, u"语文"_s, u"单周"_s), pageCellLesson(c1, u"数学"_s, u"双周"_s)};
        // Empty onto empty and onto a cell reading alike neither move nor refuse. Only an empty
        // target accepts the source, whether the source holds one lesson or two.
        QTest::newRow("empty onto empty") << none << none << false << QString();
        QTest::newRow("onto a cell reading alike") << one << one << false << QString();
        // Dropping an empty cell onto a lesson gets its own refusal text. This differs from the
        // text used when the target already holds other lessons.
        QTest::newRow("empty onto a lesson") << none << one << false << u"选择教师后向空白处调"_s;
        QTest::newRow("onto another lesson") << one << other << false << u"只能向空白处调"_s;
        QTest::newRow("two onto one") << two << one << false << u"只能向空白处调"_s;
        QTest::newRow("onto an empty cell") << one << none << true << QString();
        QTest::newRow("two onto an empty cell") << two << none << true << QString();
    }
    void aTeacherDropIsDecidedByTheLessonsOfBothSlots()
    {
        QFETCH(QVector<PageLesson>, source);
        QFETCH(QVector<PageLesson>, target);
        QFETCH(bool, moves);
        QFETCH(QString, refusal);
        const TeacherDropCheck check = checkTeacherDrop(source, target);
        QCOMPARE(check.moves, moves);
        QCOMPARE(check.refusal, refusal);
    }

    void aTeacherDropMovesOrSaysWhyNot_data()
    {
        QTest::addColumn<QString>("toDay");
        QTest::addColumn<QString>("toPeriod");
        QTest::addColumn<bool>("lockTeacher");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("onto itself") << u"星期一"_s << u"第一节"_s << false << false << QString();
        QTest::newRow("onto a lesson") << u"星期二"_s << u"第五节"_s << false << false << u"只能向空白处调"_s;
        QTest::newRow("locked") << u"星期三"_s << u"第一节"_s << true << false << u"张三锁定！"_s;
        QTest::newRow("onto an empty slot") << u"星期三"_s << u"第一节"_s << false << true << QString();
    }
    void aTeacherDropMovesOrSaysWhyNot()
    {
        QFETCH(QString, toDay);
        QFETCH(QString, toPeriod);
        QFETCH(bool, lockTeacher);
        QFETCH(bool, moved);
        QFETCH(QString, refusal);
        SchoolFixture school;
        // Marks every Monday row of 张三 with lk y, which includes the source lessons, so the drop
        // is refused with a text naming the teacher.
        if (lockTeacher)
            F::exec(u"update pn set lk = 'y' where tn = '张三' and an = '星期一'"_s);
        // All of pn in rowid order, kept so a drop that does not move can be shown to change no
        // row.
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        const QString mon = u"星期一"_s, first = u"第一节"_s;
        const CellDrop d = dropTeacherCell(u"张三"_s, mon, first, toDay, toPeriod);
        QCOMPARE(d.moved, moved);
        QCOMPARE(d.refusal, refusal);
        // Whatever the reason, a drop that does not move returns two empty cell views.
        if (!moved) {
            QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
            QCOMPARE(d.source, CellView{});
            QCOMPARE(d.target, CellView{});
            return;
        }
        // Both classes 张三 teaches there come along.
        QCOMPARE(lessonsAt(c1, toDay, toPeriod), QStringList{u"语文|张三"_s});
        QCOMPARE(lessonsAt(c2, toDay, toPeriod), QStringList{u"数学|张三"_s});
        // The source slot of 一班 is left without lessons, matching the empty source view.
        QCOMPARE(lessonsAt(c1, mon, first), QStringList());
        QCOMPARE(d.source, CellView{});
        // The returned target view must equal teacherCellView over the lessons read again from the
        // table after the move.
        QCOMPARE(d.target, teacherCellView(teacherCellLessons(u"张三"_s, toDay, toPeriod)));
        QVERIFY(d.target.text.contains(u"一班 语文 "_s));
        QVERIFY(d.target.text.contains(u"1'班 数学 "_s));
    }

    void aClassDropExchangesUnlessBothCellsReadAlike_data()
    {
        QTest::addColumn<QString>("fromDay");
        QTest::addColumn<QString>("fromPeriod");
        QTest::addColumn<QString>("toDay");
        QTest::addColumn<QString>("toPeriod");
        QTest::addColumn<bool>("lockTarget");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("refusal");
        const QString mon = u"星期一"_s, tue = u"星期二"_s, wed = u"星期三"_s;
        const QString first = u"第一节"_s, second = u"第二节"_s, fifth = u"第五节"_s;
        // 一班 has no lesson at tue 第一节 or mon 第二节, so that drop, like a drop onto itself, ends with
        // no move and no refusal.
        QTest::newRow("onto itself") << mon << first << mon << first << false << false << QString();
        QTest::newRow("empty onto empty") << tue << first << mon << second << false << false << QString();
        // Locking 一班's 美术, which sits at the target, refuses the exchange with a text that names
        // no teacher.
        QTest::newRow("a locked target") << mon << first << wed << fifth << true << false << u"锁定！"_s;
        QTest::newRow("an exchange") << mon << first << wed << fifth << false << true << QString();
    }
    void aClassDropExchangesUnlessBothCellsReadAlike()
    {
        QFETCH(QString, fromDay);
        QFETCH(QString, fromPeriod);
        QFETCH(QString, toDay);
        QFETCH(QString, toPeriod);
        QFETCH(bool, lockTarget);
        QFETCH(bool, moved);
        QFETCH(QString, refusal);
        SchoolFixture school;
        if (lockTarget)
            F::exec(u"update pn set lk = 'y' where cn = ? and kn = '美术'"_s, {c1});
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        const CellDrop d = dropClassCell(c1, fromDay, fromPeriod, toDay, toPeriod);
        QCOMPARE(d.moved, moved);
        QCOMPARE(d.refusal, refusal);
        if (!moved) {
            QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
            return;
        }
        // After the exchange, 语文 sits alone at the target. The source holds the two lessons of 王五,
        // listed in kn order.
        QCOMPARE(lessonsAt(c1, toDay, toPeriod), QStringList{u"语文|张三"_s});
        QCOMPARE(lessonsAt(c1, fromDay, fromPeriod), (QStringList{u"体育|王五"_s, u"美术|王五"_s}));
        // Both views equal classCellView read after the exchange, and the class page shows only
        // the subject.
        QCOMPARE(d.target, classCellView(c1, toDay, toPeriod));
        QCOMPARE(d.source, classCellView(c1, fromDay, fromPeriod));
        QCOMPARE(d.target.text, u"语文"_s);
    }
};

TEST_RUNNER(TestPageDrops)
#include "tst_pagedrops.moc"
