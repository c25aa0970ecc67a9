#include "Form4.h"
#include "clickablelabel.h"
#include "datastore.h"
#include "mainmenu.h"
#include "programicon.h"

#include "common/services.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "settings.h"

#include <QFrame>
#include <QLabel>

namespace {
void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

QFont makeFont(const QString& family, double points, bool bold, bool underline = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}
} // namespace

Form4::Form4() : Form(QStringLiteral("Form4"))
{
    setWindowTitle(QStringLiteral("栎澄排课"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(makeFont(QStringLiteral("黑体"), 12, false));
    setTextColour(Label5, QColor(255, 0, 0));
    place(Label5, 15, 300, 7755, 480);

    Label7 = addEntry("Label7", QStringLiteral("课表管理"), 750, 960, &Form4::Label7_Click);
    Label9 = addEntry("Label9", QStringLiteral("排课设置"), 3135, 960, &Form4::Label9_Click);
    Label8 = addEntry("Label8", QStringLiteral("教师分工"), 5490, 960, &Form4::Label8_Click);
    Label10 = addEntry("Label10", QStringLiteral("教师排课"), 750, 1680, &Form4::Label10_Click);
    Label6 = addEntry("Label6", QStringLiteral("备份恢复"), 3150, 1650, &Form4::Label6_Click);
    Label12 = addEntry("Label12", QStringLiteral("更改密码"), 5490, 1680, &Form4::Label12_Click);
    Label18 = addEntry("Label18", QStringLiteral("在线升级"), 750, 2460, &Form4::Label18_Click);
    Label14 = addEntry("Label14", QStringLiteral("退出程序"), 3165, 2445, &Form4::Label14_Click);

    Label1 = new QLabel(QStringLiteral("栎澄排课12.0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(makeFont(QStringLiteral("楷体_GB2312"), 15.75, true));
    setTextColour(Label1, QColor(0, 0, 128));
    place(Label1, 60, 4740, 7695, 495);

    Label15 = new ClickableLabel(QStringLiteral("网址：") + QString::fromUtf8(settings::webPageAddress), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    Label15->setFont(makeFont(QStringLiteral("宋体"), 9, true, true));
    place(Label15, 15, 6195, 3480, 255);
    connect(Label15, &ClickableLabel::clicked, this, [this] { guarded([this] { Label15_Click(); }); });

    setClientSizeTwips(7800, 6810);
    centreOnScreen();
}

ClickableLabel* Form4::addEntry(const char* name, const QString& caption, double left, double top,
                                void (Form4::*handler)())
{
    const QString labelName = QString::fromLatin1(name);

    // A borderless frame holding the icon, the label and its underline; only
    // the label reacts to the mouse.
    auto* frame = new QFrame(this);
    frame->setObjectName(labelName + QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::NoFrame);
    place(frame, left, top, 1695, 615);

    auto* icon = new QLabel(frame);
    icon->setObjectName(labelName + QStringLiteral("Icon"));
    place(icon, 0, 120, 480, 480);
    icon->setPixmap(programIcon(qMin(icon->width(), icon->height())));

    auto* label = new ClickableLabel(caption, frame);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(makeFont(QStringLiteral("楷体_GB2312"), 12, true));
    setTextColour(label, QColor(0, 0, 255));
    place(label, 600, 180, 1035, 240);

    auto* line = new QFrame(frame);
    line->setObjectName(labelName + QStringLiteral("Line"));
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    line->setPalette(pal);
    place(line, 600, 480, 1000, 30);
    line->resize(line->width(), 2);

    connect(label, &ClickableLabel::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    return label;
}

void Form4::Form_Activate()
{
    Label5->setText(openTimetableName + QStringLiteral("—菜单栏"));
    reopenMenuDatabases();
    fileSystem = &files();
}

void Form4::Form_Unload()
{
    closeAllData();
    fileSystem = nullptr;
    // The program ends here: no other window's close steps run.
    endProgram();
}

bool Form4::timetableIsOpen()
{
    if (timetableDb.isOpen() && timetableDb.path() == openTimetablePath)
        return true;
    dialogs().inform(QStringLiteral("没有打开的课表，请从“课表管理”打开一个课表。"));
    return false;
}

void Form4::Label7_Click()
{
    forms().show(QStringLiteral("Form5"), WindowShow::Normal);
}

void Form4::Label9_Click()
{
    if (!timetableIsOpen())
        return;
    closeOthersAndShow({QStringLiteral("Form8"), QStringLiteral("Form9"), QStringLiteral("Form7")},
                       QStringLiteral("Form6"), WindowShow::Normal);
}

void Form4::Label8_Click()
{
    if (!timetableIsOpen())
        return;
    runCheckBeforeScheduling();
    if (failureFlag == -1)
        return;
    closeOthersAndShow({QStringLiteral("Form8"), QStringLiteral("Form6")}, QStringLiteral("Form9"),
                       WindowShow::Normal);
}

void Form4::Label10_Click()
{
    if (!timetableIsOpen())
        return;
    runCheckBeforeScheduling();
    if (failureFlag == -1)
        return;
    closeOthersAndShow({QStringLiteral("Form6"), QStringLiteral("Form9")}, QStringLiteral("Form8"),
                       WindowShow::Maximized);
}

void Form4::Label6_Click()
{
    forms().show(QStringLiteral("Form19"), WindowShow::Normal);
}

void Form4::Label12_Click()
{
    forms().show(QStringLiteral("frmLogin"), WindowShow::Normal);
}

void Form4::Label18_Click()
{
    if (startUpgradeProgram())
        unloadForm();
}

void Form4::Label14_Click()
{
    unloadForm();
}

void Form4::Label15_Click()
{
    openMakerWebPage();
}
