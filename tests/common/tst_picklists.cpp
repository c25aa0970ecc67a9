/*
 * Tests the pick-list helpers that fill QListWidget and QComboBox boxes from the timetable tables.
 * It also tests the helpers that turn ticked or selected items into a quoted list and back.
 * fillSchool seeds a fresh TimetableFixture, and runFiller maps a short filler spec onto each fill
 * function, so one data table drives both box types. Fixed items such as 删除, 所有教师 and the
 * pseudo-teachers come first. They are counted by pseudoItemCount and told from real rows by
 * position, not text. The list helpers are checked for doubled quotes, commas inside names,
 * blanks, and check state against selection.
 */
#include "testmain.h"
#include "timetablefixture.h"

#include "common/picklists.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// A small school: ids out of insertion order, unnamed rows, names holding
// quotes and a real group whose name is that of a fixed item.
void fillSchool(TimetableFixture& f)
{
    // Class 003 is unnamed, and 002 is inserted before 001, so the listing order can be told apart
    // from the insertion order.
    f.exec(QStringLiteral("insert into cn (id, cn) values ('002', '初一2班'), ('001', '初一 1班'), ('003', '')"));
    // Subject 002 is unnamed, so subject lists show only 语文 and 数学.
    f.exec(QStringLiteral("insert into kn (id, kn, spare) values ('001', '语文', ''), ('003', '数学', ''), ('002', '', '')"));
    // Activity 002 is unnamed; the activity list keeps it as an empty item.
    f.exec(QStringLiteral("insert into jt (id, jt) values ('002', ''), ('001', '教研活动')"));
    // Group 003 is a real row named like the fixed 所有教师 item, and 004 holds a quote.
    f.exec(QStringLiteral("insert into jn (id, jn) values ('001', '语文组'), ('002', ''), ('003', '所有教师'), "
                          "('004', 'O''Group')"));
    // Teacher 001 names its group in lower case and 005 has none, to test case-insensitive and
    // empty group matches.
    f.exec(QStringLiteral("insert into tn (id, tn, jn, gn) values ('002', '张三', '语文组', ''), "
                          "('001', '李四', 'o''group', ''), ('003', '王五', '所有教师', ''), "
                          "('004', 'Émile', '语文组', ''), ('005', '赵六', '', '')"));
    // A named period whose nature is not set yet is no lesson period.
    f.exec(QStringLiteral("update bn set bn = '晚自习' where id = '009'"));
}

// Collects the item texts in row order, so whole lists compare at once.
QStringList itemsOf(const QListWidget& l)
{
    QStringList t;
    for (int i = 0; i < l.count(); ++i)
        t << l.item(i)->text();
    return t;
}

QStringList itemsOf(const QComboBox& c)
{
    QStringList t;
    for (int i = 0; i < c.count(); ++i)
        t << c.itemText(i);
    return t;
}

// Runs the fill function named by the first part of a spec such as groups/t/#0. A missing argument
// becomes empty text through QStringList::value, and #0 becomes the integer 0, so both kinds of
// off switch reach the fillers.
template <class Box>
void runFiller(Box* box, const QString& filler)
{
    const QStringList a = filler.split(u'/');
    const QString name = a.at(0);
    auto arg = [&](int i) -> QVariant {
        const QString v = a.value(i);
        return v == QStringLiteral("#0") ? QVariant(0) : QVariant(v);
    };
    if (name == "activities")
        fillActivityList(box);
    else if (name == "classes")
        fillClassList(box, arg(1));
    else if (name == "subjects")
        fillSubjectList(box, arg(1));
    else if (name == "periods")
        fillPeriodList(box, arg(1));
    else if (name == "days")
        fillDayList(box);
    else if (name == "groups")
        fillTeachingGroupList(box, arg(1), arg(2));
    else if (name == "teachers")
        fillTeacherList(box, arg(1), arg(2));
    else
        QFAIL("unknown filler");
}

// Rebuilds the list with one unchecked, user-checkable item per text, so the list helpers see
// check boxes and go by check state.
QListWidget* checkList(QListWidget& l, const QStringList& texts)
{
    l.clear();
    for (const QString& t : texts) {
        auto* item = new QListWidgetItem(t, &l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    return &l;
}

// Collects the rows isTicked reports. The tests also use it on plain lists, where a selected item
// is expected to count as ticked.
QList<int> tickedRows(const QListWidget& l)
{
    QList<int> rows;
    for (int i = 0; i < l.count(); ++i)
        if (isTicked(l.item(i)))
            rows << i;
    return rows;
}

} // namespace

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void fillersListTheirItemsAfterTheFixedOnes_data()
    {
        QTest::addColumn<QString>("filler"); // name/argument/argument; "#0" is the number 0
        QTest::addColumn<QStringList>("items");
        // Counts the fixed items that lead the list before the table rows.
        QTest::addColumn<int>("fixed");
        const QStringList lessonPeriods{"第一节", "第二节", "第三节", "第四节", "第五节", "第六节", "第七节"};
        const QStringList groups{"语文组", "", "所有教师", "O'Group"};
        // Teachers show as id, three blanks and name, in id order.
        const QStringList teachers{"001   李四", "002   张三", "003   王五", "004   Émile", "005   赵六"};
        const QStringList pseudoTeachers{"000   删除", "000   无教师"};
        QTest::newRow("activities keep an empty name") << "activities" << QStringList{"教研活动", ""} << 0;
        // The unnamed class 003 is left out, and 初一 1班 comes first by id. Scope 0 and 所有班级 both
        // give every class.
        QTest::newRow("classes, scope 0") << "classes/0" << QStringList{"初一 1班", "初一2班"} << 0;
        QTest::newRow("classes, scope 所有班级") << "classes/所有班级" << QStringList{"初一 1班", "初一2班"} << 0;
        // Only a lower-case t switches 删除 on; empty text, the number 0 and capital T all leave it
        // off.
        QTest::newRow("subjects with 删除") << "subjects/t" << QStringList{"删除", "语文", "数学"} << 1;
        QTest::newRow("subjects, switch empty") << "subjects/" << QStringList{"语文", "数学"} << 0;
        QTest::newRow("subjects, switch 0") << "subjects/#0" << QStringList{"语文", "数学"} << 0;
        QTest::newRow("subjects, switch T is off") << "subjects/T" << QStringList{"语文", "数学"} << 0;
        // Lesson periods leave out 课间操 and 晚自习. Mode t lists every named period, with 课间操 between
        // 第二节 and 第三节.
        QTest::newRow("lesson periods") << "periods/" << lessonPeriods << 0;
        QTest::newRow("lesson periods, mode 0") << "periods/#0" << lessonPeriods << 0;
        QTest::newRow("all named periods")
            << "periods/t"
            << QStringList{"第一节", "第二节", "课间操", "第三节", "第四节", "第五节", "第六节", "第七节", "晚自习"} << 0;
        QTest::newRow("days") << "days" << QStringList{"星期一", "星期二", "星期三", "星期四", "星期五"} << 0;
        // The first argument adds 删除 and the second adds 所有教师, in that order. The real group 所有教师
        // and the unnamed group still follow as rows.
        QTest::newRow("groups with both fixed items") << "groups/t/t" << QStringList{"删除", "所有教师"} + groups << 2;
        QTest::newRow("groups with 所有教师") << "groups//t" << QStringList{"所有教师"} + groups << 1;
        QTest::newRow("groups with 删除") << "groups/t/" << QStringList{"删除"} + groups << 1;
        QTest::newRow("groups alone") << "groups/#0/#0" << groups << 0;
        // Group 0 or the text 所有教师 lists every teacher. The pseudo-teachers lead when the first
        // argument is t.
        QTest::newRow("teachers with pseudo items, group 0") << "teachers/t/#0" << pseudoTeachers + teachers << 2;
        QTest::newRow("teachers, group 所有教师") << "teachers//所有教师" << teachers << 0;
        QTest::newRow("teachers of a group") << "teachers//语文组" << QStringList{"002   张三", "004   Émile"} << 0;
        // The group name matches ignoring case and keeps its quote, finding 001, stored under
        // o'group.
        QTest::newRow("teachers of a group with a quote, case ignored")
            << "teachers/t/O'GROUP" << pseudoTeachers + QStringList{"001   李四"} << 2;
        // An empty group lists the teachers whose group is empty.
        QTest::newRow("teachers without a group") << "teachers//" << QStringList{"005   赵六"} << 0;
        // An unknown group leaves only the pseudo items.
        QTest::newRow("teachers of an unknown group") << "teachers/t/数学组" << pseudoTeachers << 2;
    }

    void fillersListTheirItemsAfterTheFixedOnes()
    {
        QFETCH(QString, filler);
        QFETCH(QStringList, items);
        QFETCH(int, fixed);
        TimetableFixture f;
        fillSchool(f);
        QListWidget list;
        // The stale item shows that each filler clears the box first.
        list.addItem(QStringLiteral("old item"));
        runFiller(&list, filler);
        QCOMPARE(itemsOf(list), items);
        QCOMPARE(pseudoItemCount(&list), fixed);
        // Filling again leaves each item once.
        runFiller(&list, filler);
        QCOMPARE(itemsOf(list), items);

        QComboBox combo;
        combo.addItem(QStringLiteral("old item"));
        // After filling, a combo has no current item and chosenIndex reports none, so an earlier
        // choice does not survive a refill.
        combo.setCurrentIndex(0);
        runFiller(&combo, filler);
        QCOMPARE(itemsOf(combo), items);
        QCOMPARE(pseudoItemCount(&combo), fixed);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(chosenIndex(&combo), -1);
        // The filler leaves its query result in sharedRecordset1, one row per real item; fixed
        // items are not counted there.
        QCOMPARE(sharedRecordset1.rowCount(), items.size() - fixed);
    }

    void teacherListOfAnEmptyTableHoldsThePseudoItems()
    {
        TimetableFixture f;
        QListWidget list;
        fillTeacherList(&list, QStringLiteral("t"), 0);
        QCOMPARE(itemsOf(list), (QStringList{"000   删除", "000   无教师"}));
        QCOMPARE(pseudoItemAt(&list, 0), PseudoItem::Delete);
        QCOMPARE(pseudoItemAt(&list, 1), PseudoItem::NoTeacher);
        // A position past the fixed items reports None.
        QCOMPARE(pseudoItemAt(&list, 2), PseudoItem::None);
    }

    void dayComboHasTheDaysAndNoChoice()
    {
        TimetableFixture f;
        QComboBox combo;
        // The typed text of an editable combo is not counted as a chosen day.
        combo.setEditable(true);
        combo.setEditText(QStringLiteral("typed"));
        fillDayCombo(&combo);
        QCOMPARE(itemsOf(combo), (QStringList{"星期一", "星期二", "星期三", "星期四", "星期五"}));
        QCOMPARE(chosenIndex(&combo), -1);
    }

    // Fixed items are told from real entries of the same text by position.
    void fixedItemsAreKnownByPositionNotText()
    {
        TimetableFixture f;
        fillSchool(f);
        // A real subject named 删除 is added to show that the fixed item is known by position.
        f.exec(QStringLiteral("insert into kn (id, kn, spare) values ('004', '删除', '')"));
        QComboBox groups;
        fillTeachingGroupList(&groups, QStringLiteral("t"), QStringLiteral("t"));
        QCOMPARE(itemsOf(groups), (QStringList{"删除", "所有教师", "语文组", "", "所有教师", "O'Group"}));
        QCOMPARE(pseudoItemAt(&groups, 0), PseudoItem::Delete);
        QCOMPARE(pseudoItemAt(&groups, 1), PseudoItem::AllTeachers);
        // Row 4 is the real group 所有教师, not the fixed item at row 1.
        QCOMPARE(pseudoItemAt(&groups, 4), PseudoItem::None);

        QListWidget teachers;
        groups.setCurrentIndex(1);
        // Choosing the fixed 所有教师 lists every teacher: two pseudo items plus five teachers make
        // seven.
        fillTeacherList(&teachers, QStringLiteral("t"), chosenTeacherGroup(&groups));
        QCOMPARE(teachers.count(), 7);
        groups.setCurrentIndex(4);
        // The real row of the same text is a specific group, so only 王五, whose group is 所有教师,
        // follows the pseudo items.
        QCOMPARE(chosenTeacherGroup(&groups).all, false);
        fillTeacherList(&teachers, QStringLiteral("t"), chosenTeacherGroup(&groups));
        QCOMPARE(itemsOf(teachers), (QStringList{"000   删除", "000   无教师", "003   王五"}));
        groups.setCurrentIndex(5);
        // Without t no pseudo items lead. Row 5 is O'Group, matched to 李四's lower-case o'group.
        fillTeacherList(&teachers, QString(), chosenTeacherGroup(&groups));
        QCOMPARE(itemsOf(teachers), QStringList{"001   李四"});

        QListWidget subjects;
        fillSubjectList(&subjects, QStringLiteral("t"));
        // The real 删除 subject, id 004, follows in table order as an ordinary item, so the fixed
        // count stays 1.
        QCOMPARE(itemsOf(subjects), (QStringList{"删除", "语文", "数学", "删除"}));
        QCOMPARE(pseudoItemAt(&subjects, 0), PseudoItem::Delete);
        QCOMPARE(pseudoItemAt(&subjects, 3), PseudoItem::None);
        QCOMPARE(pseudoItemCount(&subjects), 1);
    }

    void selectedItemsToSqlList_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("ticks"); // in the order they are ticked
        QTest::addColumn<QString>("list");
        const QStringList subjects{"班主任", "语文", "数学", "英语"};
        // Nothing ticked gives an empty literal of two quotes, not empty text.
        QTest::newRow("nothing ticked") << subjects << QList<int>() << "''";
        // Entries follow list order: ticking 数学 before 语文 still gives '语文','数学'.
        QTest::newRow("list order, not tick order") << subjects << QList<int>{2, 1} << "'语文','数学'";
        QTest::newRow("a blank inside stays one entry") << QStringList{"初一 1班"} << QList<int>{0} << "'初一 1班'";
        // Each name is wrapped in quotes with its inner quotes doubled. The item '' becomes six
        // quotes: four inside the outer pair.
        QTest::newRow("quotes doubled, commas kept")
            << QStringList{"O'Brien", "x,y", "''"} << QList<int>{0, 1, 2} << "'O''Brien','x,y',''''''";
    }

    void selectedItemsToSqlList()
    {
        QFETCH(QStringList, items);
        QFETCH(QList<int>, ticks);
        QFETCH(QString, list);
        // With check boxes: the check state counts.
        QListWidget checks;
        checkList(checks, items);
        for (int i : ticks)
            checks.item(i)->setCheckState(Qt::Checked);
        if (!items.isEmpty())
            checks.item(0)->setSelected(ticks.isEmpty()); // selection does not count here
        QCOMPARE(::selectedItemsToSqlList(&checks), list);
        // Without check boxes: the selection counts.
        QListWidget plain;
        plain.setSelectionMode(QAbstractItemView::MultiSelection);
        plain.addItems(items);
        for (int i : ticks)
            plain.item(i)->setSelected(true);
        QCOMPARE(::selectedItemsToSqlList(&plain), list);
    }

    void selectListItemsFromCsv_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QList<int>>("ticked");
        const QStringList subjects{"班主任", "语文", "数学", "英语"};
        QTest::newRow("names in the list") << subjects << "语文,数学" << QList<int>{1, 2};
        QTest::newRow("empty text") << subjects << "" << QList<int>();
        QTest::newRow("unknown name passed over") << subjects << "体育,英语" << QList<int>{3};
        // Matching is exact: only abc is ticked, not Abc or abc with a trailing blank.
        QTest::newRow("exact text only") << QStringList{"Abc", "abc", "abc "} << "abc" << QList<int>{1};
        // Of two equal items only the first is ticked.
        QTest::newRow("only the first of equal items") << QStringList{"语文", "语文"} << "语文" << QList<int>{0};
    }

    void selectListItemsFromCsv()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, names);
        QFETCH(QList<int>, ticked);
        QListWidget checks;
        checkList(checks, items);
        ::selectListItemsFromCsv(&checks, names);
        QCOMPARE(tickedRows(checks), ticked);
        QListWidget plain;
        plain.setSelectionMode(QAbstractItemView::MultiSelection);
        plain.addItems(items);
        ::selectListItemsFromCsv(&plain, names);
        // The plain list, with no check boxes, is expected to mark the same rows by selection.
        QCOMPARE(tickedRows(plain), ticked);
    }

    void earlierTicksStay()
    {
        QListWidget checks;
        checkList(checks, {"班主任", "语文", "数学"});
        checks.item(0)->setCheckState(Qt::Checked);
        ::selectListItemsFromCsv(&checks, QStringLiteral("数学"));
        // Row 0, ticked beforehand, stays ticked: the helper only adds ticks.
        QCOMPARE(tickedRows(checks), (QList<int>{0, 2}));
    }

    void namesFromSqlList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("names");
        // A lone empty literal means nothing chosen, not one empty name.
        QTest::newRow("nothing chosen") << "''" << QStringList();
        QTest::newRow("empty text") << "" << QStringList();
        QTest::newRow("one name") << "'语文'" << QStringList{"语文"};
        QTest::newRow("two names") << "'语文','数学'" << QStringList{"语文", "数学"};
        QTest::newRow("quote and comma inside") << "'O''Brien','x,y'" << QStringList{"O'Brien", "x,y"};
        // Six quotes unfold to one name of two quotes, the inverse of the quoting in
        // selectedItemsToSqlList.
        QTest::newRow("only quotes") << "''''''" << QStringList{"''"};
        QTest::newRow("blank inside") << "'初一 1班'" << QStringList{"初一 1班"};
        // Among other entries, an empty literal is kept as an empty name.
        QTest::newRow("an empty entry among others") << "'','a'" << QStringList{"", "a"};
        // Blanks outside the quotes are skipped.
        QTest::newRow("blanks between entries") << "'a' , 'b'" << QStringList{"a", "b"};
        // Entries without quotes are split at commas.
        QTest::newRow("entries without quotes") << "a,b" << QStringList{"a", "b"};
        // A literal with no closing quote takes the rest of the text, comma included.
        QTest::newRow("unclosed literal runs to the end") << "'a','b,c" << QStringList{"a", "b,c"};
    }

    void namesFromSqlList()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, names);
        QCOMPARE(::namesFromSqlList(list), names);
    }

    void quotedListsRoundTrip()
    {
        const QList<QStringList> cases{{"语文"}, {"O'Brien", "x,y", "','"}, {"a b", "'"}, {QStringLiteral("Émile")}};
        for (const QStringList& names : cases)
            QCOMPARE(::namesFromSqlList(sqlListFromNames(names)), names);
        // An empty list becomes the empty literal, which namesFromSqlList reads as nothing chosen.
        QCOMPARE(sqlListFromNames({}), QStringLiteral("''"));
        QCOMPARE(sqlQuoted(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    }

    // The stored list selects exactly its names, however they are spelt.
    void storedListSelectsThroughBoundValues()
    {
        TimetableFixture f;
        f.exec(QStringLiteral("update an set an = ? where id = '006'"), {QStringLiteral("O'Day")});
        const auto select = [](const QString& stored) {
            // boundNameList turns the stored text into one placeholder per name plus the values to
            // bind, so names are never joined into the SQL text.
            const BoundNameList days = boundNameList(stored);
            return TimetableFixture::rows(
                QStringLiteral("select an from an where an in ") + days.placeholders + QStringLiteral(" order by id"),
                days.values);
        };
        QCOMPARE(select(QStringLiteral("'星期三','O''Day'")), (QStringList{"星期三", "O'Day"}));
        // Text that reads like SQL selects by name only, never every day.
        QVERIFY(select(QStringLiteral("'星期一') or ('1'='1")).size() <= 1);
        // The empty literal binds no names and selects nothing.
        QCOMPARE(select(QStringLiteral("''")), QStringList{});
        // Two names give two placeholders in parentheses.
        QCOMPARE(boundNameList(QStringLiteral("'a','b'")).placeholders, QStringLiteral("(?, ?)"));
    }

    // A stored choice of names holding ' and , is ticked again entry by entry.
    void storedChoiceIsTickedAgain()
    {
        // O, Brien, x and y are pieces of O'Brien and x,y, and would be ticked if the stored text
        // were split at quotes or commas.
        const QStringList items{"O'Brien", "O", "Brien", "x,y", "x", "y"};
        QListWidget source;
        checkList(source, items);
        source.item(0)->setCheckState(Qt::Checked);
        source.item(3)->setCheckState(Qt::Checked);
        const QString stored = ::selectedItemsToSqlList(&source);
        QCOMPARE(stored, QStringLiteral("'O''Brien','x,y'"));

        QListWidget again;
        checkList(again, items);
        // Only rows 0 and 3 are ticked again; the pieces stay clear.
        selectListItemsFromSqlList(&again, stored);
        QCOMPARE(tickedRows(again), (QList<int>{0, 3}));
        QListWidget none;
        checkList(none, items);
        // The empty literal ticks nothing.
        selectListItemsFromSqlList(&none, QStringLiteral("''"));
        QVERIFY(tickedRows(none).isEmpty());
    }
};

TEST_RUNNER(TestPickLists)
#include "tst_picklists.moc"
