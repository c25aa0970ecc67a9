#include "Form12.h"
#include "datastore.h"
#include "programicon.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/program.h"
#include "platform/textcompare.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QDate oldInstallationDate(2009, 1, 10);

QFrame* band(QWidget* parent, const char* name, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}
} // namespace

Form12::Form12() : Form(QStringLiteral("Form12"))
{
    setWindowTitle(QStringLiteral("栎澄排课登陆"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label3 = new QLabel(QStringLiteral("栎澄排课12.0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("华文彩云"));
    titleFont.setPointSizeF(18);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    QPalette titlePalette = Label3->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label3->setPalette(titlePalette);
    place(Label3, 1875, 195, 3000, 405);

    Shape1 = band(this, "Shape1", QColor(0, 0, 255));
    place(Shape1, 30, 870, 5115, 135);

    Label4 = new QLabel(QStringLiteral("密码"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    QFont labelFont(QStringLiteral("宋体"));
    labelFont.setPointSizeF(10.5);
    labelFont.setBold(true);
    Label4->setFont(labelFont);
    place(Label4, 1260, 1455, 585, 285);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    place(Text1, 1860, 1380, 2400, 375);

    Command7 = new QPushButton(QStringLiteral("确定 "), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    place(Command7, 2175, 2100, 840, 375);

    Command10 = new QPushButton(QStringLiteral("退出"), this);
    Command10->setObjectName(QStringLiteral("Command10"));
    place(Command10, 3015, 2100, 840, 375);

    Shape2 = band(this, "Shape2", QColor(0, 160, 0));
    place(Shape2, 15, 2715, 5115, 75);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    place(Image1, 690, 1335, 480, 480);
    Image1->setPixmap(programIcon(Image1->width()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    place(Image2, 165, 15, 480, 480);
    Image2->setPixmap(programIcon(Image2->width()));

    setClientSizeTwips(4965, 2970);
    setFixedSize(size());
    centreOnScreen();

    connect(Text1, &QLineEdit::returnPressed, this, [this] { guarded([this] { Text1_KeyPress(13); }); });
    connect(Command7, &QPushButton::clicked, this, [this] { guarded([this] { Command7_Click(); }); });
    connect(Command10, &QPushButton::clicked, this, [this] { guarded([this] { Command10_Click(); }); });
}

void Form12::Form_Load()
{
    fileSystem = &files();
    systemDbPath = programFile(QStringLiteral("pk.mdb"));

    if (!fileSystem->fileExists(systemDbPath)) {
        dialogs().inform(QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。"));
        startupCancelled = true;
        unloadForm();
        return;
    }

    const std::optional<QDate> created = fileSystem->creationDate(systemDbPath);
    if (created && *created < oldInstallationDate
        && dialogs().askPlain(
            QStringLiteral("此是新版本，要重新安装才可用(先删除原来的)，选择是退出重新安装。"))) {
        startupCancelled = true;
        unloadForm();
        return;
    }

    try {
        openSystemDatabase();
    } catch (const AppError&) {
        closeAllData();
        dialogs().inform(QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。"));
        startupCancelled = true;
        unloadForm();
    }
}

void Form12::Form_Activate()
{
    Text1->setFocus();
}

void Form12::Text1_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command7_Click();
}

void Form12::Command7_Click()
{
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from pw order by rowid"));
    if (sharedRecordset1.isEmpty()) {
        dialogs().inform(QStringLiteral("系统数据库中没有登录密码，请重新安装本程序。"));
        unloadForm();
        return;
    }
    const QString stored = sharedRecordset1.text(0, QStringLiteral("pw"));
    const QString typed = trimBlanks(Text1->text());
    if (!passwordMatches(stored, typed)) {
        dialogs().inform(QStringLiteral("密码错误"));
        unloadForm();
        return;
    }
    if (!isStoredPasswordForm(stored)) {
        // A plain password of an older installation is replaced by its stored
        // form; when that fails the user is still admitted and the plain
        // value stays until the next login.
        try {
            systemDb.execute(QStringLiteral("update pw set pw = ? where rowid = (select min(rowid) from pw)"),
                             {storedPasswordForm(typed)});
        } catch (const AppError&) {
        }
    }
    admitted = true;
    unloadForm();
    forms().show(QStringLiteral("Form5"), WindowShow::Normal);
}

void Form12::Command10_Click()
{
    unloadForm();
}

void Form12::Form_Unload()
{
    fileSystem = nullptr;
    if (!startupCancelled)
        closeAllData();
    if (!admitted)
        endProgram();
}
