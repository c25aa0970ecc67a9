/*
 * Tests Form2, the import window that Form6's Command24 opens: its look, the other timetables
 * listed in Combo1, the refusal when nothing is chosen, the Critical confirmation, and an import
 * that replaces Form6 with a new instance. TwoTimetables builds the usual setup of the open
 * timetable plus two listed ones. Refused or failed imports are checked by comparing tableContents
 * of timetableTables before and after the click. cleanup destroys all windows so no test inherits
 * another's Form2 or Form6.
 */
#include "menutestsupport.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "tablerows.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "basicdata/Form6.h"
#include "platform/choice.h"
#include "platform/grid.h"
#include "shell/Form2.h"
#include "shell/filecheck.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// The confirmation text, expected as the first dialog of every run that gets past the choice
// check.
const QString question = u"确认导入教师吗?现有的排课信息将删除。"_s;

// Returns null if Form6 did not show or Form2 was not loaded after the click, so a caller's
// QVERIFY(form) covers both steps.
Form2* openImportFromForm6()
{
    auto* form6 = showForm<Form6>(formNames::Form6);
    if (!form6)
        return nullptr;
    click(form6->Command24);
    return forms().find<Form2>(formNames::Form2);
}

// Reads the entries through listCount and list, so the result keeps the combo's own order.
QStringList items(ComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->listCount(); ++i)
        out << box->list(i);
    return out;
}

// The open timetable "测试课表" (kb id 1) and two more listed ones: "来源"
// (id 2, filled) and its copy "(备份)来源" (id 3).
struct TwoTimetables {
    F fixture{F::Listed};
    QString source;
    TwoTimetables()
    {
        // The open timetable is filled first; its tables are the "before" state that the refusal
        // tests compare against.
        fillOpenTimetable();
        source = makeTimetable(fixture, u"来源"_s);
        fillSourceTimetable(source);
        const QString pk = fixture.file(u"pk.mdb"_s);
        // Registers the two other timetables in pk.mdb with ids 2 and 3, alongside the open one's
        // id 1.
        addKbRow(pk, 2, u"来源"_s);
        addKbRow(pk, 3, u"(备份)来源"_s);
        makeTimetable(fixture, u"(备份)来源"_s);
    }
};
} // namespace

class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllForms(); }
    void cleanup() { forms().destroyAll(); }

    void theButtonOfTheBasicDataWindowOpensTheImportWindow()
    {
        TwoTimetables two;
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), u"信息导入"_s);
        // Neither the minimize nor the maximize hint may be set.
        QVERIFY(!(form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(form->Label1[1]->text(), u"（从现有课表导入）选择现有课表"_s);
        QCOMPARE(form->Label1[0]->text(), u"从现在课表导入除了导入姓名外还导入科目和打印设置等。"_s);
        QCOMPARE(form->Command6->text(), u"导入"_s);
        // The other timetables, newest first; nothing chosen yet.
        QCOMPARE(items(form->Combo1), (QStringList{u"(备份)来源"_s, u"来源"_s}));
        QCOMPARE(form->Combo1->listIndex(), -1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void importingWithoutAChoiceAsksForOne_data()
    {
        QTest::addColumn<bool>("otherTimetables");
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing chosen") << true << QString();
        QTest::newRow("a typed name that is no item") << true << u"lai"_s;
        QTest::newRow("no other timetable") << false << QString();
    }

    void importingWithoutAChoiceAsksForOne()
    {
        QFETCH(bool, otherTimetables);
        QFETCH(QString, typed);
        // Optionals let one test build either setup; each stays alive until the test ends.
        std::optional<TwoTimetables> two;
        std::optional<F> alone;
        if (otherTimetables)
            two.emplace();
        else
            alone.emplace(F::Listed);
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        QVERIFY(form);
        QCOMPARE(form->Combo1->listCount(), otherTimetables ? 2 : 0);
        const auto before = tableContents(timetableTables());
        if (!typed.isEmpty())
            QTest::keyClicks(form->Combo1, typed);
        click(form->Command6);
        QCOMPARE(dialogs.texts(), QStringList{u"选择现有课表!"_s});
        QCOMPARE(tableContents(timetableTables()), before);
    }

    void answeringNoChangesNothing()
    {
        TwoTimetables two;
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        // Index 1 is the second of the newest-first items, the filled source timetable.
        form->Combo1->setListIndex(1);
        const auto before = tableContents(timetableTables());
        // Scripts the reply to the next question, so the confirmation returns No.
        dialogs.answer(false);
        click(form->Command6);
        QCOMPARE(dialogs.texts(), QStringList{question});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Critical});
        QCOMPARE(tableContents(timetableTables()), before);
        // After No, Form2 stays loaded so the user can choose again.
        QVERIFY(forms().isLoaded(formNames::Form2));
    }

    void anImportReopensTheBasicDataWindowWithTheImportedLists()
    {
        TwoTimetables two;
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        // QPointer keeps the old address for the comparison below, even if that window has since
        // been destroyed.
        QPointer<Form6> oldForm6 = forms().find<Form6>(formNames::Form6);
        form->Combo1->setListIndex(1); // 来源
        dialogs.answer(true);
        click(form->Command6);
        QCOMPARE(dialogs.texts(), QStringList{question});
        // A completed import closes Form2; Form6 is then found again by name as a different
        // instance.
        QVERIFY(!forms().isLoaded(formNames::Form2));

        auto* form6 = forms().find<Form6>(formNames::Form6);
        QVERIFY(form6);
        QVERIFY(form6 != oldForm6);
        QVERIFY(form6->isVisible());
        // The unnamed teacher of the source went with the window's close.
        QCOMPARE(form6->MSFlexGrid1[0]->allText(), u"教师编号\t教师姓名\r001\t张三"_s);
        QCOMPARE(form6->MSFlexGrid1[2]->allText(), u"班级编号\t班级名称\r001\t一班\r002\t二班"_s);
        QCOMPARE(F::rows(u"select * from tn"_s), QStringList{u"001|张三|语文组|初一"_s});
        // pp and bn must equal the source file's rows in rowid order, so the import keeps their
        // row order.
        QCOMPARE(F::rows(u"select * from pp order by rowid"_s), fileRows(two.source, u"pp"_s));
        QCOMPARE(F::rows(u"select * from bn order by rowid"_s), fileRows(two.source, u"bn"_s));
        // These tables end up empty after the import.
        for (const char* table : {"fn", "gkn", "tn1", "pn", "area"})
            QVERIFY2(F::rows(u"select * from "_s + QString::fromLatin1(table)).isEmpty(), table);
    }

    void aFailedImportSaysSoAndKeepsEverything()
    {
        TwoTimetables two;
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        // The file of the chosen timetable was removed after the window opened.
        QVERIFY(QFile::remove(two.source));
        form->Combo1->setListIndex(1);
        const auto before = tableContents(timetableTables());
        dialogs.answer(true);
        click(form->Command6);
        // The failure message follows the confirmation, so the missing file is found only after
        // Yes.
        QCOMPARE(dialogs.texts(), (QStringList{question, u"所选课表的文件已不存在，不能导入。现有课表未改变。"_s}));
        QCOMPARE(tableContents(timetableTables()), before);
        QVERIFY(forms().isLoaded(formNames::Form2));
        // Both windows stay loaded, so the user can pick another timetable.
        QVERIFY(forms().isLoaded(formNames::Form6));
    }

    void typingTheExactNameOfATimetableChoosesIt()
    {
        TwoTimetables two;
        ScriptedDialogs dialogs;
        Form2* form = openImportFromForm6();
        // Typing an item's exact text chooses it; the file is that row's.
        form->Combo1->lineEdit()->setText(u"来源"_s);
        QCOMPARE(form->Combo1->listIndex(), 1);
        dialogs.answer(true);
        click(form->Command6);
        // Only the named teacher arrives in tn, as in the full import test.
        QCOMPARE(F::rows(u"select tn from tn"_s), QStringList{u"张三"_s});
    }
};

TEST_RUNNER(TestForm2)
#include "tst_form2.moc"
