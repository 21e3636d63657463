/*
 * Turns periodic snapshots of pointer, clipboard, captured text and screens into calls on the
 * window it is handed. A tick takes a newly copied text, then a newly captured word, then fits the
 * window to its page, and last decides about hiding, showing, pausing or closing. The last text
 * and word are kept between ticks, so a value counts only when it changes. A pause stops the
 * window from following the pointer, but not the lookups.
 */
#include "MiniWindowPoll.h"

#include "MiniWindowTarget.h"

namespace {

// The characters that a single byte of the system code page stands for, apart from a to z:
// on UTF-8 that is ASCII without the small letters (bytes 128 to 255 alone stand for none).
bool isSingleByteCharacter(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x80 && !(u >= 'a' && u <= 'z');
}

bool strictlyInside(const QPoint &p, const QRect &r)
{
    return p.x() > r.left() && p.y() > r.top() && p.x() < r.left() + r.width() && p.y() < r.top() + r.height();
}

// Not the negation of strictlyInside: a pointer exactly on an edge is neither, so it causes no
// hiding.
bool strictlyOutside(const QPoint &p, const QRect &r)
{
    return p.x() < r.left() || p.y() < r.top() || p.x() > r.left() + r.width() || p.y() > r.top() + r.height();
}

void moveOffScreen(MiniWindowTarget &window)
{
    QRect place = window.place();
    place.moveTop(MiniWindowTarget::OffScreenTop);
    window.setPlace(place);
}

} // namespace

MiniWindowPoll::MiniWindowPoll(SettingReader settings)
    : m_settings(std::move(settings))
{
}

bool MiniWindowPoll::isOn(const char *key) const
{
    return m_settings(QLatin1String(key)) == QLatin1String("TRUE");
}

bool MiniWindowPoll::lookupFeatureOn() const
{
    return isOn("JIKAOJIYI") || isOn("PINGMUQUCI");
}

QString MiniWindowPoll::first20(const QString &text)
{
    if (text.size() <= 20)
        return text;
    const int keep = text.at(19).isHighSurrogate() ? 19 : 20;
    return text.left(keep);
}

QString MiniWindowPoll::copiedWord(const QString &clipboardText)
{
    // Lower-casing comes before the filter, which would drop capitals: "Hello, World" becomes
    // "helloworld".
    const QString cut = first20(clipboardText).toLower();
    QString word;
    word.reserve(cut.size());
    for (const QChar c : cut) {
        if (!isSingleByteCharacter(c))
            word.append(c);
    }
    return word;
}

QString MiniWindowPoll::capturedWord(const QString &capturedText)
{
    // The terminator must lie within the cut: "Haus=1" gives "haus", while "haus" alone gives an
    // empty word.
    const QString cut = first20(capturedText).toLower();
    for (int i = 0; i < cut.size(); ++i) {
        if (isSingleByteCharacter(cut.at(i)))
            return cut.left(i);
    }
    return QString(); // no terminating character within the 20
}

void MiniWindowPoll::moveToPointer(const Inputs &inputs, MiniWindowTarget &window)
{
    QRect place = window.place();
    // Four pixels in from the corner the pointer is strictly inside, so the visibility step of the
    // same tick does not hide the window again.
    place.moveTopLeft(inputs.pointer - QPoint(4, 4));
    putWhole(place, inputs.pointer, inputs, window);
}

void MiniWindowPoll::putWhole(const QRect &wanted, const QPoint &anchor, const Inputs &inputs,
                              MiniWindowTarget &window)
{
    m_wanted = wanted;
    m_anchor = anchor;
    m_put = MiniWindowPlace::wholeOnScreen(wanted, anchor, inputs.screens);
    window.setPlace(m_put);
}

void MiniWindowPoll::tick(const Inputs &inputs, MiniWindowTarget &window)
{
    if (copyAndTranslate(inputs, window)) {
        if (screenCapture(inputs, window))
            fitToPage(inputs, window);
    }
    visibilityAndPause(inputs, window);
}

// Returns false when the tick goes straight on to visibility (the window's own copy).
bool MiniWindowPoll::copyAndTranslate(const Inputs &inputs, MiniWindowTarget &window)
{
    if (!isOn("JIKAOJIYI") || !inputs.clipboardText)
        return true;
    const QString &text = *inputs.clipboardText;
    if (text == m_lastClipText)
        return true;
    // Stored before the own-copy test, so the text copied by the window's own link is not taken
    // for new at the next tick.
    m_lastClipText = text;
    if (m_ownCopyPending) {
        m_ownCopyPending = false;
        return false;
    }
    window.setInputText(copiedWord(text));
    if (!m_paused)
        moveToPointer(inputs, window);
    window.lookup();
    return true;
}

// Returns false when the tick goes straight on to visibility (a word from the window itself).
bool MiniWindowPoll::screenCapture(const Inputs &inputs, MiniWindowTarget &window)
{
    if (!isOn("PINGMUQUCI") || !inputs.capturedText)
        return true;
    const QString word = capturedWord(*inputs.capturedText);
    if (word == m_lastCapturedWord)
        return true;
    m_lastCapturedWord = word;
    // A pointer over the window means the word is taken as coming from its own page: the window
    // hides, and the word, already remembered, gets no lookup at the next tick either.
    if (strictlyInside(inputs.pointer, window.place())) {
        moveOffScreen(window);
        return false;
    }
    window.setInputText(word);
    if (!m_paused)
        moveToPointer(inputs, window);
    window.lookup();
    return true;
}

void MiniWindowPoll::fitToPage(const Inputs &inputs, MiniWindowTarget &window)
{
    const std::optional<QSize> page = window.pageSize();
    if (!page)
        return;
    const int height = page->height() + 7;
    QRect place = window.place();
    if (place.height() == height)
        return; // the width alone is never compared
    const QSize size(page->width(), height);
    // A hidden window only stores its new size; keeping it whole on a screen would bring it back
    // into view.
    if (place.top() == MiniWindowTarget::OffScreenTop) {
        place.setSize(size);
        window.setPlace(place);
    } else if (place == m_put) {
        // Starting from the wish matters when the page shrinks: with 1040 free rows, a window
        // wanted at row 900 and 206 high sits at 834, and at height 100 it returns to 900.
        putWhole(QRect(m_wanted.topLeft(), size), m_anchor, inputs, window);
    } else {
        // Moved by the user since: it grows from where it is, on the screen it is on.
        place.setSize(size);
        putWhole(place, place.center(), inputs, window);
    }
}

bool MiniWindowPoll::visibilityAndPause(const Inputs &inputs, MiniWindowTarget &window)
{
    if (lookupFeatureOn() && !m_paused) {
        if (strictlyOutside(inputs.pointer, window.place()))
            moveOffScreen(window);
    } else if (window.place().top() == MiniWindowTarget::OffScreenTop) {
        QRect place = window.place();
        place.moveTop(inputs.pointer.y() - 4);
        putWhole(place, inputs.pointer, inputs, window);
    }
    if (isOn("JIKAOJIYI") || isOn("PINGMUQUCI"))
        return true;
    if (!isOn("WEIXINGCHUANGKOU")) {
        window.closeWindow();
        return false;
    }
    // The active icon makes this run once, and leaves a pause chosen by the user alone, because
    // togglePause has already changed the icon by then.
    if (window.iconActive()) {
        window.setIconActive(false);
        m_paused = true;
        m_pausedForNoFeature = true;
    }
    return true;
}

void MiniWindowPoll::F4suaxin(MiniWindowTarget &window)
{
    if (lookupFeatureOn() && m_pausedForNoFeature) {
        m_paused = false;
        m_pausedForNoFeature = false;
    }
    window.setIconActive(lookupFeatureOn() && !m_paused);
}

void MiniWindowPoll::togglePause(MiniWindowTarget &window)
{
    // A pause that outlasts a click counts as the user's, so F4suaxin no longer lifts it.
    m_pausedForNoFeature = false;
    if (lookupFeatureOn() && m_paused) {
        window.setIconActive(true);
        m_paused = false;
    } else {
        window.setIconActive(false);
        m_paused = true;
    }
}
