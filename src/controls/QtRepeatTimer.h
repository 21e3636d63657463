/*
 * Implements the RepeatTimer interface by handing each call to a QTimer it holds as a member.
 */
#pragma once

#include "RepeatTimer.h"

#include <QTimer>

// RepeatTimer on a QTimer of the event loop.
class QtRepeatTimer : public RepeatTimer
{
    Q_OBJECT
public:
    explicit QtRepeatTimer(QObject *parent = nullptr);

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    // QTimer restarts a running timer here, which gives the fresh wait RepeatTimer promises.
    void setInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int interval() const override { return m_timer.interval(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
