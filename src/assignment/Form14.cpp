/*
 * Builds the conditions window in twips and wires up its controls. Choosing a teaching group fills
 * the teacher list. Each 确定 first checks that something is ticked and that its boxes have choices,
 * then hands the texts to addUnavailablePeriods or addFixedLessons. A non-empty text returned by
 * those is shown as the refusal; otherwise an open assignment window is told to show the new rows.
 * The Combo1 indices are shared by both tabs: 2 and 4 belong to tab 0, and 0, 1 and 3 to tab 1.
 */
#include "Form14.h"
#include "assignmentview.h"
#include "conditions.h"

#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/validation.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/look.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {
QLabel* label(QLabel* l, double left, double top, double width, double height = 270)
{
    // At top 45 with the default height 270, a label's text sits near the middle of a 345-twip
    // combo placed at top 0 in the same frame.
    l->setGeometry(twipsRect(left, top, width, height));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void placeCombo(ComboBox* box, double left, double width)
{
    box->setGeometry(twipsRect(left, 0, width, 345));
}

// The boxes stand narrow in their sentence; their lists open as wide as the
// longest name.
void widenPopup(QComboBox* box)
{
    QAbstractItemView* view = box->view();
    // The width is the widest item plus the vertical scroll bar, both frame edges and 4 pixels;
    // only the popup list grows, the box keeps its width.
    view->setMinimumWidth(view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width() +
                          2 * view->frameWidth() + 4);
}

// A box of the Combo1 array, made editable as the others are.
ComboBox* typable(ComboBox* box)
{
    box->setEditable(true);
    // Without a completer, typing is not completed from the list's items.
    box->setCompleter(nullptr);
    return box;
}

QStringList tickedItems(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->listCount(); ++i)
        if (list->selected(i))
            texts << list->list(i);
    return texts;
}

// The assignment window, when it is open; it shows what was written.
AssignmentView* assignmentWindow()
{
    // Null when Form9 is not open or is not an AssignmentView, and the callers then skip the
    // refresh.
    return dynamic_cast<AssignmentView*>(forms().find(formNames::Form9));
}
} // namespace

Form14::Form14() : Form(formNames::Form14)
{
    setWindowTitle(u"排课条件输入"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 30, 30, 6075, 2930);
    QWidget* teacherTab = SSTab1->addPage(u"教师排课限制"_s);
    QWidget* fixedTab = SSTab1->addPage(u"固定课 "_s);
    teacherTab->setObjectName(u"SSTab1.page0"_s);
    fixedTab->setObjectName(u"SSTab1.page1"_s);

    // Tab 0: the teachers of a group on the left; the day and period, read
    // as one sentence, and the reason on the right.
    Frame4 = plainFrame(teacherTab, u"Frame4"_s);
    place(Frame4, 120, 60, 2500, 360);
    Label3 = label(newControl<QLabel>(Frame4, u"Label3"_s, u"教研组"_s), 0, 45, 630);
    Combo9 = editableCombo(Frame4, u"Combo9"_s);
    placeCombo(Combo9, 645, 1855);
    List1 = flowingList(teacherTab, u"List1"_s, true);
    List1->setGeometry(twipsRect(120, 480, 2500, 1920));

    Frame16 = plainFrame(teacherTab, u"Frame16"_s);
    place(Frame16, 2700, 60, 3250, 360);
    label(Label1.add(12, Frame16, u"星期"_s), 0, 45, 400);
    Combo11 = editableCombo(Frame16, u"Combo11"_s);
    placeCombo(Combo11, 400, 1000);
    label(Label1.add(13, Frame16, u"第"_s), 1420, 45, 200);
    // Combo1[2] is tab 0's period box; tab 1 uses Combo1[0], [1] and [3], and Combo1[4] is the
    // reason.
    auto* periodBox = typable(Combo1.add(2, Frame16));
    placeCombo(periodBox, 1620, 950);
    label(Label1.add(10, Frame16, u"节不排"_s), 2590, 45, 660);

    label(Label1.add(11, teacherTab, u"不排原因"_s), 2700, 600, 870);
    typable(Combo1.add(4, teacherTab))->setGeometry(twipsRect(3570, 555, 2350, 345));
    Command5 = newControl<QPushButton>(teacherTab, u"Command5"_s, u"确定"_s);
    Command5->setGeometry(twipsRect(3900, 1080, 900, 375));
    hint(Label1.add(5, teacherTab, u"不排原因先在排课设置(集体活动动或个人事由)输入后再来选择"_s))
        ->setGeometry(twipsRect(2700, 1600, 3250, 800));

    // Tab 1: the classes on the left; "星期 … 第 … 上 …" on the right.
    Frame9 = plainFrame(fixedTab, u"Frame9"_s);
    place(Frame9, 0, 0, 6075, 2500);
    List3 = flowingList(Frame9, u"List3"_s, true);
    List3->setGeometry(twipsRect(120, 60, 2100, 2340));
    QFrame* sentence = Frame1.add(0, Frame9);
    sentence->setFrameShape(QFrame::NoFrame);
    sentence->setGeometry(twipsRect(2300, 60, 3640, 360));
    label(Label1.add(0, sentence, u"星期"_s), 0, 45, 400);
    placeCombo(typable(Combo1.add(0, sentence)), 400, 1000);
    label(Label1.add(1, sentence, u"第"_s), 1420, 45, 200);
    placeCombo(typable(Combo1.add(1, sentence)), 1620, 1000);
    label(Label1.add(2, sentence, u"上"_s), 2640, 45, 200);
    placeCombo(typable(Combo1.add(3, sentence)), 2840, 800);
    Command4 = newControl<QPushButton>(Frame9, u"Command4"_s, u"确定"_s);
    Command4->setGeometry(twipsRect(3700, 900, 900, 375));
    hint(Label1.add(3, Frame9, u"几个班一起在公共教室上课的设置成固定课"_s))
        ->setGeometry(twipsRect(2300, 1500, 3640, 800));

    // The outer and inner sizes are set in twips, then fixed so the window cannot be resized.
    setOuterSizeTwips(6255, 3420, {6135, 2990});
    setFixedSize(size());
    centreOnScreen();

    onEvent(Combo9, &ComboBox::Click, this, &Form14::Combo9_Click);
    onEvent(Command5, &QPushButton::clicked, this, &Form14::Command5_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form14::Command4_Click);
}

void Form14::Form_Load()
{
    // Every box is filled before its popup is widened, because the width is taken from its items.
    fillActivityList(Combo1[4]);
    fillTeachingGroupList(Combo9, u""_s, u"t"_s);
    fillDayList(Combo11);
    fillDayList(Combo1[0]);
    fillPeriodList(Combo1[1], u""_s);
    fillPeriodList(Combo1[2], u""_s);
    fillSubjectList(Combo1[3], u""_s);
    fillClassList(List3, u"0"_s);
    for (QComboBox* box : {static_cast<QComboBox*>(Combo9), static_cast<QComboBox*>(Combo11)})
        widenPopup(box);
    for (const auto& [i, box] : Combo1)
        widenPopup(box);
}

void Form14::Combo9_Click()
{
    // When failureFlag is set after the check, the teacher list keeps what it held before.
    requireComboChoice(Combo9, u"选择教研组"_s);
    if (failureFlag)
        return;
    fillTeacherList(List1, u""_s, chosenTeacherGroup(Combo9));
}

int Form14::jtn1(const QString& teacherName, const QString& dayName, const QString& periodName)
{
    // Turns the existence check into -1 or 0.
    return unavailablePeriodExists(teacherName, dayName, periodName) ? -1 : 0;
}

void Form14::Command5_Click()
{
    // The teachers are checked before the day and period: with nothing ticked, only 选择教师 is shown.
    const QStringList items = tickedItems(List1);
    if (items.isEmpty()) {
        dialogs().inform(u"选择教师"_s);
        return;
    }
    requireComboChoice(Combo11, u"选择星期"_s);
    if (failureFlag)
        return;
    // The period for tab 0 is Combo1[2], not Combo1[1], which belongs to tab 1.
    requireComboChoice(Combo1[2], u"选择节次"_s);
    if (failureFlag)
        return;
    QList<TeacherItem> teachers;
    for (const QString& item : items)
        teachers << teacherOfItem(item);
    // The reason, Combo1[4], is passed as it stands without a check, so it may be empty.
    const QString refusal = addUnavailablePeriods(teachers, Combo11->currentText(), Combo1[2]->currentText(),
                                                  Combo1[4]->currentText());
    if (!refusal.isEmpty()) {
        dialogs().inform(refusal);
        return;
    }
    if (AssignmentView* form = assignmentWindow())
        form->showAddedUnavailablePeriods();
}

void Form14::Command4_Click()
{
    const QStringList classes = tickedItems(List3);
    if (classes.isEmpty()) {
        dialogs().inform(u"选择班级"_s);
        return;
    }
    // The boxes are checked in order (day, period, subject), and the first missing choice stops
    // the click.
    const std::pair<ComboBox*, QString> choices[] = {
        {Combo1[0], u"选择星期"_s}, {Combo1[1], u"选择节次"_s}, {Combo1[3], u"选择科目"_s}};
    for (const auto& [box, prompt] : choices) {
        requireComboChoice(box, prompt);
        if (failureFlag)
            return;
    }
    const QString refusal = addFixedLessons(classes, Combo1[0]->currentText(), Combo1[1]->currentText(),
                                            Combo1[3]->currentText());
    if (!refusal.isEmpty()) {
        dialogs().inform(refusal);
        return;
    }
    // The refresh happens only when nothing was refused.
    if (AssignmentView* form = assignmentWindow())
        form->showAddedFixedLessons();
}
