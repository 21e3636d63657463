#include "FontInstaller.h"

#include "FontCache.h"
#include "LauncherTexts.h"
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

QString FontInstaller::UserFontsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
}

bool FontInstaller::InstallSymbolFont(const QString &source, const QString &fontsFolder)
{
    QFile font(source);
    if (!QFileInfo(source).isFile() || !font.open(QIODevice::ReadOnly)) {
        m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::FontMissing), MessageBoxes::Icon::Warning,
                     MessageBoxes::Buttons::Ok);
        return false;
    }
    const QByteArray bytes = font.readAll();
    const QString name = QFileInfo(source).fileName();
    const QString target = QDir(fontsFolder).filePath(name);

    QFile installed(target);
    if (installed.exists()) {
        if (installed.open(QIODevice::ReadOnly) && installed.size() == bytes.size() && installed.readAll() == bytes)
            return true;
        const QString question = QString::fromUtf8(LauncherTexts::FontReplaceQuestion).arg(fontsFolder, name);
        if (m_boxes.show(m_title, question, MessageBoxes::Icon::Question, MessageBoxes::Buttons::YesNo)
            != MessageBoxes::Answer::Yes)
            return false;
    }

    QString error;
    if (!QDir().mkpath(fontsFolder) || !WriteFileAtomically(target, bytes, &error)) {
        if (error.isEmpty())
            error = QStringLiteral("the folder cannot be made");
        m_boxes.show(m_title, QString::fromUtf8(LauncherTexts::FontNotCopied).arg(name, fontsFolder, error),
                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        return false;
    }
    m_cache.refresh(fontsFolder);
    return true;
}
