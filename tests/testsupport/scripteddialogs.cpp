/*
 * Stands in for the program's dialogs during a test: the constructor installs it in place of the
 * current dialogs and the destructor puts that one back, so doubles must be destroyed in reverse
 * order of creation. Every dialog shown is appended to shown_, and each question or picker takes
 * the next answer from its own queue. An empty queue or answers left over at destruction fail the
 * running test.
 */
#include "scripteddialogs.h"

#include <QTest>

ScriptedDialogs::ScriptedDialogs() : replaced_(&dialogs())
{
    // The object replaced was saved in the initializer before this call, so it can be restored
    // later.
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Restores first, so the failure check below already runs with the earlier dialogs back.
    setDialogs(replaced_);
    // A test that failed already stopped before it could use its answers.
    if (!allAnswersUsed() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("scripted answers left unused: ") + unusedAnswers()), __FILE__,
                     __LINE__);
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return unusedAnswers().isEmpty();
}

QString ScriptedDialogs::unusedAnswers() const
{
    QStringList left;
    // Only non-empty queues are named; with two questions and one font left the result is
    // "questions: 2, fonts: 1".
    const auto add = [&left](qsizetype n, const char* what) {
        if (n > 0)
            left << QStringLiteral("%1: %2").arg(QLatin1String(what)).arg(n);
    };
    add(answers_.size(), "questions");
    add(fileAnswers_.size(), "files");
    add(folderAnswers_.size(), "folders");
    add(fontAnswers_.size(), "fonts");
    return left.join(QStringLiteral(", "));
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const Shown& s : shown_)
        t << s.text;
    return t;
}

QList<ScriptedDialogs::Kind> ScriptedDialogs::kinds() const
{
    QList<Kind> k;
    for (const Shown& s : shown_)
        k << s.kind;
    return k;
}

void ScriptedDialogs::inform(const QString& text)
{
    shown_.append({Inform, text});
}

bool ScriptedDialogs::nextAnswer(Kind kind, const QString& text)
{
    // Recorded before the queue is checked, so an unexpected question still shows in texts().
    shown_.append({kind, text});
    if (answers_.isEmpty()) {
        // qFail marks the test failed but returns here; the caller gets No (false) and goes on.
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return false;
    }
    return answers_.dequeue();
}

bool ScriptedDialogs::askCritical(const QString& text)
{
    return nextAnswer(Critical, text);
}

bool ScriptedDialogs::askPlain(const QString& text)
{
    return nextAnswer(Plain, text);
}

QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&)
{
    shown_.append({OpenFile, title});
    if (fileAnswers_.isEmpty()) {
        QTest::qFail("unexpected open-file dialog", __FILE__, __LINE__);
        return {};
    }
    return fileAnswers_.dequeue();
}

QString ScriptedDialogs::chooseFolder(const QString& title, const QString&)
{
    shown_.append({Folder, title});
    if (folderAnswers_.isEmpty()) {
        QTest::qFail("unexpected folder dialog", __FILE__, __LINE__);
        return {};
    }
    return folderAnswers_.dequeue();
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont&)
{
    // A font picker has no text to record, so its entry holds an empty string.
    shown_.append({Font, QString()});
    if (fontAnswers_.isEmpty()) {
        QTest::qFail("unexpected font dialog", __FILE__, __LINE__);
        return std::nullopt;
    }
    // A queued std::nullopt stands for a cancelled font dialog.
    return fontAnswers_.dequeue();
}
