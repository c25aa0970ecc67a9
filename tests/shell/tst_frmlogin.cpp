/*
 * Drives the change-password window with Qt Test. Each case builds a fresh program folder fixture,
 * opens the system database, installs ScriptedDialogs to record every message box, then shows
 * frmLogin, types into its three masked boxes and clicks the save button. The boxes are indexed in
 * reverse of their screen order: Text1[2] holds the old password, Text1[1] the new one and
 * Text1[0] the repeat. Results are read back from pk.mdb on disk and checked with passwordMatches
 * rather than compared as text, because two stores of the same password differ. openSystemDatabase
 * has to run before the window is shown, and the dialogs object has to exist before the click so
 * that the message it records can be compared.
 */
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "settings.h"
#include "shell/datastore.h"
#include "shell/frmLogin.h"
#include "shell/shellforms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// The password the fixture's pk.mdb starts with. Rows whose plainStored column is empty type this
// as the old password.
const QString initialPassword = QString::fromLatin1(settings::initialLoginPassword);
// The only dialog text expected when a change is stored.
const QString changed = QStringLiteral("密码更改成功。");

// The name resolves only because initTestCase has registered the shell forms before any case runs.
frmLogin* showPasswordWindow()
{
    return showForm<frmLogin>(QStringLiteral("frmLogin"));
}

// Types the entries in screen order (old, new, repeat) and clicks Command2. keyClicks adds to
// whatever is already in a box, so callers pass a freshly shown window. An empty QString types
// nothing, which is how the empty-old-password row leaves its box blank.
void typeAndSave(frmLogin* form, const QString& old, const QString& fresh, const QString& again)
{
    QTest::keyClicks(form->Text1[2], old);
    QTest::keyClicks(form->Text1[1], fresh);
    QTest::keyClicks(form->Text1[0], again);
    QTest::mouseClick(form->Command2, Qt::LeftButton);
}

// Reads the value as written to the fixture's pk.mdb file, not anything the window holds.
QString storedPassword(const ProgramFolderFixture& folder)
{
    return storedLoginPassword(folder.file(QStringLiteral("pk.mdb")));
}
} // namespace

class TestFrmLogin : public QObject {
    Q_OBJECT
private slots:
    // Runs once for all cases so that showForm can find frmLogin by name.
    void initTestCase() { registerShellForms(); }

    void passwordWindowStartsWithThreeEmptyMaskedBoxes()
    {
        ProgramFolderFixture folder;
        openSystemDatabase();
        ScriptedDialogs dialogs;
        frmLogin* form = showPasswordWindow();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("更改密码"));
        // The window must offer neither a minimize nor a maximize button.
        QVERIFY(!(form->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QCOMPARE(form->SSTab1->count(), 1);
        QCOMPARE(form->SSTab1->tabText(0), QStringLiteral("更改密码"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1(2)"))->text(), QStringLiteral("旧密码"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1(1)"))->text(), QStringLiteral("新密码"));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1(0)"))->text(), QStringLiteral("确认密码"));
        // Every box masks its input: the two typed characters show as two asterisks. The box is
        // then cleared so that the focus and Enter checks below start empty.
        for (const char* box : {"Text1(0)", "Text1(1)", "Text1(2)"}) {
            auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(box));
            QVERIFY(edit);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QVERIFY(edit->text().isEmpty());
            edit->setText(QStringLiteral("a1"));
            QCOMPARE(edit->displayText(), QStringLiteral("**"));
            edit->clear();
        }
        QCOMPARE(form->Command2->text(), QStringLiteral("保存密码"));
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The old-password box takes the first focus. The wait above is needed because focus is
        // only given to an active window.
        QCOMPARE(QApplication::focusWidget(), form->Text1[2]);
        // Enter in a box does nothing of its own.
        QTest::keyClick(form->Text1[2], Qt::Key_Return);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Each row sets up the stored password, types three entries and names the single expected
    // dialog text. A null newPassword means the save must be refused and pk.mdb left unchanged.
    void savingChecksTheOldPasswordAndBothEntries_data()
    {
        QTest::addColumn<QString>("plainStored"); // empty: the delivered stored form of the initial password
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("newPassword"); // null: nothing is stored

        QTest::newRow("right") << QString() << initialPassword << "abc" << "abc" << changed << "abc";
        // Blanks at either end of every entry are dropped before checking: ' abc' and 'abc  ' both
        // become 'abc', they match, and 'abc' is what gets stored.
        QTest::newRow("blanks around are ignored")
            << QString() << "  " + initialPassword + " " << " abc" << "abc  " << changed << "abc";
        QTest::newRow("blank inside the new password counts")
            << QString() << initialPassword << "a bc" << "a bc" << changed << "a bc";
        QTest::newRow("blank inside makes the entries differ")
            << QString() << initialPassword << "a bc" << "abc" << "两次密码不一样" << QString();
        QTest::newRow("old password wrong") << QString() << "654321" << "abc" << "abc" << "旧密码错误" << QString();
        // The old password is checked before the two new entries are compared, so only the
        // wrong-old-password message appears even though the entries also differ.
        QTest::newRow("old password wrong comes before a mismatch")
            << QString() << "654321" << "abc" << "xyz" << "旧密码错误" << QString();
        QTest::newRow("old password empty") << QString() << QString() << "abc" << "abc" << "旧密码错误" << QString();
        QTest::newRow("new entries differ") << QString() << initialPassword << "abc" << "abd" << "两次密码不一样"
                                            << QString();
        // An empty new entry and an all-blank repeat both trim to empty, so they match and an
        // empty password is stored. The last column is "" rather than QString(), so this row is
        // checked on the stored branch.
        QTest::newRow("empty new password") << QString() << initialPassword << QString() << "   " << changed << "";
        // A password written as given by setStoredLoginPassword must be typed exactly, letter case
        // included: 'Ab88' passes and 'ab88' is refused.
        QTest::newRow("plain stored password typed exactly")
            << QStringLiteral("Ab88") << "Ab88" << "new" << "new" << changed << "new";
        QTest::newRow("plain stored password in other case")
            << QStringLiteral("Ab88") << "ab88" << "new" << "new" << "旧密码错误" << QString();
    }

    void savingChecksTheOldPasswordAndBothEntries()
    {
        QFETCH(QString, plainStored);
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, again);
        QFETCH(QString, message);
        QFETCH(QString, newPassword);
        ProgramFolderFixture folder;
        // Only rows with a non-empty plainStored replace the delivered password, and this happens
        // before the database is opened.
        if (!plainStored.isEmpty())
            setStoredLoginPassword(folder.file(QStringLiteral("pk.mdb")), plainStored);
        // Read from disk before the save, so a refused save can be shown to leave the stored value
        // exactly as it was.
        const QString before = storedPassword(folder);
        openSystemDatabase();
        ScriptedDialogs dialogs;
        frmLogin* form = showPasswordWindow();
        typeAndSave(form, old, fresh, again);

        // Every save, accepted or refused, ends in exactly one informational dialog.
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        const QString after = storedPassword(folder);
        // isNull, not isEmpty, separates the refused rows from the empty-password row.
        if (newPassword.isNull()) {
            QCOMPARE(after, before);
            // The window stays with the entries as typed.
            QVERIFY(forms().isLoaded(QStringLiteral("frmLogin")));
            QCOMPARE(form->Text1[2]->text(), old);
            QCOMPARE(form->Text1[1]->text(), fresh);
            QCOMPARE(form->Text1[0]->text(), again);
        } else {
            // The new value must be in the stored-password form and must accept only the new
            // password; the same text with an added 'x' is rejected.
            QVERIFY(isStoredPasswordForm(after));
            QVERIFY(passwordMatches(after, newPassword));
            QVERIFY(!passwordMatches(after, newPassword + QStringLiteral("x")));
            // The old password must stop matching, unless it was typed again as the new one.
            QVERIFY(!passwordMatches(after, old.trimmed()) || old.trimmed() == newPassword);
            // A successful save unloads the window.
            QVERIFY(!forms().isLoaded(QStringLiteral("frmLogin")));
        }
    }

    void everyChangeStoresANewSalt()
    {
        ProgramFolderFixture folder;
        openSystemDatabase();
        QStringList stored;
        // Two changes to the same new password: first from the initial password to 'same', then
        // from 'same' to 'same'.
        for (const QString& old : {initialPassword, QStringLiteral("same")}) {
            ScriptedDialogs dialogs;
            frmLogin* form = showPasswordWindow();
            // Shown again after a change, the window starts with empty boxes.
            QVERIFY(form->Text1[0]->text().isEmpty() && form->Text1[1]->text().isEmpty()
                    && form->Text1[2]->text().isEmpty());
            typeAndSave(form, old, QStringLiteral("same"), QStringLiteral("same"));
            QCOMPARE(dialogs.texts(), QStringList{changed});
            stored << storedPassword(folder);
        }
        // Both stored values accept 'same' yet differ as text, so each save writes a fresh salt
        // and not a fixed hash.
        QVERIFY(stored.at(0) != stored.at(1));
        for (const QString& s : stored)
            QVERIFY(passwordMatches(s, QStringLiteral("same")));
    }
};

TEST_RUNNER(TestFrmLogin)

#include "tst_frmlogin.moc"
