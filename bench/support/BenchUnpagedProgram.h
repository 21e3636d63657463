#pragma once

#include "BenchEvents.h"
#include "BenchProgram.h"
#include "DictionaryProgram.h"
#include "LightPanes.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace BenchProgram {

// The dictionary program started in `root` (prepared by prepareWithEdict) with standard
// searches without paging and no speech; null, with the reason printed, when it cannot start.
inline std::unique_ptr<DictionaryProgram> startUnpaged(const QString &root)
{
    auto program = std::make_unique<DictionaryProgram>(root + QLatin1Char('/'), std::make_unique<SilentSpeech>());
    program->settings().setValue(QStringLiteral("START"), QStringLiteral("0002"));
    program->settings().setValue(QStringLiteral("JSMS"), QStringLiteral("0"));
    program->settings().setValue(QStringLiteral("FYJS"), QStringLiteral("FALSE"));
    program->settings().setValue(QStringLiteral("KSPP"), QStringLiteral("FALSE"));
    if (!program->start()) {
        std::fprintf(stderr, "%s\n", qPrintable(program->error()));
        return nullptr;
    }
    return program;
}

// The main() of a benchmark of the whole program: an offscreen application whose settings live
// in a temporary folder, and the program started unpaged (startUnpaged) in a copy of the
// installation with edict merged and its window at a size of its own; `body` gets the program
// and gives main()'s result. 1 when the program cannot start.
template<typename Body>
int withUnpagedProgram(int &argc, char **argv, Body body)
{
    BenchEvents::useOffscreenDisplay();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The panes start as the program's own main() starts them.
    LightPanes panes(argc, argv);
    QApplication app(panes.argc(), panes.argv());
    panes.applicationMade();

    QTemporaryDir root;
    if (!prepareWithEdict(root.path())) {
        std::fprintf(stderr, "no edict dictionary: build the target dictdata first\n");
        return 1;
    }
    std::unique_ptr<DictionaryProgram> program = startUnpaged(root.path());
    if (!program)
        return 1;
    program->window()->resize(960, 680);
    return body(std::move(program));
}

} // namespace BenchProgram
