#pragma once
#include <QProcess>
#include <QString>

// The main program running in a folder, as far as the utilities can tell: a
// second process holding the folder's program lock until it is ended.
class RunningMainProgram {
public:
    explicit RunningMainProgram(const QString& folder)
    {
        process.start(QStringLiteral(LOCK_HOLDER_PATH), {folder});
        process.waitForStarted();
        process.waitForReadyRead(10000);
        said = QString::fromLatin1(process.readLine()).trimmed();
    }
    ~RunningMainProgram() { end(); }
    void end()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
    QProcess process;
    QString said; // "locked" once it holds the lock
};
