#pragma once

#include <QString>

class FontCache;
class MessageBoxes;

// Puts the setup pack's symbol font into the user's fonts folder, so the installed programs
// find it. The copy is written under a temporary name and renamed into place, then the
// desktop's font list is refreshed. A font file of that name with the same bytes is left
// alone; a different one is replaced only when the user agrees.
class FontInstaller
{
public:
    FontInstaller(MessageBoxes &boxes, FontCache &cache, const QString &programTitle);

    // True when the font is in the folder afterwards; a missing source, a refused replacement
    // or a failed copy give false (the first and the last with a box).
    bool InstallSymbolFont(const QString &source, const QString &fontsFolder);

    // The user's own fonts folder ($XDG_DATA_HOME/fonts).
    static QString UserFontsFolder();

private:
    MessageBoxes &m_boxes;
    FontCache &m_cache;
    QString m_title;
};
