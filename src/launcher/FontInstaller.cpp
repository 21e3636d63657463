#include "FontInstaller.h"

#include "FontCache.h"
#include "LauncherTexts.h"
#include "RegularFile.h"
#include "outside/MessageBoxes.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

FontInstaller::FontInstaller(MessageBoxes &boxes, FontCache &cache, const QString &programTitle)
    : m_boxes(boxes)
    , m_cache(cache)
    , m_title(programTitle)
{
}

namespace {

// Why the fonts folder could not be made: the nearest name on its path that is there either
// is no folder, or is a folder that may not be written.
QString folderNotMade(const QString &fontsFolder)
{
    QFileInfo there(QFileInfo(fontsFolder).absoluteFilePath());
    while (!there.exists() && !there.isSymLink() && !there.isRoot())
        there.setFile(there.absolutePath());
    if (!there.isDir())
        return QStringLiteral("%1 不是文件夹，无法在其中建立字体文件夹。").arg(there.filePath());
    return QStringLiteral("文件夹 %1 不允许写入，无法在其中建立字体文件夹。").arg(there.filePath());
}

} // namespace

QString FontInstaller::UserFontsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
}

bool FontInstaller::InstallSymbolFont(const QString &source, const QString &fontsFolder)
{
    // Neither file is opened unless it is a regular file: a FIFO under either name would
    // keep the open waiting for a writer.
    const std::optional<QByteArray> font = ReadRegularFile(source);
    if (!font) {
        m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::FontMissing), MessageBoxes::Icon::Warning,
                     MessageBoxes::Buttons::Ok);
        return false;
    }
    const QByteArray &bytes = *font;
    const QString name = QFileInfo(source).fileName();
    const QString target = QDir(fontsFolder).filePath(name);

    // Only a font file there is asked about; a folder, a FIFO or a device there is refused by
    // the write, with what it is.
    if (QFileInfo(target).isFile()) {
        if (ReadRegularFile(target) == bytes)
            return true;
        const QString question = QString::fromUtf8(LauncherTexts::FontReplaceQuestion).arg(fontsFolder, name);
        if (m_boxes.show(m_title, question, MessageBoxes::Icon::Question, MessageBoxes::Buttons::YesNo)
            != MessageBoxes::Answer::Yes)
            return false;
    }

    QString error;
    if (!QDir().mkpath(fontsFolder) || !WriteFileAtomically(target, bytes, &error)) {
        if (error.isEmpty())
            error = folderNotMade(fontsFolder);
        m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::FontNotCopied).arg(name, fontsFolder, error),
                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        return false;
    }
    m_cache.refresh(fontsFolder);
    return true;
}
