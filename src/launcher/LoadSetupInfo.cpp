#include "LoadSetupInfo.h"

#include "LauncherTexts.h"
#include "RegularFile.h"
#include "outside/MessageBoxes.h"

namespace {

// The file is read in lines of at most this many bytes, line end included; a longer line
// arrives in pieces, each cut where no character is split.
constexpr qsizetype LinePieceBytes = 1021;

class SetupLines
{
public:
    explicit SetupLines(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // The next line with its line end; false at the end of the file.
    bool next(QByteArray *line)
    {
        if (m_pos >= m_bytes.size())
            return false;
        const qsizetype newline = m_bytes.indexOf('\n', m_pos);
        qsizetype end = newline < 0 ? m_bytes.size() : newline + 1;
        if (end - m_pos > LinePieceBytes) {
            end = m_pos + LinePieceBytes;
            while (end > m_pos + 1 && (uchar(m_bytes.at(end)) & 0xC0) == 0x80)
                --end; // never in the middle of a UTF-8 sequence
        }
        *line = m_bytes.mid(m_pos, end - m_pos);
        m_pos = end;
        return true;
    }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

// The line up to, not including, its first CR or LF.
QByteArray StripLineEnd(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != '\r' && line.at(end) != '\n')
        ++end;
    return line.left(end);
}

bool IsEmptyLine(const QByteArray &line)
{
    return line.isEmpty() || line.at(0) == '\r' || line.at(0) == '\n';
}

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

class Reader
{
public:
    Reader(const MakerStatement &maker, MessageBoxes &boxes) : m_maker(maker), m_boxes(boxes) {}

    // Whether the line begins with the key. A line shorter than the key, its line end
    // counted, first gets the plain format warning.
    bool CheckKeyPrefix(const QByteArray &line, const char *key)
    {
        const QByteArray prefix(key);
        if (line.size() < prefix.size()) {
            m_boxes.show(Utf8(LauncherTexts::FormatErrorTitle), Utf8(LauncherTexts::FormatError),
                         MessageBoxes::Icon::None, MessageBoxes::Buttons::Ok);
            return false;
        }
        return line.startsWith(prefix);
    }

    void FormatError(const char *key)
    {
        m_boxes.show(Utf8(LauncherTexts::FormatErrorTitle),
                     Utf8(LauncherTexts::FormatError) + QLatin1Char('\n') + QLatin1String(key),
                     MessageBoxes::Icon::None, MessageBoxes::Buttons::Ok);
    }

    void MakerStatementBox()
    {
        m_boxes.show(Utf8(LauncherTexts::MakerStatementTitle),
                     m_maker.name + QLatin1Char('\n') + m_maker.webAddress + QLatin1Char('\n') + m_maker.email,
                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    }

    std::optional<SetupInfo> read(SetupLines &lines)
    {
        SetupInfo info;
        static const char *const HeaderKeys[] = {"[CAPTION]", "AUTODEMO=", "BKPICTURE=",
                                                 "COMPANY=",  "SYSTEM=",   "BTNCOLOR="};
        constexpr int CompanyLine = 3;
        QByteArray line;
        for (int i = 0; i < 6; ++i) {
            const char *key = HeaderKeys[i];
            // A file that ends here lacks this key.
            if (!lines.next(&line)) {
                FormatError(key);
                return std::nullopt;
            }
            if (!CheckKeyPrefix(line, key)) {
                if (i == CompanyLine)
                    MakerStatementBox();
                else
                    FormatError(key);
                return std::nullopt;
            }
            const QByteArray afterLastEquals = line.mid(line.lastIndexOf('=') + 1);
            if (i == 2)
                info.backgroundPicture = QString::fromUtf8(StripLineEnd(line.mid(qstrlen(key))));
            else if (i == 4)
                info.editionText = QString::fromUtf8(afterLastEquals);
            else if (i == 5)
                info.buttonColourText = QString::fromUtf8(afterLastEquals);
        }

        // The notice block: read past, up to its empty line.
        bool more = lines.next(&line);
        while (more && !IsEmptyLine(line))
            more = lines.next(&line);
        if (!more || !lines.next(&line))
            return info;

        for (;;) {
            SetupItem item;
            if (!CheckKeyPrefix(line, "[SETUPINF]")) {
                FormatError("[SETUPINF]");
                return std::nullopt;
            }
            bool atEnd = false;
            static const char *const EntryKeys[] = {"SOFTNAME=", "FILENAME=", "TIPINF="};
            for (int i = 0; i < 3 && !atEnd; ++i) {
                if (!lines.next(&line)) {
                    atEnd = true;
                    break;
                }
                if (!CheckKeyPrefix(line, EntryKeys[i])) {
                    FormatError(EntryKeys[i]);
                    return std::nullopt;
                }
                const QString value = QString::fromUtf8(StripLineEnd(line.mid(qstrlen(EntryKeys[i]))));
                if (i == 0)
                    item.name = value;
                else if (i == 1)
                    item.file = value;
            }
            while (!atEnd) {
                if (!lines.next(&line))
                    atEnd = true;
                else if (IsEmptyLine(line))
                    break;
                else
                    item.tip += QString::fromUtf8(StripLineEnd(line)) + QLatin1Char('\n');
            }
            info.entries.append(item);
            if (info.entries.size() == SetupInfo::MaxEntries || atEnd || !lines.next(&line))
                return info;
        }
    }

private:
    const MakerStatement &m_maker;
    MessageBoxes &m_boxes;
};

} // namespace

std::optional<SetupInfo> LoadSetupInfo(const QString &path, const MakerStatement &maker, MessageBoxes &boxes)
{
    // Read only when it is a regular file: a FIFO under the name would keep the open waiting.
    const std::optional<QByteArray> bytes = ReadRegularFile(path);
    if (!bytes) {
        boxes.show(Utf8(LauncherTexts::FileMissingTitle), Utf8(LauncherTexts::FileMissing).arg(path),
                   MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        return std::nullopt;
    }
    SetupLines lines(*bytes);
    return Reader(maker, boxes).read(lines);
}
