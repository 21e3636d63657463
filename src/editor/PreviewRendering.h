#pragma once

#include "dictfile/EntryRecord.h"

#include <QString>

// The preview of one record (`stored`, as the file holds it): the link back to the edit
// view, then the entry as the dictionary program shows it, rendered by the dictionary
// program's own code from the templates in `sysFolder` (head without the read-aloud link,
// category line, senses, extra material). The templates are read anew each time, so an
// edited template shows at once. When one cannot be read, a short message naming it takes
// the entry's place.
QString RenderPreview(const EntryRecord &stored, const QString &sysFolder);

// The link that leads from the preview back to the edit view, as the preview's top lines.
QString PreviewEditLink();
