#include "MenuIcons.h"

#include "DesktopIcons.h"

QList<QIcon> MenuIcons()
{
    return DesktopIcons({
        {QStringLiteral("accessories-dictionary"), QStyle::SP_FileDialogDetailedView}, // 0 drill
        {QStringLiteral("go-home"), QStyle::SP_ComputerIcon},                          // 1 main window
        {QStringLiteral("accessories-text-editor"), QStyle::SP_FileDialogContentsView}, // 2 editor
        {QStringLiteral("folder"), QStyle::SP_DirIcon},                                // 3 manager
        {QStringLiteral("audio-volume-high"), QStyle::SP_MediaVolume},                 // 4 read aloud
        {QStringLiteral("edit-cut"), QStyle::SP_DialogDiscardButton},                  // 5 cut
        {QStringLiteral("edit-copy"), QStyle::SP_FileIcon},                            // 6 copy
        {QStringLiteral("edit-paste"), QStyle::SP_DialogApplyButton},                  // 7 paste
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},                // 8 save
        {QStringLiteral("document-print"), QStyle::SP_FileDialogListView},             // 9 print
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},                // 10 help
    });
}
