/*
 * Shows the scheduling report as three lists of problem lessons and a re-check page. refreshAll
 * fills the three grids through mf1, mf2 and mf3, all through showList, when the window loads and
 * when Command1 is clicked. Command2 runs mf4, which only shows a message. The window is fixed at
 * its built size and centred.
 */
#include "Form17.h"
#include "engine/schedulingreport.h"

#include "platform/choice.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/grid.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// A column given no width keeps the grid's own.
constexpr double defaultWidth = 0;

// Every list grid sits at 60,60 on its page, with one title row, no title column and rows at least
// 300 twips high.
FlexGrid* listGrid(QWidget* page, const QString& name, double width, double height)
{
    auto* grid = newControl<FlexGrid>(page, name);
    grid->setGeometry(twipsRect(60, 60, width, height));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRowHeightMinTwips(300);
    return grid;
}

// A hint placed on a page.
QLabel* placedHint(QWidget* page, const QString& name, const QString& text, double left, double top, double width,
                   double height)
{
    QLabel* label = hint(newControl<QLabel>(page, name, text));
    label->setGeometry(twipsRect(left, top, width, height));
    return label;
}

// Cuts the grid back to its header row, writes the headings, widths and
// alignment, and appends the rows, each value in its own cell.
void showList(FlexGrid* grid, const QStringList& headings, const QList<double>& widths, const ReportRows& rows)
{
    const FlexGrid::TextBatch batch(grid);
    grid->setRows(1);
    grid->setCols(int(headings.size()));
    for (int c = 0; c < headings.size(); ++c) {
        grid->setText(0, c, headings[c]);
        grid->setColAlignment(c, FlexGrid::AlignLeftCenter);
        // Columns past the width list, or given defaultWidth, keep the grid's width: mf2 sets 1800
        // and 1000 for the first two of its four columns and leaves the last two alone.
        if (c < widths.size() && widths[c] != defaultWidth)
            grid->setColWidthTwips(c, widths[c]);
    }
    // The grid was cut back to its title row above, so these rows replace the previous list.
    grid->addRows(rows);
}
} // namespace

Form17::Form17() : Form(formNames::Form17)
{
    setWindowTitle(u"排课报告"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 255, 30, 6315, 5025);
    QWidget* conflicts = SSTab1->addPage(u"冲突课检查"_s);
    QWidget* fixed = SSTab1->addPage(u"固定课检查"_s);
    QWidget* unavailable = SSTab1->addPage(u"教师不排节次课检查"_s);
    QWidget* recheck = SSTab1->addPage(u"排课复查"_s);
    for (int i = 0; i < SSTab1->tabs(); ++i)
        SSTab1->page(i)->setObjectName(u"SSTab1.page"_s + QString::number(i));

    // The first hint takes two lines at the window font: the grid leaves
    // room for both hints on the page.
    MSFlexGrid1 = listGrid(conflicts, u"MSFlexGrid1"_s, 6165, 3600);
    // The first hint is 540 twips high for its two lines; the second starts just below it at 3690
    // + 540 = 4230.
    Label1 = placedHint(conflicts, u"Label1"_s,
                        u"地点冲突：1可能大于地点最大班级容量 2可能某一地点某一节有两个教师同时上课"_s, 60, 3690, 6165, 540);
    Label2 = placedHint(conflicts, u"Label2"_s, u"显示异常：先调离后再调回或直接调离"_s, 60, 4230, 6165, 270);

    MSFlexGrid2 = listGrid(fixed, u"MSFlexGrid2"_s, 6195, 4170);
    Label3 = placedHint(fixed, u"Label3"_s, u"某班某节应排某科目，但没有排"_s, 60, 4290, 6195, 270);

    MSFlexGrid3 = listGrid(unavailable, u"MSFlexGrid3"_s, 6195, 4260);
    Label4 = placedHint(unavailable, u"Label4"_s, u"某班某节不应排某科目，但却排了。"_s, 60, 4365, 6195, 270);

    Command2 = newControl<QPushButton>(recheck, u"Command2"_s, u"排课复查"_s);
    Command2->setGeometry(twipsRect(2520, 1200, 1200, 510));
    Label5 = placedHint(recheck, u"Label5"_s, u"排课完成后再用排课复查检查，确保排课成功"_s, 1200, 2100, 3900, 270);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    Command1 = newControl<QPushButton>(this, u"Command1"_s, u"刷新"_s);
    place(Command1, 2775, 5100, 825, 375);

    onEvent(Command1, &QPushButton::clicked, this, &Form17::Command1_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form17::Command2_Click);

    // The client area keeps room for the button below the tabs.
    setOuterSizeTwips(6765, 5520, {6645, 5535});
    // Fixing the size right after setting it keeps the window from being resized.
    setFixedSize(size());
    centreOnScreen();
}

void Form17::Form_Load()
{
    refreshAll();
}

void Form17::Command1_Click()
{
    refreshAll();
}

void Form17::Command2_Click()
{
    mf4();
}

void Form17::refreshAll()
{
    // One busy cursor covers all three refills.
    BusyCursor busy;
    mf1();
    mf2();
    mf3();
}

void Form17::mf1()
{
    const ReportRows rows = conflictListRows();
    showList(MSFlexGrid1, {u"班级名称"_s, u"星期"_s, u"节次"_s, u"教师冲突"_s, u"地点冲突"_s},
             {1800, 1000, defaultWidth, defaultWidth, defaultWidth}, rows);
}

void Form17::mf2()
{
    const ReportRows rows = unplacedFixedLessonRows();
    showList(MSFlexGrid2, {u"班级名称"_s, u"星期"_s, u"节次"_s, u"应排科目"_s}, {1800, 1000}, rows);
}

void Form17::mf3()
{
    const ReportRows rows = unavailablePeriodLessonRows();
    showList(MSFlexGrid3, {u"班级"_s, u"星期"_s, u"节次"_s, u"不应排科目"_s, u"任课教师"_s, u"不排原因"_s},
             {1800, 1000, 1000, 1000, 1000, 1600}, rows);
}

void Form17::mf4()
{
    // Flagged lessons that remain stop the re-check with their message before the search runs.
    if (flaggedLessonsExist()) {
        dialogs().inform(flaggedLessonsLeftMessage());
        return;
    }
    std::optional<ReportLesson> conflict;
    {
        BusyCursor busy;
        conflict = firstConflictingLesson();
    }
    dialogs().inform(conflict ? conflictingLessonMessage(*conflict) : recheckSucceededMessage());
}
