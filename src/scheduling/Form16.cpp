/*
 * Edits the copy area: a class picker and a three-column checkable list of slot names. On load the
 * list is filled from copyAreaSlots, and the slots and source class kept by storedCopyArea are
 * ticked and shown again. The 复制 button passes the chosen class text and the ticked slot names to
 * storeCopyArea and shows the text it returns.
 */
#include "Form16.h"
#include "engine/paste.h"

#include "common/picklists.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/look.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

Form16::Form16() : Form(formNames::Form16)
{
    setWindowTitle(u"复制区域"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Frame1 = newControl<QGroupBox>(this, u"Frame1"_s);
    place(Frame1, 120, 45, 5235, 4725);
    Frame2 = newControl<QFrame>(Frame1, u"Frame2"_s);
    Frame2->setFrameShape(QFrame::NoFrame);
    place(Frame2, 780, 150, 3585, 330);
    QLabel* caption = 班级.add(1, Frame2, u"选择复制班级"_s);
    caption->setFrameShape(QFrame::Box);
    caption->setAlignment(Qt::AlignCenter);
    place(caption, 90, 0, 1335, 300);
    Combo1 = new ComboBox(Frame2, true);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setCompleter(nullptr);
    place(Combo1, 1440, 0, 2040, 300);
    List1 = newControl<ListBox>(Frame1, u"List1"_s);
    List1->setCheckBoxes(true);
    List1->setColumns(3);
    place(List1, 120, 480, 5025, 3420);
    Command8 = newControl<QPushButton>(Frame1, u"Command8"_s, u"复制"_s);
    place(Command8, 2130, 3960, 840, 375);
    QLabel* note = Label1.add(4, Frame1, u"软件将您选择的班级中的这些节次的课到其它班级粘贴"_s);
    setForeColour(note, colours::blue);
    place(note, 90, 4410, 4470, 210);

    setOuterSizeTwips(5490, 5145, {5475, 4815});
    centreOnScreen();

    onEvent(Command8, &QPushButton::clicked, this, &Form16::Command8_Click);
}

void Form16::Form_Load()
{
    fillClassList(Combo1, u"0"_s);
    // No class is chosen until a stored source class is written into the box below.
    Combo1->setListIndex(-1);
    List1->clear();
    const QStringList slotNames = copyAreaSlots();
    // With no slots to offer, the list stays empty and the stored choice is not restored.
    if (slotNames.isEmpty())
        return;
    List1->addItems(slotNames);
    const CopyArea area = storedCopyArea();
    for (const QString& slot : area.slotNames) {
        // A stored slot name the list no longer holds gives -1 and is left unticked.
        const int index = int(slotNames.indexOf(slot));
        if (index >= 0)
            List1->setSelected(index, true);
    }
    if (area.hasSource)
        Combo1->setText(area.sourceClass);
}

void Form16::Command8_Click()
{
    QStringList ticked;
    // Ticked items are collected in list order, by their shown text.
    for (int i = 0; i < List1->listCount(); ++i)
        if (List1->selected(i))
            ticked << List1->list(i);
    dialogs().inform(storeCopyArea(Combo1->text(), ticked));
}
