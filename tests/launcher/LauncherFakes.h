#pragma once

#include "ClickSound.h"
#include "FontCache.h"
#include "InstallerWindows.h"
#include "MachineRestart.h"

#include <QHash>
#include <QStringList>

class FakeClickSound : public ClickSound
{
public:
    int plays = 0;
    void play() override { ++plays; }
};

// Answers as set; counts the restarts asked for.
class FakeMachineRestart : public MachineRestart
{
public:
    bool accepts = true;
    QString refusal = QStringLiteral("Interactive authentication required.");
    int requests = 0;

    bool requestRestart(QString *whyNot) override
    {
        ++requests;
        if (!accepts && whyNot)
            *whyNot = refusal;
        return accepts;
    }
};

class FakeFontCache : public FontCache
{
public:
    QStringList refreshed;
    void refresh(const QString &folder) override { refreshed << folder; }
};

// A desktop of windows with sizes and places; an installer window, optionally with an inner
// page at the probe point.
class FakeInstallerWindows : public InstallerWindows
{
public:
    struct Placed {
        Window window;
        QRect frame;
    };

    QSize screen{1024, 768};
    QHash<QByteArray, Window> byClass;
    QHash<Window, QSize> sizes;
    // What lies at a point of a window: the window asked about is in the hash, or not at all.
    QHash<Window, std::optional<Window>> atProbe;
    QList<Placed> placed;
    QList<QPair<Window, QPoint>> movedChildren;
    int searches = 0;

    std::optional<Window> findByClass(const QByteArray &windowClass) override
    {
        ++searches;
        if (!byClass.contains(windowClass))
            return std::nullopt;
        return byClass.value(windowClass);
    }
    QSize screenSize() override { return screen; }
    void placeAbove(Window window, const QRect &frame) override
    {
        placed.append({window, frame});
        sizes[window] = frame.size();
    }
    std::optional<Window> windowAt(Window window, const QPoint &) override { return atProbe.value(window); }
    QSize size(Window window) override { return sizes.value(window); }
    void moveChild(Window child, const QPoint &position) override { movedChildren.append({child, position}); }
};
