/*
 * Passes the ticks of a precise QTimer on as RepeatTimer's signal.
 */
#include "QtRepeatTimer.h"

QtRepeatTimer::QtRepeatTimer(QObject *parent)
    : RepeatTimer(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RepeatTimer::timeout);
}
