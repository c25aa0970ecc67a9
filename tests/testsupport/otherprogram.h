#pragma once
// Another program in a folder, as far as a test can tell: a second process
// (the lock holder whose path the test's target defines as LOCK_HOLDER_PATH)
// holding, or trying to take, the folder's program lock until it is ended.
// Widget-free.
#include <QProcess>
#include <QString>

#include <csignal>
#include <sys/types.h>

class OtherProgram {
public:
    explicit OtherProgram(const QString& folder)
    {
        process.start(QStringLiteral(LOCK_HOLDER_PATH), {folder});
        process.waitForStarted();
        process.waitForReadyRead(10000);
        said = QString::fromLatin1(process.readLine()).trimmed();
    }
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Ends it as a user would: it lets go of the lock and exits.
    void end()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
    // Ends it as a crash would, its lock never let go by itself.
    void kill()
    {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }

    QProcess process;
    QString said; // "locked" once it holds the lock
};
