// The data phase of a firmware transfer (1 MiB, 1024 blocks) to the simulated
// mixer on loopback, beside a bare loop that makes the same 1024 block
// round trips on one blocking socket. Goal: the data phase within 3x the bare
// loop. Both, and the ratio, are printed (the best of several runs each).
//
// Opens sockets and starts vorna-mixer-sim: run only inside
// ../shared/tools/netns-run (e.g. netns-run build/vorna_firmware_bench).

#include "link/FirmwareTransfer.h"

#include "tests/support/SimProcess.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
    constexpr int imageSize = 1 << 20;
    constexpr int runs = 5;
    constexpr double goalRatio = 3.0;
    constexpr int firmwarePort = 10018;

    using Clock = std::chrono::steady_clock;

    double secondsSince (Clock::time_point start)
    {
        return std::chrono::duration<double> (Clock::now() - start).count();
    }

    /** Sends packet and waits up to 500 ms for the 4-byte answer; true for 'Y'. */
    bool roundTrip (int fd, const char* packet, size_t size)
    {
        ::send (fd, packet, size, 0);
        pollfd p { fd, POLLIN, 0 };
        char answer[8];
        return ::poll (&p, 1, 500) > 0 && ::recv (fd, answer, sizeof (answer), 0) > 0 && answer[0] == 'Y';
    }

    /** 1024 block round trips on one blocking socket; seconds, or -1 on a refusal. */
    double bareLoop()
    {
        const int fd = ::socket (AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons (firmwarePort);
        to.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        ::connect (fd, reinterpret_cast<const sockaddr*> (&to), sizeof (to));

        double seconds = -1.0;
        if (roundTrip (fd, "us**", 4))
        {
            std::vector<char> block (FirmwareTransfer::blockPacketSize, 0x33);
            const auto start = Clock::now();
            bool ok = true;
            for (uint32_t offset = 0; ok && offset < (uint32_t) imageSize; offset += 1024)
            {
                std::memcpy (block.data(), "sW**", 4);
                for (int i = 0; i < 4; ++i)
                    block[4 + (size_t) i] = (char) ((offset >> (8 * i)) & 0xff);
                ok = roundTrip (fd, block.data(), block.size());
            }
            seconds = ok ? secondsSince (start) : -1.0;
        }
        ::close (fd);
        return seconds;
    }

    /** Times from "Transferring data..." to "Programming...". */
    struct DataPhase : FirmwareTransfer::Listener
    {
        Clock::time_point start;
        double seconds = -1.0;

        void transferStatus (const juce::String& text) override
        {
            if (text == FirmwareTransfer::transferringText)
                start = Clock::now();
            else if (text == FirmwareTransfer::programmingText)
                seconds = secondsSince (start);
        }
    };

    double transferData (const juce::File& file)
    {
        FirmwareTransfer::Settings settings;
        settings.mixerIp = "127.0.0.1";
        settings.failurePauseMs = 0;
        settings.rebootPauseMs = 0;
        FirmwareTransfer transfer (file, settings);
        DataPhase phase;
        transfer.run (&phase);
        return phase.seconds;
    }
}

int main()
{
    testsupport::SimProcess sim ({ "--program-ms", "0", "--reboot-ms", "0" });
    if (! sim.isReady())
    {
        std::fprintf (stderr, "vorna_firmware_bench: the simulated mixer did not start (run inside netns-run)\n");
        return 1;
    }

    const auto file = juce::File::createTempFile (".update");
    {
        std::vector<char> bytes (imageSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (char) (i * 7);
        file.replaceWithData (bytes.data(), bytes.size());
    }

    double bare = 1e9, transfer = 1e9;
    for (int i = 0; i < runs; ++i)
    {
        const double b = bareLoop();
        const double t = transferData (file);
        if (b < 0.0 || t < 0.0)
        {
            std::fprintf (stderr, "vorna_firmware_bench: a run was refused (bare %.3f s, transfer %.3f s)\n", b, t);
            file.deleteFile();
            return 1;
        }
        bare = std::min (bare, b);
        transfer = std::min (transfer, t);
    }
    file.deleteFile();

    const double ratio = transfer / bare;
    std::printf ("1 MiB update: data phase %.1f ms, bare loop of 1024 round trips %.1f ms: %.2fx the bare loop"
                 " (goal: at most %.0fx): %s\n",
                 transfer * 1000.0, bare * 1000.0, ratio, goalRatio, ratio <= goalRatio ? "met" : "NOT met");
    return 0;
}
