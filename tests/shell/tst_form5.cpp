#include "programfolder.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "common/sharedstate.h"
#include "platform/grid.h"
#include "shell/Form5.h"
#include "shell/shellforms.h"
#include "shell/timetablelist.h"

#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {
// Clicks a cell with real mouse events on whichever part of the grid shows it.
void clickCell(FlexGrid* grid, int row, int col, bool doubleClick = false)
{
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    QVERIFY(target);
    const QPoint local = target->mapFrom(grid, point);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    if (doubleClick) {
        // Only the double-click event itself: opening a timetable destroys
        // the window, so no release may follow it.
        QMouseEvent event(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(target, &event);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QStringList gridLines(FlexGrid* grid)
{
    return grid->allText().split(u'\r');
}

Form5* showList()
{
    return qobject_cast<Form5*>(forms().show(QStringLiteral("Form5")));
}

void addTimetable(const ProgramFolderFixture& folder, qlonglong id, const QString& name, bool withFile = true)
{
    addKbRow(folder.file(QStringLiteral("pk.mdb")), id, name);
    if (withFile)
        makeTimetable(folder, name);
}
} // namespace

class TestForm5 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellForms(); }

    void activationListsTheTimetablesInNumberOrder()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 2, QStringLiteral("乙"));
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("课表设置"));
        QCOMPARE(gridLines(form->MSFlexGrid1),
                 (QStringList{"课表编号\t课表名称", "1\t甲", "2\t乙"}));
        QCOMPARE(form->MSFlexGrid1->colWidthTwips(1), 4500);
        QVERIFY(systemDb.isOpen());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void clickSelectsARowAndTheHeaderRowNothing()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        addTimetable(folder, 2, QStringLiteral("乙"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 2, 0);
        QCOMPARE(form->selectedName(), QStringLiteral("乙"));
        QCOMPARE(form->Text4->text(), QStringLiteral("乙"));
        QCOMPARE(form->MSFlexGrid1->row(), 2);
        QCOMPARE(form->MSFlexGrid1->colSel(), 1);
        clickCell(form->MSFlexGrid1, 0, 1);
        QCOMPARE(form->selectedName(), QStringLiteral("乙"));
        // A double-click on the header opens the timetable chosen before.
        clickCell(form->MSFlexGrid1, 0, 1, true);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(forms().isLoaded(QStringLiteral("Form4")));
        QCOMPARE(openTimetableName, QStringLiteral("乙"));
    }

    void doubleClickOnTheHeaderWithoutAChoiceAsksForOne()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 0, 0, true);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("在框中点击要打开的课表名称")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
    }

    void openingClosesTheWorkWindowsAndShowsTheMenu()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1, true);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        Form* menu = forms().find(QStringLiteral("Form4"));
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(openTimetableName, QStringLiteral("甲"));
        QCOMPARE(openTimetablePath, folder.file(QStringLiteral("甲.mdb")));
        QCOMPARE(timetableOpened, qint16(-1));
        QCOMPARE(timetableDb.path(), folder.file(QStringLiteral("甲.mdb")));
        const QueryResult nowtt = systemDb.query(QStringLiteral("select kb, dbstr from nowtt"));
        QCOMPARE(nowtt.rowCount(), 1);
        QCOMPARE(nowtt.text(0, 0), QStringLiteral("甲"));
    }

    void cannotCloseBeforeATimetableWasOpened()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        form->close();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("请打开一个课表进入主菜单窗体才能退出")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(form->isVisible());
        timetableOpened = -1;
        form->close();
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void enterInTheNameBoxCreatesAndShowsTheNewRow()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form5* form = showList();
        form->Text4->setText(QStringLiteral("  2026秋季  "));
        QTest::keyClick(form->Text4, Qt::Key_Return);
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t2026秋季"}));
        QVERIFY(QFile::exists(folder.file(QStringLiteral("2026秋季.mdb"))));
        // The name box keeps its text; a second create is refused.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("此课表名称已存在。")});
        for (int i = 0; i < 30; ++i) {
            form->Text4->setText(QStringLiteral("课表%1").arg(i));
            QTest::mouseClick(form->Command1, Qt::LeftButton);
        }
        QCOMPARE(form->MSFlexGrid1->rows(), 32);
        QVERIFY(form->MSFlexGrid1->rowIsVisible(31));
    }

    void renameAndDeleteClearTheChoice()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        addTimetable(folder, 2, QStringLiteral("乙"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1);
        form->Text4->setText(QStringLiteral("丙"));
        QTest::mouseClick(form->Command6, Qt::LeftButton);
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t丙", "2\t乙"}));
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("在框中点击要删除的课表")});
        clickCell(form->MSFlexGrid1, 2, 0);
        dialogs.answer(true);
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("确认删除乙课表吗?"));
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t丙"}));
    }

    void helpShowsTheTwoLines()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form5* form = showList();
        QTest::mouseClick(form->Command4, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("1 框中输入课表名称点击保存,表格中双击它进入此次排课的菜单栏.\r\n"
                                            "2 更改：表格中选择课表名,框中重新输入新课表名,点击更改.")});
    }

    void everyActivationClearsTheChoiceAndRefills()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1);
        addTimetable(folder, 2, QStringLiteral("乙"));
        // Another window of the program comes between.
        Form other(QStringLiteral("Other"));
        forms().noteActivated(&other);
        systemDb.close();
        forms().noteActivated(form);
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(form->Text4->text(), QStringLiteral("甲"));
        QVERIFY(systemDb.isOpen());
        QCOMPARE(form->MSFlexGrid1->rows(), 3);
    }
};

TEST_RUNNER(TestForm5)
#include "tst_form5.moc"
