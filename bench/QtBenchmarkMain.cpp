// The main() of the benchmarks that need Qt's application object. Offscreen where the target
// is built with TAVRIN_BENCH_OFFSCREEN and QT_QPA_PLATFORM names no platform (xcb then measures
// with the flush to a real X server); the raster engine only, as the program paints; the
// program's cursors.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "colour/MyCursors.h"

int main(int argc, char** argv)
{
#ifdef TAVRIN_BENCH_OFFSCREEN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    InstallCustomCursors();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
