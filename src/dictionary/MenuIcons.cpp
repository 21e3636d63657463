#include "MenuIcons.h"

#include "DesktopIcons.h"

QList<QIcon> MenuIcons()
{
    // Every index the menu table names has a picture: the desktop theme's where it has one,
    // else the widget style's picture of the same thing, else a drawn character that says it
    // (as the editor's menus do).
    return DesktopIcons({
        {QStringLiteral("accessories-dictionary"), QStyle::SP_CustomBase, QStringLiteral("背")}, // 0 drill
        {QStringLiteral("go-home"), QStyle::SP_ComputerIcon, {}},                                // 1 main window
        {QStringLiteral("accessories-text-editor"), QStyle::SP_CustomBase, QStringLiteral("编")}, // 2 editor
        {QStringLiteral("folder"), QStyle::SP_DirIcon, {}},                                      // 3 manager
        {QStringLiteral("audio-volume-high"), QStyle::SP_MediaVolume, {}},                       // 4 read aloud
        {QStringLiteral("edit-cut"), QStyle::SP_CustomBase, QStringLiteral("剪")},               // 5 cut
        {QStringLiteral("edit-copy"), QStyle::SP_CustomBase, QStringLiteral("复")},              // 6 copy
        {QStringLiteral("edit-paste"), QStyle::SP_CustomBase, QStringLiteral("贴")},             // 7 paste
        {QStringLiteral("document-save"), QStyle::SP_DialogSaveButton, {}},                      // 8 save
        {QStringLiteral("document-print"), QStyle::SP_CustomBase, QStringLiteral("印")},         // 9 print
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton, {}},                      // 10 help
    });
}
