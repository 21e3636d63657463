#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// What the mini window's poll and status icon act on. Places are in screen pixels; a place
// whose top is OffScreenTop means the window waits off the screen.
class MiniWindowTarget
{
public:
    static constexpr int OffScreenTop = -100000;

    virtual ~MiniWindowTarget() = default;

    virtual QRect place() const = 0;
    virtual void setPlace(const QRect &place) = 0;
    // The mini page's input box `T1`.
    virtual void setInputText(const QString &text) = 0;
    // MiniLookup of the text in `T1`.
    virtual void lookup() = 0;
    // offsetWidth and offsetHeight of the page element "GlintCap"; none while not measured.
    virtual std::optional<QSize> pageSize() const = 0;
    virtual void closeWindow() = 0;
    // The status icon: "027-A" (lookup features active) or "027-B" (paused or no feature),
    // as the page template holds it.
    virtual bool iconActive() const = 0;
    virtual void setIconActive(bool active) = 0;
};
