/*
 * Turns vorna-cli's command line into a CliOptions record and supplies the help and version texts.
 * parseCliOptions walks argv once, sorting each word into an option with its value, the command,
 * or one of its arguments. It then checks the result against each command's argument rules and
 * whether it needs a mixer. Because checking waits until every word is read, an option may follow
 * the command, and a missing argument is only noticed at the end.
 */
#include "tools/cli/CliOptions.h"
#include "model/MixerModels.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    constexpr int maxTimeoutSeconds = 3600;
    constexpr int maxWindow = 64;

    // Accepts only a whole decimal number from 1 to highest and leaves out untouched on failure:
    // "8" gives 8, while "0", "-3", "8x" and "" are refused, and so is "65" when highest is
    // maxWindow.
    bool readCount (const std::string& text, long highest, int& out)
    {
        char* end = nullptr;
        const long value = std::strtol (text.c_str(), &end, 10);
        // strtol must have consumed the whole text (*end is the terminator), so a trailing unit
        // such as "5s" fails; zero and negatives fail the range test.
        if (text.empty() || *end != 0 || value < 1 || value > highest)
            return false;
        out = static_cast<int> (value);
        return true;
    }

    bool readSeconds (const std::string& text, int& out)
    {
        return readCount (text, maxTimeoutSeconds, out);
    }

    // Lists the flags and the four options that take a value; parseCliOptions also uses it to let
    // known options through among "set" arguments.
    bool isKnownOption (const std::string& word)
    {
        for (const char* known : { "--help", "-h", "--version", "-V", "--quiet", "-q", "--mixer", "--timeout", "--model", "--window" })
            if (word == known)
                return true;
        return false;
    }

    /** The fewest arguments each command takes; -1 for an unknown command. */
    int minimumArguments (const std::string& command)
    {
        if (command == "pull" || command == "push" || command == "get" || command == "update")
            return 1;
        if (command == "set" || command == "diff")
            return 2;
        // For scene, 0 only marks the command as known; its real argument rule is
        // checkSceneArguments.
        if (command == "watch" || command == "factory" || command == "nodes" || command == "text" || command == "scene")
            return 0;
        return -1;
    }

    // scene and diff are left out because their argument counts are checked separately.
    bool takesNoArguments (const std::string& command)
    {
        return command == "watch" || command == "factory" || command == "nodes" || command == "text";
    }

    /** "scene save FILE" or "scene load FILE"; otherwise false with the reason. */
    bool checkSceneArguments (const std::vector<std::string>& arguments, std::string& error)
    {
        // The first word is tested before the count, so "scene foo" gets the save/load message and
        // "scene save" without a file gets the count message.
        if (arguments.empty() || (arguments[0] != "save" && arguments[0] != "load"))
        {
            error = "scene needs \"save FILE\" or \"load FILE\"";
            return false;
        }
        if (arguments.size() != 2)
        {
            error = "scene " + arguments[0] + " takes one file name";
            return false;
        }
        return true;
    }
}

bool needsMixer (const std::string& command)
{
    return command == "pull" || command == "push" || command == "get" || command == "set" || command == "watch"
        || command == "update";
}

bool isOnlineRun (const CliOptions& options)
{
    // For diff, the run is online only when one side is literally "mixer"; "diff a b" with two
    // files stays offline.
    if (options.command == "diff")
        return std::find (options.arguments.begin(), options.arguments.end(), diffMixerSide) != options.arguments.end();
    // scene counts as online only with --mixer; otherwise it works on a factory tree.
    return needsMixer (options.command) || (options.command == "scene" && ! options.mixer.empty());
}

int modelFamilyOfText (const std::string& model)
{
    return MixerModels::familyOf (model.c_str());
}

bool parseCliOptions (int argc, const char* const* argv, CliOptions& o, std::string& error, bool& help, bool& version)
{
    // Both flags start false, and --help or --version returns true at once, skipping all later
    // checks, so "vorna-cli --help" succeeds without a command.
    help = false;
    version = false;
    bool haveCommand = false;

    // Options may come before or after the command; after "--" everything is an argument.
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];

        // After "--" no word is treated as an option: the first becomes the command if none was
        // seen yet, and the rest become arguments.
        if (word == "--")
        {
            for (++i; i < argc; ++i)
            {
                if (! haveCommand)
                {
                    o.command = argv[i];
                    haveCommand = true;
                }
                else
                {
                    o.arguments.emplace_back (argv[i]);
                }
            }
            break;
        }

        // A value of "set" such as "-10" or "-oo" is an argument, not an option.
        const bool looksLikeOption = word.size() >= 2 && word[0] == '-';
        // A word is an option when it is a known option, when no command has been seen yet, or
        // when the command is not "set". So in "set /ch/01/mix/fader -10" the "-10" becomes an
        // argument, "set /a -q" still sets quiet, and "get -10" fails as an unknown option. A lone
        // "-" is too short to be an option and stays an argument, as in "pull -".
        const bool isOption = looksLikeOption && (isKnownOption (word) || ! haveCommand || o.command != "set");

        if (! isOption)
        {
            // The first non-option word is taken as the command, unchecked until the loop ends;
            // every later one is an argument.
            if (! haveCommand)
            {
                o.command = word;
                haveCommand = true;
            }
            else
            {
                o.arguments.push_back (word);
            }
            continue;
        }

        if (word == "--help" || word == "-h")
        {
            help = true;
            return true;
        }
        if (word == "--version" || word == "-V")
        {
            version = true;
            return true;
        }
        if (word == "--quiet" || word == "-q")
        {
            o.quiet = true;
            continue;
        }
        // From here on only the value options (--mixer, --timeout, --window, --model) remain.
        if (! isKnownOption (word))
        {
            error = "unknown option " + word;
            return false;
        }
        if (i + 1 >= argc)
        {
            error = "missing value after " + word;
            return false;
        }

        // The next word is consumed as the value even if it starts with '-', so "--mixer --quiet"
        // sets mixer to "--quiet".
        const std::string value = argv[++i];

        if (word == "--mixer")
        {
            o.mixer = value;
        }
        else if (word == "--timeout")
        {
            if (! readSeconds (value, o.timeoutSeconds))
            {
                error = "--timeout needs a number of seconds from 1 to 3600, not \"" + value + "\"";
                return false;
            }
        }
        else if (word == "--window")
        {
            if (! readCount (value, maxWindow, o.window))
            {
                error = "--window needs a number of requests from 1 to 64, not \"" + value + "\"";
                return false;
            }
        }
        else if (modelFamilyOfText (value) < 0)
        {
            error = "unknown model \"" + value + "\" (DT18, DK18, DK16, DK12, PQ18 or PQ12)";
            return false;
        }
        else
        {
            o.model = value;
            o.modelGiven = true;
        }
    }

    // The checks below run in order and stop at the first failure, so an unknown command is
    // reported before any argument count.
    if (! haveCommand)
    {
        error = "no command given";
        return false;
    }

    const int minimum = minimumArguments (o.command);
    if (minimum < 0)
    {
        error = "unknown command \"" + o.command + "\"";
        return false;
    }
    // This comes before the minimum test so that diff with one or three sides gets its own
    // message.
    if (o.command == "diff" && o.arguments.size() != 2)
    {
        error = "diff compares two sides: scene files or \"mixer\"";
        return false;
    }
    if (static_cast<int> (o.arguments.size()) < minimum)
    {
        // Only set has a minimum of 2 that can reach here, since diff was checked above.
        error = o.command + " needs " + (o.command == "set" ? "an address and a value" : "an argument");
        return false;
    }
    if (takesNoArguments (o.command) && ! o.arguments.empty())
    {
        error = o.command + " takes no arguments";
        return false;
    }
    if ((o.command == "pull" || o.command == "push" || o.command == "update") && o.arguments.size() != 1)
    {
        error = o.command + " takes one file name";
        return false;
    }
    if (o.command == "scene" && ! checkSceneArguments (o.arguments, error))
        return false;
    // Two file sides need no --mixer; a "mixer" side does.
    if (o.command == "diff" && isOnlineRun (o) && o.mixer.empty())
    {
        error = "diff with \"mixer\" needs --mixer HOST";
        return false;
    }
    // scene is not in needsMixer, so it passes here without --mixer and runs offline.
    if (needsMixer (o.command) && o.mixer.empty())
    {
        error = o.command + " needs --mixer HOST";
        return false;
    }
    return true;
}

const char* cliVersion() noexcept
{
    // Adjacent literals are joined at compile time, so VORNA_CLI_VERSION must expand to a string
    // literal.
    return "vorna-cli " VORNA_CLI_VERSION "\n";
}

const char* cliUsage() noexcept
{
    // The ranges, defaults and model names in this text repeat maxTimeoutSeconds, maxWindow, the
    // CliOptions defaults and the error messages above; changing one means changing the others.
    return "usage: vorna-cli [options] COMMAND [ARGUMENTS]\n"
           "commands with a mixer (need --mixer HOST):\n"
           "  pull FILE              synchronise Mixer -> PC and write the scene to FILE (- for stdout)\n"
           "  push FILE              apply the scene FILE to a factory tree and synchronise PC -> Mixer\n"
           "                         (a FILE with a line that cannot be applied sends nothing)\n"
           "  get ADDRESS...         print what the mixer answers for each address (a group's own\n"
           "                         line; for /fx/N/par the unit's type is read first)\n"
           "  set ADDRESS VALUE...   set nodes with node-text values, e.g. set /ch/01/mix/fader -10\n"
           "                         (each argument starting with '/' begins a new node)\n"
           "  watch                  print every change the mixer reports until interrupted\n"
           "  update FILE            send the firmware update FILE (*.update) to the mixer's update\n"
           "                         port 10018; status texts on standard error; exit status 0 only\n"
           "                         when the mixer accepted the programming request\n"
           "scene files (with --mixer HOST the mixer's scene, otherwise a factory tree of --model):\n"
           "  scene save FILE        write the scene to FILE (with a mixer: after Mixer -> PC)\n"
           "  scene load FILE        with a mixer: synchronise Mixer -> PC, send every value of FILE\n"
           "                         that differs, then read the four effect parameter lists again\n"
           "                         (a FILE with a line that cannot be applied sends nothing);\n"
           "                         offline: load FILE into a factory tree and print the scene\n"
           "                         (lines that cannot be applied are reported and skipped)\n"
           "comparing scenes (each side a scene FILE or \"mixer\", the mixer's state after a pull):\n"
           "  diff A B               print each node that differs as -A and +B node-text lines, in\n"
           "                         tree order; exit status 0 equal, 1 different, 2 on trouble\n"
           "                         (files are loaded into a factory tree of --model, or of the\n"
           "                         mixer's model when comparing with the mixer and no --model)\n"
           "offline commands:\n"
           "  factory                print the factory scene of --model\n"
           "  nodes                  print the 693 node addresses of a synchronisation\n"
           "  text                   apply node-text lines from stdin to a factory tree and print\n"
           "                         the text of each node addressed, in input order (lines that\n"
           "                         cannot be applied are reported and skipped)\n"
           "options:\n"
           "  --mixer HOST           name or IPv4 address of the mixer (port 10024)\n"
           "  --timeout N            seconds without an answer before giving up (default 5)\n"
           "  --model M              DT18, DK18, DK16, DK12, PQ18 or PQ12 (offline; default DK18)\n"
           "  --quiet, -q            no progress on standard error\n"
           "  --window N             node requests a pull keeps outstanding, 1 to 64 (default 8;\n"
           "                         1 asks one node at a time)\n"
           "  --help, -h             print this text\n"
           "  --version, -V          print the version\n"
           "options may come before or after the command; after -- every word is an argument\n"
           "every line that cannot be applied is reported as FILE:LINE on standard error\n"
           "exit status: 0 on success, 1 on any failure or skipped line, with the reason on standard error\n";
}
