// The benchmarks' main: Google Benchmark's own, after the pugixml memory the programs install
// where they start, so that what is measured parses as the programs do.

#include <benchmark/benchmark.h>

#include "gml/DocumentMemory.h"

int main(int argc, char** argv)
{
    linderia::xml::useDocumentMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
