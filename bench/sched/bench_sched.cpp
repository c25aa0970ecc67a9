// Times the scheduling window on a school of 100 classes, 300 teachers and
// 4,000 lessons: building a class, a teacher and a place page, and switching
// pages by a click on the tree. Each figure is the median of its runs,
// printed beside the time it must stay under.

#include "menutestsupport.h"
#include "scripteddialogs.h"
#include "timetablefixture.h"

#include "scheduling/Form8.h"
#include "platform/database.h"
#include "platform/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int classCount = 100;
constexpr int teacherCount = 300;
constexpr int placeCount = 20;
constexpr int runs = 15;

QString id3(int n)
{
    return u"%1"_s.arg(n, 3, 10, QChar(u'0'));
}

// Five days of eight lesson periods, every slot of every class filled.
void makeSchool()
{
    Transaction tx(timetableDb);
    const QStringList subjects{u"语文"_s, u"数学"_s, u"英语"_s, u"物理"_s, u"化学"_s,
                               u"生物"_s, u"历史"_s, u"地理"_s, u"音乐"_s, u"体育"_s};
    for (int i = 0; i < subjects.size(); ++i)
        timetableDb.execute(u"insert into kn (id, kn, spare) values (?, ?, '')"_s, {id3(i + 1), subjects[i]});
    for (int c = 1; c <= classCount; ++c)
        timetableDb.execute(u"insert into cn (id, cn) values (?, ?)"_s, {id3(c), u"高%1班"_s.arg(c)});
    for (int t = 1; t <= teacherCount; ++t)
        timetableDb.execute(u"insert into tn (id, tn, jn, gn) values (?, ?, '', '')"_s, {id3(t), u"教师%1"_s.arg(t)});
    for (int p = 1; p <= placeCount; ++p)
        timetableDb.execute(u"insert into rm (id, rm, bs) values (?, ?, '2')"_s, {id3(p), u"场地%1"_s.arg(p)});
    timetableDb.execute(u"update bn set bn = '第八节', g = '否', ap = '晚上', n1 = '2' where id = '009'"_s);

    const QueryResult days = timetableDb.query(u"select id, an from an where an <> '' order by id"_s);
    const QueryResult periods =
        timetableDb.query(u"select id, bn from bn where bn <> '' and g = '否' order by id"_s);
    QStringList dayList, periodList;
    for (int i = 0; i < days.rowCount(); ++i)
        dayList << u"'"_s + days.text(i, 1) + u"'"_s;
    for (int i = 0; i < periods.rowCount(); ++i)
        periodList << u"'"_s + periods.text(i, 1) + u"'"_s;
    periodList << u"'课间操'"_s;
    timetableDb.execute(u"update pp set colname = ?, rowname = ? where jb in ('b', 'j', 'd')"_s,
                        {dayList.join(u','), periodList.join(u',')});

    int lesson = 0;
    for (int c = 1; c <= classCount; ++c)
        for (int d = 0; d < days.rowCount(); ++d)
            for (int p = 0; p < periods.rowCount(); ++p, ++lesson) {
                const int t = (c * 3 + d * 7 + p) % teacherCount + 1;
                const QString className = u"高%1班"_s.arg(c);
                const bool inPlace = lesson % 5 == 0;
                const QString place = inPlace ? u"场地%1"_s.arg(lesson % placeCount + 1) : className;
                timetableDb.execute(u"insert into pn values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '每周', '', ?, '')"_s,
                                    {className, days.text(d, 0), days.text(d, 1), periods.text(p, 0),
                                     periods.text(p, 1), subjects[(c + d + p) % subjects.size()],
                                     u"教师%1"_s.arg(t), id3(t), lesson % 17 == 0 ? u"n"_s : u"y"_s, place,
                                     lesson % 23 == 0 ? u"n"_s : u"y"_s, inPlace ? place : QString()});
            }
    tx.commit();
}

double medianMs(const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool report(const char* what, double ms, double floorMs)
{
    std::printf("%-34s %8.2f ms   (floor %.0f ms)%s\n", what, ms, floorMs, ms <= floorMs ? "" : "  SLOW");
    return ms <= floorMs;
}

QTreeWidgetItem* nodeOf(Form8* form, const QString& key)
{
    return form->node(key);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    makeSchool();
    std::printf("school: %s lessons\n", qPrintable(TimetableFixture::rows(u"select count(*) from pn"_s).value(0)));

    auto* form = qobject_cast<Form8*>(forms().show(formNames::Form8, WindowShow::Maximized));
    if (!form)
        return 1;
    bool fast = true;

    currentClass = u"高50班"_s;
    fast &= report("class page", medianMs([form] { form->buildClassTimetablePage(); }), 50);
    int filled = 0;
    for (int r = 1; r < form->MSFlexGrid1->rows(); ++r)
        for (int c = 2; c < form->MSFlexGrid1->cols(); ++c)
            filled += form->MSFlexGrid1->text(r, c).isEmpty() ? 0 : 1;
    std::printf("  (%d of its cells filled)\n", filled);
    currentTeacher = u"教师150"_s;
    fast &= report("teacher page", medianMs([form] { form->buildTeacherTimetablePage(); }), 50);
    currentPlace = u"场地7"_s;
    fast &= report("place page", medianMs([form] { form->buildPlaceTimetablePage(); }), 50);

    QTreeWidgetItem* classNode = nodeOf(form, u"b高51班"_s);
    QTreeWidgetItem* teacherNode = nodeOf(form, u"j151教师151"_s);
    QTreeWidgetItem* placeNode = nodeOf(form, u"d场地8"_s);
    fast &= report("tree click: class, teacher, place", medianMs([&] {
                       form->TreeView1_NodeClick(classNode);
                       form->TreeView1_NodeClick(teacherNode);
                       form->TreeView1_NodeClick(placeNode);
                   }) / 3,
                   50);
    forms().destroyAll();
    return fast ? 0 : 2;
}
