#include "EditorIcons.h"

#include "DesktopIcons.h"

QList<QIcon> EditorIcons()
{
    // The desktop theme's picture where one means the same thing; a drawn character for the
    // views and the two directions, which no theme has.
    return DesktopIcons({
        {QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton, {}},         // 0 help
        {QStringLiteral("document-new"), QStyle::SP_FileIcon, {}},                  // 1 new dictionary
        {QStringLiteral("document-open"), QStyle::SP_DialogOpenButton, {}},         // 2 open dictionary
        {QStringLiteral("edit-cut"), QStyle::SP_CustomBase, QStringLiteral("剪")}, // 3 cut
        {QStringLiteral("edit-copy"), QStyle::SP_CustomBase, QStringLiteral("复")}, // 4 copy
        {QStringLiteral("edit-paste"), QStyle::SP_CustomBase, QStringLiteral("贴")}, // 5 paste
        {QStringLiteral("edit-undo"), QStyle::SP_ArrowBack, {}},                    // 6 undo
        {QStringLiteral("edit-redo"), QStyle::SP_ArrowForward, {}},                 // 7 redo
        {QStringLiteral("list-add"), QStyle::SP_CustomBase, QStringLiteral("+")}, // 8 add record
        {QStringLiteral("list-remove"), QStyle::SP_CustomBase, QStringLiteral("−")}, // 9 delete record
        {QString(), QStyle::SP_CustomBase, QStringLiteral("编")},              // 10 edit view
        {QString(), QStyle::SP_CustomBase, QStringLiteral("览")},              // 11 preview view
        {QString(), QStyle::SP_CustomBase, QStringLiteral("日")},              // 12 日汉 entry
        {QString(), QStyle::SP_CustomBase, QStringLiteral("汉")},              // 13 汉日 entry
    });
}
