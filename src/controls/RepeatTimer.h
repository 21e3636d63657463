#pragma once

#include <QObject>

#include <functional>

// A timer as the controls use it: an interval in milliseconds, start, stop and a tick.
// Setting the interval of a running timer starts its wait anew. The controls make their
// timers through a RepeatTimerFactory, so tests can drive them with a clock of their own.
class RepeatTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// Makes a timer owned by `parent`. An empty factory means real timers (QtRepeatTimer).
using RepeatTimerFactory = std::function<RepeatTimer *(QObject *parent)>;
