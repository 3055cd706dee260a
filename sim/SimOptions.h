#pragma once

#include <cstdint>
#include <string>

/** How the simulated mixer answers a get. */
enum class ReplyForm
{
    osc,     // a message of the same address, one argument per parameter
    node,    // a "node" message holding one node text line
    mixed    // the two forms by turns, starting with the message form
};

/** Everything the simulated mixer can be told on its command line. Plain data;
    filled once by parseSimOptions before the mixer is built. */
struct SimOptions
{
    std::string model = "DK18";           // DT18, DK18, DK16, DK12, PQ18, PQ12
    std::string name = "MixerSim";        // console name ("/-prefs/name")
    bool nameGiven = false;               // --name was on the command line (wins over a state file)
    std::string firmware = "1.12";        // reported by "/xinfo"
    ReplyForm reply = ReplyForm::osc;
    double dropFraction = 0.0;            // of incoming and outgoing datagrams, 0..1
    uint32_t seed = 1;                    // of the drop decisions and the jitter
    int latencyMs = 0;                    // every outgoing datagram is held this long
    int jitterMs = 0;                     // plus a random part up to this (may reorder them)
    std::string bindAddress = "127.0.0.1";
    int port = 10024;
    int firmwarePort = 10018;
    std::string stateFile;                // empty: the tree is not kept between runs
    bool verbose = false;
    bool quietOneShots = false;           // one-shot commands done are not reported back as 0

    // Timing, shortened by tests.
    int expiryMs = 10000;                 // life of a remote registration or meter stream
    int rebootMs = 3000;                  // silence after "ur**"
    int programMs = 200;                  // delay of the answer to "sUpd"

    // Firmware answers withheld or refused, for tests of the editor's transfer.
    bool refuseFirmwareStart = false;
    bool refuseFirmwareProgram = false;
    int refuseFirmwareBlock = -1;         // block number (offset / 1024) answered 'N'
    int unansweredBlockSends = 0;         // each block is answered only from this send + 1 on
    std::string firmwareImage;            // the accepted blocks are written here on "sUpd"
};

/** The model family (0-3) of a model text; -1 for an unknown text. */
int modelFamilyOf (const std::string& model) noexcept;

/** Reads the options after the program name. False with a one-line reason in
    error for an unknown option, a missing or bad value; help set for --help. */
bool parseSimOptions (int argc, const char* const* argv, SimOptions& options, std::string& error, bool& help);

/** The usage text printed by --help. */
const char* simUsage() noexcept;
