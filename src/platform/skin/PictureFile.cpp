/*
 * Decodes an image from a path once OpenRegularFile has accepted and opened it.
 */
#include "PictureFile.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageReader>

QImage readPicture(const QString &path)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return QImage();
    QImageReader reader(&file);
    return reader.read();
}
