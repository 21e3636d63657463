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

    // The web engine takes the browser's switches from the program's arguments too, and
    // unlike its environment variable they are not handed on to programs started from here.
    static char disableGpu[] = "--disable-gpu";
    static char webEngineArgs[] = "--webEngineArgs";
    static char processPerSite[] = "--process-per-site";
    m_arguments.push_back(webEngineArgs);
    m_arguments.push_back(disableGpu);
    m_arguments.push_back(processPerSite);
    m_argc = int(m_arguments.size());
    m_arguments.push_back(nullptr);
}

void LightPanes::applicationMade()
{
    if (m_setGlIntegration)
        qunsetenv(GlIntegrationVariable);
    m_setGlIntegration = false;
}
