// The benchmarks' entry point: registers the backends, then runs the benchmarks asked for.
#include <benchmark/benchmark.h>

#include "engine/backends/Backends.h"

int main(int argc, char** argv) {
    Engine::RegisterBackends();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
