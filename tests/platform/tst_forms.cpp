#include "platform/dberror.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "scripteddialogs.h"

#include <QFile>
#include <cerrno>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A form that counts its life steps.
class CountingForm : public Form {
public:
    explicit CountingForm(const QString& name) : Form(name) {}
    void Form_Load() override
    {
        ++loads;
        if (unloadInLoad)
            unloadForm();
    }
    void Form_Activate() override { ++activations; }
    bool Form_QueryUnload() override { return allowClose; }
    void Form_Unload() override { ++unloads; }

    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool unloadInLoad = false;
    int activations = 0;
    bool allowClose = true;
};

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        forms().registerForm(QStringLiteral("A"), [] { return new CountingForm(QStringLiteral("A")); });
        forms().registerForm(QStringLiteral("B"), [] { return new CountingForm(QStringLiteral("B")); });
    }

    void cleanup()
    {
        forms().destroyAll();
        CountingForm::loads = CountingForm::unloads = 0;
        CountingForm::unloadInLoad = false;
    }

    void showLoadsOnceAndActivatesOnlyWhenComingFromAnotherWindow()
    {
        auto* a = static_cast<CountingForm*>(forms().show(QStringLiteral("A")));
        QVERIFY(a && a->isVisible());
        QCOMPARE(a->activations, 1);
        QCOMPARE(forms().show(QStringLiteral("A")), a);
        QCOMPARE(CountingForm::loads, 1);
        QCOMPARE(a->activations, 1);

        // A message box of its own, or a return from another application,
        // brings a window-activate event but is no activation.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(a, &activate);
        QCOMPARE(a->activations, 1);

        auto* b = static_cast<CountingForm*>(forms().show(QStringLiteral("B")));
        QCOMPARE(b->activations, 1);
        QApplication::sendEvent(a, &activate);
        QCOMPARE(a->activations, 2);
    }

    void unloadRunsStepsAndTheNextShowLoadsAnew()
    {
        auto* a = static_cast<CountingForm*>(forms().show(QStringLiteral("A")));
        a->allowClose = false;
        QVERIFY(!forms().unload(QStringLiteral("A")));
        QVERIFY(forms().isLoaded(QStringLiteral("A")));
        a->allowClose = true;
        a->close();
        QVERIFY(!forms().isLoaded(QStringLiteral("A")));
        QCOMPARE(CountingForm::unloads, 1);
        QVERIFY(forms().unload(QStringLiteral("A")));
        forms().show(QStringLiteral("A"));
        QCOMPARE(CountingForm::loads, 2);
    }

    void aFormUnloadedByItsOwnLoadIsNeverShown()
    {
        CountingForm::unloadInLoad = true;
        QCOMPARE(forms().show(QStringLiteral("A")), nullptr);
        QVERIFY(!forms().isLoaded(QStringLiteral("A")));
        QCOMPARE(CountingForm::unloads, 1);
    }

    void guardedShowsAnEscapedErrorOnce()
    {
        ScriptedDialogs dialogs;
        guarded([] { throw AppError(5, QStringLiteral("出错了")); });
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("出错了")});
    }

    void renameNeverReplacesAndCopyIsAtomic()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("a.mdb"));
        const QString b = dir.filePath(QStringLiteral("b.mdb"));
        writeFile(a, "new");
        writeFile(b, "old");
        try {
            files().renameNoReplace(a, b);
            QFAIL("rename replaced an existing file");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), EEXIST);
        }
        QCOMPARE(readFile(b), QByteArray("old"));
        QVERIFY(files().fileExists(a));

        files().copyFileAtomically(a, b);
        QCOMPARE(readFile(b), QByteArray("new"));
        QCOMPARE(files().listFiles(dir.path()), (QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.mdb")}));

        // A failed copy leaves the target as it was and no temporary behind.
        try {
            files().copyFileAtomically(dir.filePath(QStringLiteral("missing.mdb")), b);
            QFAIL("copy of a missing file succeeded");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ENOENT);
        }
        QCOMPARE(readFile(b), QByteArray("new"));
        QCOMPARE(files().listFiles(dir.path()).size(), 2);

        writeFile(dir.filePath(QStringLiteral(".hidden")), "x");
        QVERIFY(files().listFiles(dir.path()).contains(QStringLiteral(".hidden")));
    }
};

#include "testmain.h"
TEST_RUNNER(TestForms)
#include "tst_forms.moc"
