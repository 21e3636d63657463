/*
 * Loads the twelve HTML templates of an entry page from a folder. Both loaders walk the same list
 * in readEach and differ only in what their callback does about a file that cannot be read.
 */
#include "EntryTemplates.h"

#include "text/TextFiles.h"

namespace {

// Reads each template file into its place with `read` (name, place) -> success, and stops
// at the first one it cannot read.
template <typename Read>
bool readEach(EntryTemplates &t, Read read)
{
    // The && chain stops at the first false. Note the last two: 411 fills translation[1] and 412
    // fills translation[0], the reverse of the other pairs.
    return read("401.sys", t.headJapanese) && read("402.sys", t.headChinese) && read("403.sys", t.category)
        && read("404.sys", t.partOfSpeech[0]) && read("405.sys", t.partOfSpeech[1])
        && read("406.sys", t.sense[0]) && read("407.sys", t.sense[1]) && read("408.sys", t.example[0])
        && read("409.sys", t.example[1]) && read("410.sys", t.noPartOfSpeech)
        && read("411.sys", t.translation[1]) && read("412.sys", t.translation[0]);
}

} // namespace

EntryTemplates EntryTemplates::load(const QString &sysFolder)
{
    EntryTemplates t;
    readEach(t, [&](const char *name, QString &place) {
        place = ReadTemplateFile(sysFolder + QLatin1String(name));
        // Reporting success in every case keeps the chain going, so one missing template does not
        // cost the others.
        return true;
    });
    return t;
}

std::optional<EntryTemplates> EntryTemplates::loadStrict(const QString &sysFolder, QString *error)
{
    EntryTemplates t;
    const bool read = readEach(t, [&](const char *name, QString &place) {
        std::optional<QString> text = ReadTextFile(sysFolder + QLatin1String(name), TextEncoding::Gbk, error);
        if (!text)
            return false;
        place = std::move(*text);
        return true;
    });
    // A partly filled set is dropped here rather than returned.
    if (!read)
        return std::nullopt;
    return t;
}
