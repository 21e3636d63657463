#include "MenuIcons.h"

#include <QApplication>
#include <QStyle>

QList<QIcon> MenuIcons()
{
    struct Picture {
        const char *themeName;
        QStyle::StandardPixmap fallback;
    };
    static const Picture pictures[] = {
        {"accessories-dictionary", QStyle::SP_FileDialogDetailedView}, // 0 drill
        {"go-home", QStyle::SP_ComputerIcon},                          // 1 main window
        {"accessories-text-editor", QStyle::SP_FileDialogContentsView}, // 2 editor
        {"folder", QStyle::SP_DirIcon},                                // 3 manager
        {"audio-volume-high", QStyle::SP_MediaVolume},                 // 4 read aloud
        {"edit-cut", QStyle::SP_DialogDiscardButton},                  // 5 cut
        {"edit-copy", QStyle::SP_FileIcon},                            // 6 copy
        {"edit-paste", QStyle::SP_DialogApplyButton},                  // 7 paste
        {"document-save", QStyle::SP_DialogSaveButton},                // 8 save
        {"document-print", QStyle::SP_FileDialogListView},             // 9 print
        {"help-contents", QStyle::SP_DialogHelpButton},                // 10 help
    };
    QList<QIcon> icons;
    QStyle *style = QApplication::style();
    for (const Picture &picture : pictures) {
        const QIcon fallback = style ? style->standardIcon(picture.fallback) : QIcon();
        icons.append(QIcon::fromTheme(QLatin1String(picture.themeName), fallback));
    }
    return icons;
}
