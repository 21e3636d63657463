#pragma once

#include "BenchProgram.h"
#include "DictionaryProgram.h"
#include "SettingsStore.h"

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

} // namespace BenchProgram
