/*
 * Turns the command line into SimOptions. parseSimOptions walks argv once from index 1: --help,
 * --verbose and --quiet-one-shots take no value, and every other option consumes the next
 * argument, which is checked by readInt, readFraction, readRefusal or a length test before it
 * counts as valid. The first unknown option or bad value ends the walk with a one-line reason in
 * error, and options already read stay in the struct. simUsage is the matching help text, and
 * modelFamilyOf maps a model name through MixerModels.
 */
#include "sim/SimOptions.h"
#include "model/MixerModels.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
    // Upper bound of --latency and --jitter.
    constexpr long maxDelayMs = 10000;   // a network slower than this is no network

    // The whole text must be a decimal integer within range; "", "10ms" and a value too large for
    // long all fail and leave out unchanged.
    bool readInt (const char* text, long lowest, long highest, int& out)
    {
        if (text == nullptr || *text == 0)
            return false;
        // Cleared first because strtol only sets errno on failure.
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol (text, &end, 10);
        if (errno != 0 || *end != 0 || v < lowest || v > highest)
            return false;
        out = static_cast<int> (v);
        return true;
    }

    // "0.25" is accepted and "1.5" refused; NaN also fails, since every comparison with it is
    // false.
    bool readFraction (const char* text, double& out)
    {
        if (text == nullptr || *text == 0)
            return false;
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod (text, &end);
        if (errno != 0 || *end != 0 || ! (v >= 0.0 && v <= 1.0))
            return false;
        out = v;
        return true;
    }

    bool readRefusal (const char* text, SimOptions& o)
    {
        if (std::strcmp (text, "start") == 0)
            return o.refuseFirmwareStart = true;
        if (std::strcmp (text, "program") == 0)
            return o.refuseFirmwareProgram = true;
        // "block:7" refuses block 7; "block:" with nothing after it fails in readInt.
        if (std::strncmp (text, "block:", 6) == 0)
            return readInt (text + 6, 0, 1 << 22, o.refuseFirmwareBlock);
        // Any other text, including "Start", is a bad value.
        return false;
    }
}

int modelFamilyOf (const std::string& model) noexcept
{
    return MixerModels::familyOf (model.c_str());
}

const char* simUsage() noexcept
{
    return "usage: vorna-mixer-sim [options]\n"
           "  --model M          DT18, DK18, DK16, DK12, PQ18 or PQ12 (default DK18)\n"
           "  --name TEXT        console name (default MixerSim)\n"
           "  --firmware TEXT    firmware version reported by /xinfo (default 1.12)\n"
           "  --reply FORM       how gets are answered: osc, node or mixed (default osc)\n"
           "  --drop P           drop a fraction P (0..1) of incoming and outgoing datagrams\n"
           "  --seed N           seed of the drop decisions and the jitter (default 1)\n"
           "  --latency MS       delay every answer and report by MS milliseconds (0..10000)\n"
           "  --jitter MS        add a random delay of up to MS milliseconds (0..10000)\n"
           "  --bind ADDRESS     local IPv4 address to serve on (default 127.0.0.1)\n"
           "  --port N           OSC port (default 10024)\n"
           "  --fw-port N        firmware update port (default 10018)\n"
           "  --state FILE       load the tree from FILE at start, save it there at exit\n"
           "  --verbose          each datagram with its arguments on standard error\n"
           "  --quiet-one-shots  never report /-snap load, save or delete back as 0\n"
           "test options:\n"
           "  --expiry-ms N      life of remote registrations and meter streams (default 10000)\n"
           "  --reboot-ms N      silence after a firmware reboot request (default 3000)\n"
           "  --program-ms N     delay before the firmware programming answer (default 200)\n"
           "  --fw-refuse WHAT   answer 'N' to: start, program, or block:N (block number N)\n"
           "  --fw-late N        leave the first N sends of every firmware block unanswered\n"
           "  --fw-image FILE    write the accepted firmware blocks to FILE on the programming request\n";
}

bool parseSimOptions (int argc, const char* const* argv, SimOptions& o, std::string& error, bool& help)
{
    // Cleared first so a stale true cannot survive; --help returns at once, ignoring the arguments
    // after it, even bad ones.
    help = false;

    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];

        if (option == "--help" || option == "-h")
        {
            help = true;
            return true;
        }
        if (option == "--quiet-one-shots")
        {
            o.quietOneShots = true;
            continue;
        }
        if (option == "--verbose")
        {
            o.verbose = true;
            continue;
        }

        // An unknown option given last is reported as a missing value, since this check comes
        // before the option is matched.
        if (i + 1 >= argc)
        {
            error = "missing value after " + option;
            return false;
        }

        // The next argument is taken as the value even if it starts with "--": "--name --verbose"
        // names the console "--verbose".
        const char* value = argv[++i];
        bool ok = true;

        if (option == "--model")
            ok = modelFamilyOf (o.model = value) >= 0;
        else if (option == "--name")
        {
            o.name = value;
            o.nameGiven = true;
            // nameGiven is set even when the name is too long; more than 24 characters fails.
            ok = o.name.size() <= 24;
        }
        else if (option == "--firmware")
            ok = *(o.firmware = value).c_str() != 0 && o.firmware.size() < 32;
        else if (option == "--reply")
        {
            const std::string form = value;
            if (form == "osc")
                o.reply = ReplyForm::osc;
            else if (form == "node")
                o.reply = ReplyForm::node;
            else if (form == "mixed")
                o.reply = ReplyForm::mixed;
            else
                ok = false;
        }
        else if (option == "--drop")
            ok = readFraction (value, o.dropFraction);
        else if (option == "--seed")
        {
            int seed = 0;
            // A seed must be a non-negative int; on failure 0 is written to o.seed before the
            // parse fails.
            ok = readInt (value, 0, std::numeric_limits<int>::max(), seed);
            o.seed = static_cast<uint32_t> (seed);
        }
        else if (option == "--latency")
            ok = readInt (value, 0, maxDelayMs, o.latencyMs);
        else if (option == "--jitter")
            ok = readInt (value, 0, maxDelayMs, o.jitterMs);
        else if (option == "--bind")
            ok = *(o.bindAddress = value).c_str() != 0;
        else if (option == "--port")
            ok = readInt (value, 1, 65535, o.port);
        else if (option == "--fw-port")
            ok = readInt (value, 1, 65535, o.firmwarePort);
        else if (option == "--state")
            ok = *(o.stateFile = value).c_str() != 0;
        else if (option == "--expiry-ms")
            ok = readInt (value, 1, 3600000, o.expiryMs);
        else if (option == "--reboot-ms")
            ok = readInt (value, 0, 3600000, o.rebootMs);
        else if (option == "--program-ms")
            ok = readInt (value, 0, 3600000, o.programMs);
        else if (option == "--fw-refuse")
            ok = readRefusal (value, o);
        else if (option == "--fw-late")
            ok = readInt (value, 0, 100, o.unansweredBlockSends);
        else if (option == "--fw-image")
            ok = *(o.firmwareImage = value).c_str() != 0;
        else
        {
            error = "unknown option " + option;
            return false;
        }

        if (! ok)
        {
            // The reason names the option and its raw value, as "bad value for --port: 70000".
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }

    return true;
}
