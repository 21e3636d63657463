#pragma once

#include <QJsonArray>
#include <QObject>
#include <QQueue>
#include <QVariant>

#include <functional>

class QWebEnginePage;

// The ordered road from the program to a pane's document. Writes (body, field values,
// focus, scroll position, edit commands, ...) are numbered and sent in batches to the pane's
// script; questions keep their place between them, and a gate holds back whatever follows it
// until it is released. While the pane's document is not ready, everything waits and goes
// out, in order, once it is.
// Every answer of the web engine is handled queued, never inside its callback.
class PaneCommandQueue : public QObject
{
    Q_OBJECT
public:
    PaneCommandQueue(QWebEnginePage *page, quint32 worldId, QObject *parent);

    // Queues the script command `name` with `args`; returns its number.
    qint64 write(const QString &name, const QVariantList &args);
    // The same, sent in a batch of its own (a long command the page should take alone).
    qint64 writeAlone(const QString &name, const QVariantList &args);
    // Queues a command that counts for no value (it leaves the page's applied number alone).
    void writeUnnumbered(const QString &name, const QVariantList &args);
    // Queues the script question `name` with `args`, asked after every earlier write; `answer`
    // gets its value later, outside the web engine's callback.
    void ask(const QString &name, const QVariantList &args, std::function<void(const QVariant &)> answer);
    // Holds back everything queued from now on until release() with the returned number
    // (which may come first). Releasing again, or a number no longer held, does nothing.
    int hold();
    void release(int gate);
    qint64 lastSeq() const { return m_nextSeq - 1; }

    // The document is ready: send what waits. / A new document is coming: hold everything
    // from now on, and drop the state answers still due from the old one.
    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Everything queued has been applied and answered.
    bool isSynced() const { return m_open && m_waiting.isEmpty() && m_outstanding == 0; }

Q_SIGNALS:
    // The script's answer to a batch of writes: the page state after applying it.
    void batchApplied(const QVariantMap &state);

private:
    struct Entry {
        enum Kind { Write, Question, Gate } kind;
        QJsonArray command;
        QString expression;
        std::function<void(const QVariant &)> answer;
        int gate = 0;
        bool released = false;
        bool alone = false;
    };

    void scheduleFlush();
    void flush();
    void sendBatch();
    // `onAnswer` learns whether the answer comes from the document that is shown now.
    void send(const QString &script, std::function<void(const QVariant &, bool sameDocument)> onAnswer);

    QWebEnginePage *m_page;
    quint32 m_worldId;
    QQueue<Entry> m_waiting;
    qint64 m_nextSeq = 1;
    int m_outstanding = 0;
    int m_generation = 0;
    int m_nextGate = 1;
    bool m_open = false;
    bool m_flushScheduled = false;
};
