#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStyle>

// One picture of a program's icon list. The desktop's icon theme is asked for `themeName`
// first; where the theme has no such icon, `glyph` (when given) is drawn as the picture,
// else the widget style's `stylePicture` stands in.
struct IconChoice {
    IconChoice(const QString &themeName, QStyle::StandardPixmap stylePicture = QStyle::SP_CustomBase,
               const QString &glyph = QString())
        : themeName(themeName), stylePicture(stylePicture), glyph(glyph)
    {
    }

    QString themeName;
    QStyle::StandardPixmap stylePicture;
    QString glyph;
};

// The pictures of `choices`, in their order, so that a button's icon index into the list
// picks its picture. Needs the application object (the style and the theme are its own).
QList<QIcon> DesktopIcons(const QList<IconChoice> &choices);
