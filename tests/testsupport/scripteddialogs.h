#pragma once
#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Test double of the dialogs seam: records every dialog, answers questions
// and pickers from queues, and fails the running test on a question or
// picker that no answer was scripted for, and, when it is destroyed, on any
// answer left unused. A nested double puts back the one it replaced.
class ScriptedDialogs : public Dialogs {
public:
    enum Kind { Inform, Critical, Plain, OpenFile, Folder, Font };
    struct Shown {
        Kind kind;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers for the next questions, in order (true = Yes).
    void answer(bool yes) { answers_.enqueue(yes); }
    void answerFile(const QString& path) { fileAnswers_.enqueue(path); }
    void answerFolder(const QString& path) { folderAnswers_.enqueue(path); }
    void answerFont(const std::optional<QFont>& font) { fontAnswers_.enqueue(font); }

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;           // texts of every dialog shown, in order
    QList<Kind> kinds() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const;
    // What is left unused, e.g. "questions: 2, fonts: 1"; empty when nothing is.
    QString unusedAnswers() const;

    void inform(const QString& text) override;
    bool askCritical(const QString& text) override;
    bool askPlain(const QString& text) override;
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

private:
    bool nextAnswer(Kind kind, const QString& text);

    QList<Shown> shown_;
    QQueue<bool> answers_;
    QQueue<QString> fileAnswers_;
    QQueue<QString> folderAnswers_;
    QQueue<std::optional<QFont>> fontAnswers_;
    Dialogs* replaced_;
};
