#include "BackgroundMerge.h"

#include "EventWait.h"

#include <QObject>
#include <QThread>

#include <memory>

MergeOutcome MergeInBackground(const MergeFolders &folders, const QString &password,
                               const std::function<void(MergeStatus)> &onStatus)
{
    // Queued calls reach this thread through `here`; its end drops any still on their way.
    QObject here;
    MergeOutcome outcome;
    bool finished = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        outcome = MergeUserDictionaries(folders, password, [&](MergeStatus status) {
            QMetaObject::invokeMethod(
                &here,
                [&onStatus, status] {
                    if (onStatus)
                        onStatus(status);
                },
                Qt::QueuedConnection);
        });
    }));
    // Comes after every status the thread sent: calls queued to one thread arrive in order.
    QObject::connect(thread.get(), &QThread::finished, &here, [&finished] { finished = true; });
    thread->start();
    // Ends early only when the program is ending: then only the outcome is waited for.
    WaitForEvents([&finished] { return finished; });
    thread->wait();
    return outcome;
}
