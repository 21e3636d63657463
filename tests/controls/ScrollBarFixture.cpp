/*
 * Makes a vertical or horizontal scroll bar on a manual clock, shows it and logs four of its
 * signals into one list as they arrive. Positions and lengths are read from the bar's child
 * widgets, found by object name, and converted from pixels to twips.
 */
#include "ScrollBarFixture.h"

#include "HScroll.h"
#include "Twips.h"
#include "VScroll.h"

ScrollBarFixture::ScrollBarFixture(Qt::Orientation orientation, int length)
{
    // The clock is declared before the bar in the class, so it exists when its factory is taken
    // and outlives the bar.
    if (orientation == Qt::Vertical)
        m_bar.reset(new VScroll(nullptr, m_clock.factory()));
    else
        m_bar.reset(new HScroll(nullptr, m_clock.factory()));
    SkinnedScrollBar *bar = m_bar.get();
    QObject::connect(bar, &SkinnedScrollBar::Change, bar, [this] { m_events << QStringLiteral("Change"); });
    QObject::connect(bar, &SkinnedScrollBar::Scroll, bar, [this] { m_events << QStringLiteral("Scroll"); });
    QObject::connect(bar, &SkinnedScrollBar::MouseDown, bar,
                     [this](int &, int &, float &, float &) { m_events << QStringLiteral("MouseDown"); });
    QObject::connect(bar, &SkinnedScrollBar::MouseUp, bar,
                     [this](int &, int &, float &, float &) { m_events << QStringLiteral("MouseUp"); });
    bar->show();
    if (orientation == Qt::Vertical)
        bar->resize(17, length);
    else
        bar->resize(length, 17);
}

UserControl1 *ScrollBarFixture::piece(const char *name) const
{
    // Names with Chinese characters need the UTF-8 conversion. The result is nullptr when no child
    // has the name, and the position methods below use it unchecked.
    return m_bar->findChild<UserControl1 *>(QString::fromUtf8(name));
}

double ScrollBarFixture::stripPosition() const
{
    const QWidget *s = strip();
    return Twips::fromPixels(m_bar->orientation() == Qt::Vertical ? s->y() : s->x());
}

double ScrollBarFixture::thumbPosition() const
{
    const QWidget *t = thumb();
    // Adds the strip's offset to the thumb's: a strip at 10 pixels and a thumb at 5 give the twips
    // of 10 plus those of 5.
    return stripPosition() + Twips::fromPixels(m_bar->orientation() == Qt::Vertical ? t->y() : t->x());
}

double ScrollBarFixture::thumbLength() const
{
    const QWidget *t = thumb();
    return Twips::fromPixels(m_bar->orientation() == Qt::Vertical ? t->height() : t->width());
}

QStringList ScrollBarFixture::takeEvents()
{
    QStringList events = m_events;
    m_events.clear();
    return events;
}
