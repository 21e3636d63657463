#pragma once

#include "BenchEvents.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The main() of the benchmark programs: the benchmarks the command line names (all of them
// by default), with what has to exist around them.
namespace BenchMain {

inline void runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// With windows: an offscreen application around the benchmarks; `cleanUp` runs after them,
// for what must go before the application does.
template<typename CleanUp>
int withWindows(int argc, char **argv, CleanUp cleanUp)
{
    BenchEvents::useOffscreenDisplay();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    runBenchmarks(argc, argv);
    cleanUp();
    return 0;
}

// For a program whose benchmarks make their own application: no display needed and the
// settings in a temporary folder; `cleanUp` runs after them.
template<typename CleanUp>
int withOwnApplication(int argc, char **argv, CleanUp cleanUp)
{
    BenchEvents::useOffscreenDisplay();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    runBenchmarks(argc, argv);
    cleanUp();
    return 0;
}

} // namespace BenchMain
