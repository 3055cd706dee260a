/*
 * Runs the firmware transfer for "update FILE" on the calling thread and lets a signal handler
 * cancel it. runUpdate resolves the argument against the working directory, refuses an unsendable
 * file before anything goes out, publishes the transfer for cancelUpdate while run blocks, and
 * clears it afterwards; status texts reach err through a listener unless quiet is set.
 */
#include "tools/cli/CliUpdate.h"

#include "link/FirmwareTransfer.h"

#include <atomic>
#include <ostream>

namespace
{
    // The transfer now running, or nullptr; atomic because cancelUpdate reads it from a signal
    // handler.
    std::atomic<FirmwareTransfer*> running { nullptr };

    class StatusPrinter : public FirmwareTransfer::Listener
    {
    public:
        StatusPrinter (std::ostream& e, bool q) : err (e), quiet (q) {}

        void transferStatus (const juce::String& text) override
        {
            if (! quiet)
                err << "vorna-cli: " << text << std::endl;
        }

    private:
        std::ostream& err;
        const bool quiet;
    };
}

void cancelUpdate() noexcept
{
    // Loaded once, so the pointer tested is the pointer cancelled; with no update running this
    // does nothing.
    if (auto* t = running.load())
        t->cancel();
}

int runUpdate (const CliOptions& options, const std::string& address, std::ostream& err)
{
    // front() requires at least one command argument.
    const auto path = juce::String::fromUTF8 (options.arguments.front().c_str());
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);

    if (! FirmwareTransfer::isSendableFile (file))
    {
        err << "vorna-cli: " << options.arguments.front()
            << ": not a readable *.update file of 1 byte to 4 GiB; nothing sent" << std::endl;
        return 1;
    }

    FirmwareTransfer::Settings settings;
    settings.mixerIp = address;
    settings.failurePauseMs = 0;   // no window to keep readable
    settings.rebootPauseMs = 0;

    FirmwareTransfer transfer (file, settings);
    StatusPrinter printer (err, options.quiet);

    // Set only for the duration of run, and cleared before the transfer leaves scope at return.
    running = &transfer;
    const auto outcome = transfer.run (&printer);
    running = nullptr;

    return outcome == FirmwareTransfer::Outcome::programmed ? 0 : 1;
}
