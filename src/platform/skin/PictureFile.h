#pragma once

#include <QImage>
#include <QString>

// A window's picture (a skin bitmap, an icon) read from its file, only when it is a regular
// file (never waited on). A missing or unreadable file gives a null image: that part of the
// window stays plain.
QImage readPicture(const QString &path);
