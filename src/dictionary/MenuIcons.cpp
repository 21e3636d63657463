#include "MenuIcons.h"

#include "DesktopIcons.h"

QList<QIcon> MenuIcons()
{
    // Where the desktop has no icon theme, only pictures that show what the command does
    // stand in; the others are left without one (a tick or a bin beside "paste" or "cut"
    // would say something else).
    return DesktopIcons({
        {QStringLiteral("accessories-dictionary")},                     // 0 drill
        {QStringLiteral("go-home"), QStyle::SP_ComputerIcon},          // 1 main window
        {QStringLiteral("accessories-text-editor")},                    // 2 editor
        {QStringLiteral("folder"), QStyle::SP_DirIcon},                // 3 manager
        {QStringLiteral("audio-volume-high"), QStyle::SP_MediaVolume}, // 4 read aloud
        {QStringLiteral("edit-cut")},                                   // 5 cut
        {QStringLiteral("edit-copy")},                                  // 6 copy
        {QStringLiteral("edit-paste")},                                 // 7 paste
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton}, // 8 save
        {QStringLiteral("document-print")},                             // 9 print
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton}, // 10 help
    });
}
