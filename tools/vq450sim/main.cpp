// vq450sim: plays a VQ450 controller on a pseudo-terminal (see --help).
#include "Options.h"
#include "Simulator.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int)
{
    stopRequested = 1;
}

} // namespace

int main(int argc, char** argv)
{
    const pid_t parent = getppid();
    int exitCode = 0;
    auto options = vq450sim::parseOptions(argc, argv, exitCode);
    if (!options)
        return exitCode;
    if (options->exitWithParent) {
        // The parent is watched by its pid rather than by a death signal, which would follow
        // the thread that started us, not the process. Reparented already: it is gone.
        if (parent == 1)
            return 0;
        options->parentPid = parent;
    }

    // The stop signals stay blocked except while the simulator waits, so that none is lost
    // between testing the flag and going to sleep.
    sigset_t stopSignals, runMask;
    sigemptyset(&stopSignals);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, s);
    sigprocmask(SIG_BLOCK, &stopSignals, &runMask);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigdelset(&runMask, s);
    struct sigaction sa = {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaction(s, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Paced bytes are due every millisecond or so; the default 50 us slack of every wake-up
    // would add up to a visible share of the wire time.
    prctl(PR_SET_TIMERSLACK, 1UL);


    vq450sim::Simulator sim(std::move(*options));
    std::string error;
    if (!sim.open(error)) {
        std::cerr << "vq450sim: " << error << '\n';
        return 1;
    }
    std::printf("%s\n", sim.devicePath().c_str());
    std::fflush(stdout);

    sim.run(stopRequested, runMask);
    sim.shutdown();
    return 0;
}
