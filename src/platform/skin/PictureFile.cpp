#include "PictureFile.h"

#include <QImageReader>

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}
