// Figures for what a huge entry costs on the window's thread:
// - HighlightMatches over a page with 16,000 to 128,000 occurrences of the query, each in a
//   text run of its own between tags (the case that took 20 s before);
// - FormatSenses on a 10 MB field: one sense of plain text, and 10 MB of numbered examples.

#include "entry/EntryTemplates.h"
#include "entry/HighlightMatches.h"
#include "entry/SenseFormatter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString SysFolder = QStringLiteral(YOMIRA_INSTALL_DIR "/sys/");
constexpr qsizetype TenMegabytes = 10 * 1000 * 1000;

void BM_HighlightMatches(benchmark::State &state)
{
    const int occurrences = int(state.range(0));
    const QString page = QStringLiteral("<div id=\"entry\">")
        + QStringLiteral("<span class=\"s\" title=\"食べ物\">彼は食べる</span>、").repeated(occurrences)
        + QStringLiteral("</div>");
    for (auto _ : state) {
        const QString marked = HighlightMatches(page, QStringLiteral("食べる"));
        benchmark::DoNotOptimize(marked.size());
    }
    state.counters["page_MB"] = double(page.size()) * 2 / 1e6;
}

void BM_FormatSenses_PlainSense(benchmark::State &state)
{
    const EntryTemplates templates = EntryTemplates::load(SysFolder);
    const QString sense = QStringLiteral("意味の説明、").repeated(TenMegabytes / 6);
    for (auto _ : state) {
        const QString html = FormatSenses(templates, QString(), sense, QString(), QString(), false);
        benchmark::DoNotOptimize(html.size());
    }
}

void BM_FormatSenses_NumberedExamples(benchmark::State &state)
{
    const EntryTemplates templates = EntryTemplates::load(SysFolder);
    QString examples;
    examples.reserve(TenMegabytes + 100);
    for (int n = 0; examples.size() < TenMegabytes; ++n)
        examples += QStringLiteral("[%1.%2.%3]例文です。").arg(n % 3 + 1).arg(n / 3 % 20 + 1).arg(n / 60 % 10 + 1);
    const QString senses = QStringLiteral("[1.1]一[1.2]二[2.1]三[3.1]四");
    for (auto _ : state) {
        const QString html = FormatSenses(templates, QStringLiteral("[1]名[2]動[3]形"), senses, examples,
                                          examples, false);
        benchmark::DoNotOptimize(html.size());
    }
}

} // namespace

BENCHMARK(BM_HighlightMatches)->Arg(16000)->Arg(64000)->Arg(128000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSenses_PlainSense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSenses_NumberedExamples)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
