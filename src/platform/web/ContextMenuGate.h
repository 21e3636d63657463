#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QQueue>

// Decides whether a right click gets the browser's own menu. Two things arrive for one
// right click, each on its own road: the page's verdict (the result of the bound
// forwarders) and the browser's request for its menu. They are paired in order of arrival;
// one that finds no partner within a second is dropped, so a request the page never reported
// (or the other way round) cannot shift the pairs after it.
class ContextMenuGate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void addVerdict(bool allowBrowserMenu);
    void addRequest(const QPoint &globalPosition);
    void clear();

Q_SIGNALS:
    void showBrowserMenu(const QPoint &globalPosition);

private:
    template<typename T>
    struct Stamped {
        T value;
        QElapsedTimer age;
    };

    void pair();
    void dropStale();

    QQueue<Stamped<bool>> m_verdicts;
    QQueue<Stamped<QPoint>> m_requests;
};
