#include "SoftwareDrawing.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

std::vector<char *> SoftwareDrawing::apply(int &argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    // The web engine takes the browser's switches from the program's arguments too, and
    // unlike its environment variable they are not handed on to programs started from here.
    static char disableGpu[] = "--disable-gpu";
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(disableGpu);
    argc = int(arguments.size());
    arguments.push_back(nullptr);
    return arguments;
}
