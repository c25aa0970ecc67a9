/*
 * Exercises placeSubject, which either refuses a drop with a message or writes one pn row and
 * returns the slot's cell text and red flag. It also covers classCellView, deleting a cell's or a
 * class's lessons, class and teacher locks, public-period refusals, and rollback when an insert
 * fails. fillAssignments writes the school and the fn assignments that give each class subject its
 * teacher. Each test builds on an empty TimetableFixture, and rows from lessonRows before and
 * after a call show exactly what the call wrote.
 */
#include "patternweeks.h"
#include "schools.h"
#include "tablerows.h"
#include "coretestmain.h"

#include "engine/lessons.h"

using namespace Qt::StringLiterals;

namespace {

void assign(const QString& className, const QString& subject, const QString& teacher, const QString& zk = {})
{
    // The id, kd and cd columns are left empty. zk is carried through and later shows up as the
    // last column of a placed lesson.
    TimetableFixture::exec(u"insert into fn (cn, kn, tn, id, kd, cd, zk) values (?, ?, ?, '', '', '', ?)"_s,
                           {className, subject, teacher, zk});
}

// The school with its assignments: 初一1班 语文 张三, 数学 李四, 英语 无教师;
// Class'A P'E O'Brien; 初一2班 语文 张三.
void fillAssignments()
{
    writeLessonSchool();
    assign(u"初一1班"_s, u"语文"_s, u"张三"_s);
    assign(u"初一1班"_s, u"数学"_s, u"李四"_s);
    assign(u"初一1班"_s, u"英语"_s, u"无教师"_s);
    assign(u"Class'A"_s, u"P'E"_s, u"O'Brien"_s, u"z'k"_s);
    assign(u"初一2班"_s, u"语文"_s, u"张三"_s);
}

} // namespace

class TestLessons : public QObject {
    Q_OBJECT
private slots:
    // Each refusal in the order the drop checks them; nothing is written.
    void placingRefusesInOrder_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");

        const QString publicPeriod = u"公共活动处不可排课"_s;
        // 体育 has no assignment, yet the public period is refused first.
        QTest::newRow("public period before a missing teacher")
            << u"课间操"_s << u"体育"_s << u"特定周次"_s << QString() << publicPeriod;
        // A period named " " is a separator row and is refused like a public activity.
        QTest::newRow("separator row") << u" "_s << u"语文"_s << u"每周"_s << QString() << publicPeriod;
        // The missing teacher is reported before the empty specific-week text is checked.
        QTest::newRow("no teacher before a bad week text")
            << u"第一节"_s << u"体育"_s << u"特定周次"_s << QString() << u"初一1班  体育  没有教师任教"_s;
        // The full-width comma is refused before any overlap is looked for, although weeks 1 and 3
        // would overlap the odd 语文 lesson.
        QTest::newRow("bad week text before an overlap")
            << u"第一节"_s << u"数学"_s << u"特定周次"_s << u"1，3"_s << u"请使用英文状态下的逗号"_s;
        // Every week overlaps the odd weeks of the 语文 lesson at 第一节, and the refusal names both
        // subjects and patterns.
        QTest::newRow("every week over odd weeks")
            << u"第一节"_s << u"数学"_s << u"每周"_s << QString() << u"数学 每周和语文 单周开课时间冲突，如替换先删除。"_s;
        // A lesson of the same subject also blocks overlapping weeks.
        QTest::newRow("the same subject counts too")
            << u"第一节"_s << u"语文"_s << u"单周"_s << QString() << u"语文 单周和语文 单周开课时间冲突，如替换先删除。"_s;
        // Weeks 3 and 5 are odd and overlap 语文. The refusal quotes the week text trimmed, as
        // "3,5-6".
        QTest::newRow("specific weeks quoted as trimmed")
            << u"第一节"_s << u"英语"_s << u"特定周次"_s << u" 3,5-6 "_s
            << u"英语 3,5-6和语文 单周开课时间冲突，如替换先删除。"_s;
    }

    void placingRefusesInOrder()
    {
        QFETCH(QString, period);
        QFETCH(QString, subject);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        TimetableFixture f;
        fillAssignments();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s});
        lessonBuilder().lessonsFromText({u"初一1班|星期一|课间操|语文|张三|初一1班|双周"_s});
        // Taken after the setup lessons, so any write by the refused call would make the
        // comparison fail.
        const QStringList before = lessonRows();
        const Placement p = placeSubject(u"初一1班"_s, u"星期一"_s, period, subject, pattern, text, u"默认"_s);
        QVERIFY(!p.placed);
        QCOMPARE(p.refusal, refusal);
        QCOMPARE(lessonRows(), before);
    }

    // The stored row column by column and the cell it gives.
    void placingWritesTheRowAndTheCell_data()
    {
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("red");

        // Weeks 01 to 30 joined with commas, as stored for 每周.
        const QString all = everyWeekListText();
        // The expected row is pn without rowid: cn|ad|an|bd|bn|kn|tn|id|jd|rm|jm|lk|wkn|wk|rmn|zk.
        // With 默认 as the place, rm is the class name and nothing is shown, so the cell is the
        // subject alone.
        QTest::newRow("every week in the own room")
            << QStringList{} << u"初一1班"_s << u"语文"_s << u"每周"_s << QString() << u"默认"_s
            << u"初一1班|001|星期一|001|第一节|语文|张三|001|y|初一1班|y||每周|"_s + all + u"||"_s << u"语文"_s << false;
        // A chosen place is stored as rm and as the shown name, and the cell adds it after the
        // subject.
        QTest::newRow("every week in a place")
            << QStringList{} << u"初一1班"_s << u"数学"_s << u"每周"_s << QString() << u"机房"_s
            << u"初一1班|001|星期一|001|第一节|数学|李四|002|y|机房|y||每周|"_s + all + u"|机房|"_s << u"数学 机房"_s
            << false;
        // The cell joins the slot's lessons with "|", each as "subject pattern place". 数学 is
        // placed later but listed first, and the own-room lesson ends in a space for its blank
        // place.
        QTest::newRow("even weeks beside odd weeks, subject order, own-room blank")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s} << u"初一1班"_s << u"数学"_s
            << u"双周"_s << QString() << u"机房"_s
            << u"初一1班|001|星期一|001|第一节|数学|李四|002|y|机房|y||双周|"_s + evenWeekListText() + u"|机房|"_s
            << u"数学 双周 机房|语文 单周 "_s << false;
        // 无教师 stores id 000. The week text " 3,1-2 " is stored trimmed as the pattern, and its
        // weeks are sorted and zero-padded to 01,02,03.
        QTest::newRow("specific weeks, trimmed")
            << QStringList{} << u"初一1班"_s << u"英语"_s << u"特定周次"_s << u" 3,1-2 "_s << u"默认"_s
            << u"初一1班|001|星期一|001|第一节|英语|无教师|000|y|初一1班|y||3,1-2|01,02,03||"_s
            << u"英语 3,1-2 "_s << false;
        // 张三 already teaches 初一2班 in 实验室 every week, so the lesson is still placed but jd is 'n'
        // and the cell is red.
        QTest::newRow("teacher busy in another place: red")
            << QStringList{u"初一2班|星期一|第一节|语文|张三|实验室|每周"_s} << u"初一1班"_s << u"语文"_s << u"单周"_s
            << QString() << u"机房"_s
            << u"初一1班|001|星期一|001|第一节|语文|张三|001|n|机房|y||单周|"_s + oddWeekListText() + u"|机房|"_s
            << u"语文 单周 机房"_s << true;
        // The same teacher in 实验室 is a combined class over capacity 1, so jm is 'n' and the cell
        // is red.
        QTest::newRow("combined class over capacity: red")
            << QStringList{u"初一2班|星期一|第一节|语文|张三|实验室|每周"_s} << u"初一1班"_s << u"语文"_s
            << u"每周"_s << QString() << u"实验室"_s
            << u"初一1班|001|星期一|001|第一节|语文|张三|001|y|实验室|n||每周|"_s + all + u"|实验室|"_s
            << u"语文 实验室"_s << true;
        // Quoted names are stored unchanged, and the assignment's zk z'k becomes the row's last
        // column.
        QTest::newRow("names with quotes and the assignment copy")
            << QStringList{} << u"Class'A"_s << u"P'E"_s << u"每周"_s << QString() << u"默认"_s
            << u"Class'A|001|星期一|001|第一节|P'E|O'Brien|003|y|Class'A|y||每周|"_s + all + u"||z'k"_s << u"P'E"_s
            << false;
        // The existing lesson's jm is set to 'n' before placing, and the cell stays red although
        // the new lesson itself clashes with nothing.
        QTest::newRow("a stale flag of the cell keeps it red")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|单周|||"_s} << u"初一1班"_s << u"英语"_s
            << u"双周"_s << QString() << u"默认"_s
            << u"初一1班|001|星期一|001|第一节|英语|无教师|000|y|初一1班|y||双周|"_s + evenWeekListText() + u"||"_s
            << u"英语 双周 |语文 单周 "_s << true;
    }

    void placingWritesTheRowAndTheCell()
    {
        QFETCH(QStringList, placed);
        QFETCH(QString, className);
        QFETCH(QString, subject);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, place);
        QFETCH(QString, row);
        QFETCH(QString, cell);
        QFETCH(bool, red);
        TimetableFixture f;
        fillAssignments();
        lessonBuilder().lessonsFromText(placed);
        // Only this row's data tag marks the existing lesson, so the other rows start with clear
        // flags.
        if (QString(QTest::currentDataTag()).startsWith(u"a stale flag"_s))
            f.exec(u"update pn set jm = 'n'"_s);
        const QStringList before = lessonRows();
        const Placement p = placeSubject(className, u"星期一"_s, u"第一节"_s, subject, pattern, text, place);
        QVERIFY2(p.placed, qPrintable(p.refusal));
        QCOMPARE(p.refusal, QString());
        const QStringList after = lessonRows();
        // Earlier rows stay unchanged and exactly one row is appended.
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.size(), before.size() + 1);
        // section from field 1 drops the rowid, which is not fixed in the expected row.
        QCOMPARE(after.last().section(u'|', 1), row);
        QCOMPARE(p.cell.text, cell);
        QCOMPARE(p.cell.red, red);
        // The cell returned by placeSubject matches a fresh read of the same slot.
        QCOMPARE(classCellView(className, u"星期一"_s, u"第一节"_s), p.cell);
    }

    void aFlaggedLessonDeletedLeavesTheCellNormal()
    {
        TimetableFixture f;
        fillAssignments();
        lessonBuilder().lessonsFromText({u"初一1班|星期二|第二节|语文|张三|初一1班|单周"_s});
        lessonBuilder().lessonsFromText({u"初一1班|星期二|第二节|数学|李四|机房|双周"_s});
        // A cleared teacher flag on one lesson turns the whole cell red.
        f.exec(u"update pn set jd = 'n' where kn = '数学'"_s);
        QCOMPARE(classCellView(u"初一1班"_s, u"星期二"_s, u"第二节"_s), (CellView{u"数学 双周 机房|语文 单周 "_s, true}));
        f.exec(u"delete from pn where kn = '数学'"_s);
        // With the flagged row gone, the cell is read again without red.
        QCOMPARE(classCellView(u"初一1班"_s, u"星期二"_s, u"第二节"_s), (CellView{u"语文 单周 "_s, false}));
    }

    void publicPeriods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("public activity") << u"课间操"_s << u"公共活动处不可排课"_s;
        QTest::newRow("separator") << u" "_s << u"公共活动处不可排课"_s;
        QTest::newRow("lesson period") << u"第一节"_s << QString();
        QTest::newRow("no such period") << u"第九节"_s << QString();
        QTest::newRow("empty name") << QString() << QString();
    }

    void publicPeriods()
    {
        QFETCH(QString, period);
        QFETCH(QString, refusal);
        TimetableFixture f;
        QCOMPARE(publicPeriodRefusal(period), refusal);
    }

    // Rows 1 and 2 are the slot's lessons, one of them locked, and both go. An empty CellView is
    // returned. The class delete matches class'a ignoring case and removes rows 4 and 5, the
    // locked one included. Deleting an empty slot changes nothing.
    void deletingLessonsTakesLockedOnesAndOnlyTheirCellOrClass()
    {
        TimetableFixture f;
        fillAssignments();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|单周|y"_s, u"初一1班|星期一|第一节|数学|李四|机房|双周"_s,
                    u"初一1班|星期一|第二节|语文|张三|初一1班|每周"_s, u"Class'A|星期一|第一节|P'E|O'Brien|Class'A|每周"_s,
                    u"Class'A|星期二|第一节|P'E|O'Brien|Class'A|每周|y"_s, u"初一2班|星期一|第一节|语文|张三|实验室|每周"_s});
        QCOMPARE(deleteCellLessons(u"初一1班"_s, u"星期一"_s, u"第一节"_s), CellView{});
        QCOMPARE(f.rows(u"select rowid from pn order by rowid"_s), (QStringList{"3", "4", "5", "6"}));
        deleteClassLessons(u"class'a"_s);
        QCOMPARE(f.rows(u"select rowid from pn order by rowid"_s), (QStringList{"3", "6"}));
        deleteCellLessons(u"初一1班"_s, u"星期三"_s, u"第一节"_s);
        QCOMPARE(f.rows(u"select rowid from pn order by rowid"_s), (QStringList{"3", "6"}));
    }

    void lockingWritesTheFlagOfAClassOrATeacher()
    {
        TimetableFixture f;
        fillAssignments();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s, u"初一1班|星期一|第二节|数学|李四|机房|每周"_s,
                    u"初一2班|星期一|第三节|语文|张三|初一2班|每周"_s, u"Class'A|星期一|第一节|P'E|O'Brien|Class'A|每周"_s});
        setClassLock(u"初一1班"_s, true);
        // Only 初一1班's rows get 'y'; other rows keep their empty lock.
        QCOMPARE(f.rows(u"select lk from pn order by rowid"_s), (QStringList{"y", "y", "", ""}));
        setTeacherLock(u"张三"_s, false);
        // Unlocking writes 'n' on all of 张三's rows, across classes; it does not clear the field.
        QCOMPARE(f.rows(u"select lk from pn order by rowid"_s), (QStringList{"n", "y", "n", ""}));
        // The teacher is matched ignoring case, so o'brien locks O'Brien's row.
        setTeacherLock(u"o'brien"_s, true);
        QCOMPARE(f.rows(u"select lk from pn order by rowid"_s), (QStringList{"n", "y", "n", "y"}));
    }

    void aFailedPlacementWritesNothing()
    {
        TimetableFixture f;
        fillAssignments();
        f.exec(u"insert into dn (tn) values ('old')"_s);
        // The trigger makes every insert into pn fail, so placeSubject has to throw AppError.
        f.exec(u"create trigger refuse before insert on pn begin select raise(abort, 'refused'); end"_s);
        QString pattern = u"特定周次"_s;
        QVERIFY_THROWS_EXCEPTION(AppError, placeSubject(u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"语文"_s, pattern,
                                                        u"1-3"_s, u"默认"_s));
        QCOMPARE(lessonRows(), QStringList{});
        // dn keeps exactly its one row after the failed placement.
        QCOMPARE(f.rows(u"select tn from dn"_s), QStringList{u"old"_s});
        // No transaction is left open after the throw.
        QVERIFY(!timetableDb.inTransaction());
    }

private:
    // Thirty weeks, zero-padded and comma-joined, must match the week lists the fixture's patterns
    // give.
    static QString everyWeekListText()
    {
        QStringList w;
        for (int i = 1; i <= 30; ++i)
            w << QString::asprintf("%02d", i);
        return w.join(u',');
    }
    static QString oddWeekListText()
    {
        QStringList w;
        for (int i = 1; i <= 30; i += 2)
            w << QString::asprintf("%02d", i);
        return w.join(u',');
    }
    static QString evenWeekListText()
    {
        QStringList w;
        for (int i = 2; i <= 30; i += 2)
            w << QString::asprintf("%02d", i);
        return w.join(u',');
    }
};

TEST_RUNNER(TestLessons)
#include "tst_lessons.moc"
