// vorna-mixer-sim: a stand-in for the mixer on the network, to develop, test
// and demonstrate the editor without the device.

#include "model/Croot.h"
#include "sim/MixerSim.h"
#include "sim/SimServer.h"

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace
{
    // Set by the signal handler and handed to server.run as its stop condition; a volatile
    // sig_atomic_t is the type a handler may write.
    volatile std::sig_atomic_t stopRequested = 0;

    extern "C" void requestStop (int)
    {
        stopRequested = 1;
    }

    void installSignalHandlers()
    {
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset (&action.sa_mask);
        action.sa_flags = 0;   // no restart: the poll returns at once
        sigaction (SIGINT, &action, nullptr);
        sigaction (SIGTERM, &action, nullptr);
        // With SIGPIPE ignored, a write to a closed socket or pipe returns an error instead of
        // ending the process.
        std::signal (SIGPIPE, SIG_IGN);
    }

    bool fileExists (const std::string& path)
    {
        struct stat info {};
        return ::stat (path.c_str(), &info) == 0;
    }
}

int main (int argc, char** argv)
{
    SimOptions options;
    std::string error;
    bool help = false;

    // Exit codes: 2 for bad options (the error and usage go to stderr), 0 after printing help, 1
    // when the server cannot open or the state cannot be saved.
    if (! parseSimOptions (argc, argv, options, error, help))
    {
        std::fprintf (stderr, "vorna-mixer-sim: %s\n%s", error.c_str(), simUsage());
        return 2;
    }
    if (help)
    {
        std::fputs (simUsage(), stdout);
        return 0;
    }

    installSignalHandlers();

    SimServer server (options);
    // The sockets are opened before the simulator is built, so a failed open exits before any
    // state file is read.
    if (! server.open (error))
    {
        std::fprintf (stderr, "vorna-mixer-sim: %s\n", error.c_str());
        return 1;
    }

    MixerSim sim (options, SimServer::nowMs());

    // A missing state file is not an error; a file that fails to load is reported and the run
    // continues.
    if (! options.stateFile.empty() && fileExists (options.stateFile) && ! sim.loadState (options.stateFile, error))
        std::fprintf (stderr, "vorna-mixer-sim: %s\n", error.c_str());
    // A name from the command line is applied after the state file, so it takes precedence over
    // the loaded name.
    if (options.nameGiven)
        sim.setName (options.name, SimServer::nowMs(), server);

    std::printf ("vorna-mixer-sim: %s \"%s\" firmware %s listening on %s:%d, firmware port %d\n",
                 options.model.c_str(), sim.getRoot().prefs->name->getString().c_str(), options.firmware.c_str(),
                 options.bindAddress.c_str(), options.port, options.firmwarePort);
    std::fflush (stdout);

    server.run (sim, stopRequested);

    // The state is written on every stop through the run loop, even when no file existed at start.
    if (! options.stateFile.empty() && ! sim.saveState (options.stateFile, error))
    {
        std::fprintf (stderr, "vorna-mixer-sim: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
