// The benchmarks' main: Google Benchmark's own, after the pugixml memory the programs install
// where they start, so that what is measured parses as the programs do. The benchmarks that draw
// (built with LINDERIA_BENCH_GUI) also get Qt's Gui application here: made before the first
// picture and gone before the program's statics are (a static one outlives Qt's and crashes
// the exit).
#ifdef LINDERIA_BENCH_GUI
#include <QGuiApplication>
#endif

#include <benchmark/benchmark.h>

#include "gml/DocumentMemory.h"

int main(int argc, char** argv)
{
    linderia::xml::useDocumentMemory();
#ifdef LINDERIA_BENCH_GUI
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
