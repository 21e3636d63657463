#include "LightPanes.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

// Read by the X11 platform plugin as it starts: "none" keeps it from loading OpenGL at all.
const char GlIntegrationVariable[] = "QT_XCB_GL_INTEGRATION";

} // namespace

LightPanes::LightPanes(int argc, char **argv)
    : m_arguments(argv, argv + argc)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qEnvironmentVariableIsSet(GlIntegrationVariable)) {
        qputenv(GlIntegrationVariable, QByteArrayLiteral("none"));
        m_setGlIntegration = true;
    }

    // The web engine takes the browser's switches from the program's arguments too, after
    // --webEngineArgs, and unlike its environment variable they are not handed on to programs
    // started from here. (The environment variable, when set, wins over them.)
    m_switches.push_back(QByteArrayLiteral("--webEngineArgs"));
    for (const QString &browserSwitch : browserSwitches())
        m_switches.push_back(browserSwitch.toLatin1());
    for (QByteArray &browserSwitch : m_switches)
        m_arguments.push_back(browserSwitch.data());
    m_argc = int(m_arguments.size());
    m_arguments.push_back(nullptr);
}

QStringList LightPanes::browserSwitches()
{
    return {QStringLiteral("--disable-gpu"), QStringLiteral("--process-per-site")};
}

void LightPanes::applicationMade()
{
    if (m_setGlIntegration)
        qunsetenv(GlIntegrationVariable);
    m_setGlIntegration = false;
}
