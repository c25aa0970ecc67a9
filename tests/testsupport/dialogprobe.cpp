// A helper process of tst_testsupport: each function here does what a test
// must never do, and the parent checks that the run fails quickly with the
// right message instead of hanging.
#include "scripteddialogs.h"
#include "testmain.h"

#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFont>

class DialogProbe : public QObject {
    Q_OBJECT
private slots:
    void realMessageBox()
    {
        setDialogs(nullptr);
        dialogs().inform(QStringLiteral("探针消息"));
        // Reached only because the guard closed the box.
        QCOMPARE(DialogGuard::seen().size(), 1);
    }

    void realQuestionAnswersNo()
    {
        setDialogs(nullptr);
        QVERIFY(!dialogs().askCritical(QStringLiteral("探针问题")));
    }

    void realFilePicker()
    {
        setDialogs(nullptr);
        QCOMPARE(dialogs().openFile(QStringLiteral("探针文件"), QStringLiteral("*.mdb"), QString()), QString());
    }

    void realFontPicker()
    {
        setDialogs(nullptr);
        QVERIFY(!dialogs().chooseFont(QFont()));
    }

    void dialogOfItsOwn()
    {
        QFileDialog dialog(nullptr, QStringLiteral("自己的对话框"));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }

    void unusedQuestionAnswer()
    {
        ScriptedDialogs dialogs;
        dialogs.answer(true);
    }

    void unusedFontAnswer()
    {
        ScriptedDialogs dialogs;
        dialogs.answerFont(QFont());
    }

    void unusedFileAndFolderAnswers()
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(QStringLiteral("/tmp/a.mdb"));
        dialogs.answerFolder(QStringLiteral("/tmp"));
    }

    void allAnswersUsedPasses()
    {
        ScriptedDialogs outer;
        outer.answer(false);
        {
            ScriptedDialogs inner;
            inner.answerFont(QFont());
            QVERIFY(dialogs().chooseFont(QFont()));
        }
        // The inner double put the outer one back.
        QVERIFY(!dialogs().askPlain(QStringLiteral("问题")));
    }
};

TEST_RUNNER(DialogProbe)
TEST_MAIN(runDialogProbe)

#include "dialogprobe.moc"
