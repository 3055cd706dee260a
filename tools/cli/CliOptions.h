#pragma once

#include <string>
#include <vector>

/** What vorna-cli was asked to do. Plain data, filled once from the command line. */
struct CliOptions
{
    std::string mixer;                    // --mixer HOST: name or dotted address of the mixer
    int timeoutSeconds = 5;               // --timeout N: longest silence of the mixer before giving up
    std::string model = "DK18";           // --model M: model of the offline factory tree
    bool modelGiven = false;              // --model was on the command line
    bool quiet = false;                   // --quiet: no progress on standard error
    int window = 8;                       // --window N: node requests a pull keeps outstanding (1..64)
    std::string command;                  // pull, push, get, set, watch, scene, diff, factory, nodes, text
    std::vector<std::string> arguments;   // the command's own arguments
};

/** Reads the command line after the program name; options may stand before or
    after the command. False with a one-line reason in error for an unknown
    option or command, a missing or bad value, or a command without the
    arguments it needs; help is set for --help, version for --version. */
bool parseCliOptions (int argc, const char* const* argv, CliOptions& options, std::string& error, bool& help, bool& version);

/** Whether the command always talks to a mixer (and so needs --mixer). */
bool needsMixer (const std::string& command);

/** Whether this run talks to a mixer: a command that needs one, "scene"
    with --mixer given (without it, scene works on a factory tree), or "diff"
    with "mixer" as one of its sides. */
bool isOnlineRun (const CliOptions& options);

/** The word that stands for the mixer's current state in "diff A B". */
inline constexpr const char* diffMixerSide = "mixer";

/** "diff" ends like diff(1): 0 equal, 1 different, 2 on trouble (a bad
    command line included). */
inline constexpr int diffTroubleStatus = 2;

/** The model family 0-3 of a model text ("DT18", "DK18", "DK16", "DK12",
    "PQ18", "PQ12"); -1 for any other text. */
int modelFamilyOfText (const std::string& model);

/** The line printed by --version. */
const char* cliVersion() noexcept;

/** The text printed by --help. */
const char* cliUsage() noexcept;
