// vorna-cli: the editor's model, change queue and communication controller
// without a window, for scripting and tests.

#include "tools/cli/CliDiff.h"
#include "tools/cli/CliOffline.h"
#include "tools/cli/CliOptions.h"
#include "tools/cli/CliSession.h"
#include "tools/cli/CliUpdate.h"

#include "link/osc/Ipv4Address.h"

#include <juce_events/juce_events.h>

#include <arpa/inet.h>
#include <csignal>
#include <iostream>
#include <netdb.h>

namespace
{
    // Both stops are requested on every signal; whichever of the session or the update is idle
    // ignores its request.
    extern "C" void onStopSignal (int)
    {
        CliSession::requestStop();
        cancelUpdate();
    }

    // SIGINT and SIGTERM share one handler; SIGPIPE is ignored, so writing to a closed pipe or
    // socket fails with an error instead of ending the process.
    void installSignalHandlers()
    {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset (&action.sa_mask);
        sigaction (SIGINT, &action, nullptr);
        sigaction (SIGTERM, &action, nullptr);
        std::signal (SIGPIPE, SIG_IGN);
    }

    /** The dotted IPv4 address of host (a name or an address); empty when it
        cannot be resolved. The connection accepts only numeric peers. */
    std::string resolveIpv4 (const std::string& host)
    {
        // A numeric address is returned as given, without a lookup.
        if (parseIpv4Address (host))
            return host;

        addrinfo hints {};
        // AF_INET restricts the lookup to IPv4 results; only the first result found is used.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        // A failed lookup, or one with no result, gives the empty string that runOnline reports.
        if (::getaddrinfo (host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
            return {};

        char text[INET_ADDRSTRLEN] {};
        const auto* address = reinterpret_cast<const sockaddr_in*> (found->ai_addr);
        const bool ok = ::inet_ntop (AF_INET, &address->sin_addr, text, sizeof (text)) != nullptr;
        ::freeaddrinfo (found);
        return ok ? text : std::string();
    }

    int runOnline (const CliOptions& options)
    {
        const auto address = resolveIpv4 (options.mixer);
        if (address.empty())
        {
            std::cerr << "vorna-cli: cannot resolve the mixer address \"" << options.mixer << "\"" << std::endl;
            // A diff keeps diffTroubleStatus for this failure, as main does for bad options; every
            // other command returns 1.
            return options.command == "diff" ? diffTroubleStatus : 1;
        }

        // Handlers are installed only for online runs, and only after the address is known.
        installSignalHandlers();

        // The update runs without the JUCE framework being initialised; the session below needs
        // it.
        if (options.command == "update")
            return runUpdate (options, address, std::cerr);

        // The main thread is the message thread; nothing here needs a display.
        const juce::ScopedJuceInitialiser_GUI framework;
        CliSession session (options, address);
        return session.run();
    }
}

int main (int argc, char** argv)
{
    CliOptions options;
    std::string error;
    bool help = false;
    bool version = false;

    // The command may already be set when parsing fails, so a diff still gets its own status.
    if (! parseCliOptions (argc, argv, options, error, help, version))
    {
        std::cerr << "vorna-cli: " << error << "\n" << cliUsage();
        return options.command == "diff" ? diffTroubleStatus : 1;
    }
    if (help)
    {
        std::cout << cliUsage();
        return 0;
    }
    if (version)
    {
        std::cout << cliVersion();
        return 0;
    }

    // Offline commands return here; scene and diff go online only when isOnlineRun says so, and
    // update and every other command go to runOnline.
    if (options.command == "factory")
        return runFactory (options, std::cout, std::cerr);
    if (options.command == "nodes")
        return runNodes (std::cout);
    if (options.command == "text")
        return runText (options, std::cin, std::cout, std::cerr);
    if (options.command == "scene" && ! isOnlineRun (options))
        return runScene (options, std::cout, std::cerr);
    if (options.command == "diff" && ! isOnlineRun (options))
        return runDiff (options, std::cout, std::cerr);

    return runOnline (options);
}
