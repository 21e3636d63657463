/*
 * Passes text straight to and from QClipboard, keeping no copy of its own.
 */
#include "QtClipboardAccess.h"

#include <QClipboard>
#include <QGuiApplication>

QString QtClipboardAccess::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboardAccess::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
