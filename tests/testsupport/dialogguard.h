#pragma once
#include <QObject>
#include <QStringList>

class QDialog;

// Watches the whole application for a real dialog: a test must answer every
// exchange through the scripted dialogs seam, and a real message box or
// picker would wait for a user who never comes. When any QDialog shows
// (message box, file, font, input or print dialog…), the guard records it,
// fails the running test naming its text, and rejects it as soon as its own
// event loop runs, so the test goes on at once with a "No" or "Cancel".
class DialogGuard : public QObject {
public:
    // Installs the guard on the application (one per test binary).
    static void install();
    // Descriptions of every real dialog seen in this run.
    static QStringList seen();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogGuard(QObject* parent) : QObject(parent) {}
    static QString describe(const QDialog* dialog);
};
