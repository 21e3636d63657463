#include "MakerWebPages.h"

#include "install/InstallSettings.h"
#include "outside/UrlOpener.h"

MakerWebPages::MakerWebPages(UrlOpener &opener, const QString &installRoot)
    : m_opener(opener), m_installRoot(installRoot)
{
}

void MakerWebPages::OpenSupportPage()
{
    open(QStringLiteral("Support"));
}

void MakerWebPages::OpenUpdatePage()
{
    open(QStringLiteral("Update"));
}

void MakerWebPages::open(const QString &name)
{
    const QString address = InstallSettings::WebAddress(m_installRoot, name);
    if (!address.isEmpty())
        m_opener.openUrl(address);
}
