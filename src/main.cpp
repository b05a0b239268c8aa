// Program start: a data file on the command line runs one calculation without
// windows; otherwise the window opens.
#include <cstdio>

#include "exchange/Batch.h"
#include "platform/Kommandolinje.h"
#ifdef ZANTU_WITH_WINDOW
#include "window/qt/ZantuForm.h"
#endif

int ProgramMain(int argc, char** argv) {
    SetProgramArgs(argc, argv);
    if (!RunsWithWindow()) return RunBatch();
#ifdef ZANTU_WITH_WINDOW
    return RunWindow(argc, argv);
#else
    std::puts("zantu: the window is not part of this build; to calculate a case without it, run: zantu DATAFILE");
    return 0;
#endif
}

int main(int argc, char** argv) { return ProgramMain(argc, argv); }
