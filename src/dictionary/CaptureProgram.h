#pragma once

#include <QObject>
#include <QString>

class QProcess;

// The outside screen-capture program, run from the program folder. At most one copy runs:
// starting it again while it runs does nothing, and it is ended with the program.
class CaptureProgram : public QObject
{
    Q_OBJECT
public:
    explicit CaptureProgram(const QString &appFolder, QObject *parent = nullptr);
    ~CaptureProgram() override;

    QString programPath() const;

    // True when it runs (already, or now). False when it is missing or cannot be started;
    // `error` then says so in words for the user.
    bool start(QString *error = nullptr);
    bool isRunning() const;
    // Ends the program and returns once it has ended, so that the next start() starts it anew.
    void stop();

private:
    QString m_appFolder;
    QProcess *m_process = nullptr;
};
