#pragma once

#include "MiniWindowPlace.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class MiniWindowTarget;

// The mini window's 500 ms poll and its pause state: looks up text newly copied to the
// clipboard (setting "JIKAOJIYI") and the word the capture program left in config.ini
// ("PINGMUQUCI"), puts the window at the pointer for each new word unless paused, sizes it
// to its page, hides it when the pointer leaves it, and pauses or closes it when the lookup
// features are off. Settings are read anew at every test; on means exactly "TRUE". Wherever it
// puts or sizes the window, the window lies whole on a screen.
class MiniWindowPoll
{
public:
    using SettingReader = std::function<QString(const QString &key)>;

    // What one tick sees. A value that could not be read is left empty: no clipboard text
    // skips copy-and-translate for this tick, no exchange file gives no new captured word.
    struct Inputs {
        QPoint pointer;
        std::optional<QString> clipboardText;
        std::optional<QString> capturedText; // config.ini from its 17th character on
        QList<MiniWindowPlace::Screen> screens; // none: places are not kept on a screen
    };

    explicit MiniWindowPoll(SettingReader settings);

    void tick(const Inputs &inputs, MiniWindowTarget &window);

    // The status icon that fits the settings (the menu calls this when it shows the window).
    // A window that the poll paused because no feature was on follows the pointer again
    // once a feature is on; a pause the user chose stays.
    void F4suaxin(MiniWindowTarget &window);
    // The page's pause/resume link: resumes while a lookup feature is on and the window is
    // paused, pauses otherwise.
    void togglePause(MiniWindowTarget &window);

    // The link that copies the page's selection: that clipboard change is not looked up.
    void markOwnCopy() { m_ownCopyPending = true; }

    bool paused() const { return m_paused; }
    const QString &lastClipText() const { return m_lastClipText; }
    const QString &lastCapturedWord() const { return m_lastCapturedWord; }

    // The first 20 UTF-16 units of `text`, one fewer when the 20th would split a pair.
    static QString first20(const QString &text);
    // The copied text as looked up: cut to 20, lower-cased, every ASCII character other
    // than a to z removed.
    static QString copiedWord(const QString &clipboardText);
    // The captured word: cut to 20, lower-cased, the text before the first character that
    // is not a to z or beyond ASCII; empty when there is none within the 20.
    static QString capturedWord(const QString &capturedText);

private:
    bool isOn(const char *key) const;
    bool lookupFeatureOn() const;
    bool copyAndTranslate(const Inputs &inputs, MiniWindowTarget &window);
    bool screenCapture(const Inputs &inputs, MiniWindowTarget &window);
    void fitToPage(const Inputs &inputs, MiniWindowTarget &window);
    bool visibilityAndPause(const Inputs &inputs, MiniWindowTarget &window);
    void moveToPointer(const Inputs &inputs, MiniWindowTarget &window);
    // Puts the window at `wanted`, kept whole on the screen of `anchor`.
    void putWhole(const QRect &wanted, const QPoint &anchor, const Inputs &inputs, MiniWindowTarget &window);

    SettingReader m_settings;
    QString m_lastClipText;
    bool m_ownCopyPending = false;
    bool m_paused = false;
    bool m_pausedForNoFeature = false;
    QString m_lastCapturedWord;
    // The last place the poll put the window at, and where it was wanted before it was kept
    // on the screen: sized later, the window is kept from the same wish (at the screen's
    // edge it stays at the edge, holding the pointer it was put at).
    QRect m_put;
    QRect m_wanted;
    QPoint m_anchor;
};
