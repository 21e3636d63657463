#include "StartupTypeAhead.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool printable(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4())
        if (!QChar::isPrint(c))
            return false;
    return true;
}

} // namespace

StartupTypeAhead::StartupTypeAhead(QObject *parent)
    : QObject(parent)
{
    putFirst();
}

StartupTypeAhead::~StartupTypeAhead()
{
    stopWatching();
}

void StartupTypeAhead::putFirst()
{
    // The filter installed last is asked first.
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

StartupTypeAhead::Typed StartupTypeAhead::take()
{
    stopWatching();
    Typed typed = m_typed;
    m_typed = Typed();
    return typed;
}

void StartupTypeAhead::stopWatching()
{
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    m_watching = false;
}

void StartupTypeAhead::keepPaste()
{
    // Read now: what the user copied last before the press is what they meant, whatever
    // is copied before the box takes it.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    QString text = clipboard ? clipboard->text() : QString();
    // A one-line box takes line breaks as blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_typed.text += text;
}

bool StartupTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->matches(QKeySequence::Paste)) {
        if (!m_typed.enter)
            keepPaste();
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() >= Qt::Key_F13 && key->key() <= Qt::Key_F24)
        return false; // the panes' own marker keys
    if (m_typed.enter)
        return true; // a search is asked for: keys after it until the start ends are dropped
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_typed.enter = true;
        return true;
    case Qt::Key_Backspace:
        m_typed.text.chop(m_typed.text.size() >= 2 && m_typed.text.back().isLowSurrogate() ? 2 : 1);
        return true;
    case Qt::Key_Escape:
        m_typed.text.clear();
        return true;
    default:
        break;
    }
    if (!printable(key->text()))
        return false;
    m_typed.text += key->text();
    return true;
}
