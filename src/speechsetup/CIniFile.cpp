#include "CIniFile.h"

#include "text/TextFiles.h"

#include <QFileInfo>

namespace {

const QLatin1String ImplicitSection(" ");

// What a line loses at its end: blank, tab, CR, LF, vertical tab and form feed. The
// ideographic blank stays.
QString withoutTrailingSpace(const QString &line)
{
    int end = line.size();
    while (end > 0) {
        const QChar c = line.at(end - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r')
            && c != QLatin1Char('\n') && c != QLatin1Char('\v') && c != QLatin1Char('\f'))
            break;
        --end;
    }
    return line.left(end);
}

} // namespace

CIniFile::CIniFile()
{
    Clear();
}

void CIniFile::Clear()
{
    m_sections = {Section{ImplicitSection, {}, {}}};
    m_filePath.clear();
}

bool CIniFile::Load(const QString &path)
{
    Clear();
    // Only a regular file is read: opening a FIFO waits for a writer that may never come,
    // and a device may never end.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A file read only in part is not used: half a configuration would run as if whole.
    const std::optional<QString> text = ReadTextFile(path);
    if (!text)
        return false;
    parse(*text);
    m_filePath = path;
    return true;
}

void CIniFile::parse(const QString &text)
{
    // LF ends a line; the CR of a CR LF goes with the trailing white space.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = withoutTrailingSpace(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() >= 2) {
            m_sections.append(Section{line.mid(1, line.size() - 2), {}, {}});
            continue;
        }
        Section &section = m_sections.last();
        const int equals = line.indexOf(QLatin1Char('='));
        section.keys.append(equals < 0 ? line : line.left(equals));
        section.values.append(equals < 0 ? QString() : line.mid(equals + 1));
    }
}

int CIniFile::FindSection(const QString &name) const
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name == name)
            return i;
    }
    return -1;
}

QString CIniFile::GetString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int found = FindSection(section);
    if (found < 0)
        return defaultValue;
    const Section &entries = m_sections.at(found);
    for (int j = entries.keys.size() - 1; j >= 0; --j) {
        if (entries.keys.at(j) != key)
            continue;
        QString value = entries.values.at(j);
        const int comment = value.lastIndexOf(QLatin1Char(';'));
        if (comment >= 0)
            value.truncate(comment);
        return value;
    }
    return defaultValue;
}
