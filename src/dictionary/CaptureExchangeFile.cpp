/*
 * Builds the capture request text and reads the answer back from the same file by fixed position.
 */
#include "CaptureExchangeFile.h"

#include "install/InstallLayout.h"
#include "text/TextFiles.h"

namespace CaptureExchangeFile {

QString path(const QString &appFolder)
{
    // No separator is inserted here.
    return appFolder + QLatin1String(InstallLayout::CaptureExchangeFile);
}

QString requestText(bool capture)
{
    return QStringLiteral("[DictDB]\r\n") + (capture ? QStringLiteral("Word = []") : QStringLiteral("Word = [-----]"));
}

bool writeRequest(const QString &appFolder, bool capture, QString *error)
{
    return WriteTextFile(path(appFolder), requestText(capture), error);
}

std::optional<QString> readCapturedText(const QString &appFolder)
{
    const std::optional<QString> text = ReadTextFile(path(appFolder));
    if (!text)
        return std::nullopt;
    // Skips 16 characters as requestText() lays them out: "[DictDB]" 8, CR LF 2, "Word =" 6.
    return text->mid(16);
}

} // namespace CaptureExchangeFile
