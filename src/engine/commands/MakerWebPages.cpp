#include "MakerWebPages.h"

#include "install/InstallSettings.h"
#include "outside/MessageBoxes.h"
#include "outside/UrlOpener.h"

MakerWebPages::MakerWebPages(UrlOpener &opener, MessageBoxes &boxes, const QString &installRoot)
    : m_opener(opener), m_boxes(boxes), m_installRoot(installRoot)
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
    if (address.isEmpty())
        return;
    // A box, not a message page: the menus that ask for the update page also show from the
    // mini window, while the main window may be in the tray.
    m_opener.openUrlOrSay(address, &m_alive, [&boxes = m_boxes](const QString &text) {
        boxes.show(boxTitle(), text, MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
    });
}
