#include "tools/cli/CliOptions.h"
#include "model/MixerModels.h"

#include <cstdlib>

namespace
{
    constexpr int maxTimeoutSeconds = 3600;
    constexpr int maxWindow = 64;

    bool readCount (const std::string& text, long highest, int& out)
    {
        char* end = nullptr;
        const long value = std::strtol (text.c_str(), &end, 10);
        if (text.empty() || *end != 0 || value < 1 || value > highest)
            return false;
        out = static_cast<int> (value);
        return true;
    }

    bool readSeconds (const std::string& text, int& out)
    {
        return readCount (text, maxTimeoutSeconds, out);
    }

    /** The fewest arguments each command takes; -1 for an unknown command. */
    int minimumArguments (const std::string& command)
    {
        if (command == "pull" || command == "push" || command == "get")
            return 1;
        if (command == "set")
            return 2;
        if (command == "watch" || command == "factory" || command == "nodes" || command == "text" || command == "scene")
            return 0;
        return -1;
    }

    bool takesNoArguments (const std::string& command)
    {
        return command == "watch" || command == "factory" || command == "nodes" || command == "text";
    }

    /** "scene save FILE" or "scene load FILE"; otherwise false with the reason. */
    bool checkSceneArguments (const std::vector<std::string>& arguments, std::string& error)
    {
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
    return command == "pull" || command == "push" || command == "get" || command == "set" || command == "watch";
}

bool isOnlineRun (const CliOptions& options)
{
    return needsMixer (options.command) || (options.command == "scene" && ! options.mixer.empty());
}

int modelFamilyOfText (const std::string& model)
{
    return MixerModels::familyOf (model.c_str());
}

bool parseCliOptions (int argc, const char* const* argv, CliOptions& o, std::string& error, bool& help)
{
    help = false;
    int i = 1;

    for (; i < argc; ++i)
    {
        const std::string option = argv[i];

        if (option == "--help" || option == "-h")
        {
            help = true;
            return true;
        }
        if (option == "--quiet" || option == "-q")
        {
            o.quiet = true;
            continue;
        }
        if (option.size() < 2 || option[0] != '-' || option == "-")
            break;   // the command

        if (i + 1 >= argc)
        {
            error = "missing value after " + option;
            return false;
        }

        const std::string value = argv[++i];

        if (option == "--mixer")
        {
            o.mixer = value;
        }
        else if (option == "--timeout")
        {
            if (! readSeconds (value, o.timeoutSeconds))
            {
                error = "--timeout needs a number of seconds from 1 to 3600, not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--window")
        {
            if (! readCount (value, maxWindow, o.window))
            {
                error = "--window needs a number of requests from 1 to 64, not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--model")
        {
            if (modelFamilyOfText (value) < 0)
            {
                error = "unknown model \"" + value + "\" (DT18, DK18, DK16, DK12, PQ18 or PQ12)";
                return false;
            }
            o.model = value;
        }
        else
        {
            error = "unknown option " + option;
            return false;
        }
    }

    if (i >= argc)
    {
        error = "no command given";
        return false;
    }

    o.command = argv[i++];
    for (; i < argc; ++i)
        o.arguments.emplace_back (argv[i]);

    const int minimum = minimumArguments (o.command);
    if (minimum < 0)
    {
        error = "unknown command \"" + o.command + "\"";
        return false;
    }
    if (static_cast<int> (o.arguments.size()) < minimum)
    {
        error = o.command + " needs " + (o.command == "set" ? "an address and a value" : "an argument");
        return false;
    }
    if (takesNoArguments (o.command) && ! o.arguments.empty())
    {
        error = o.command + " takes no arguments";
        return false;
    }
    if ((o.command == "pull" || o.command == "push") && o.arguments.size() != 1)
    {
        error = o.command + " takes one file name";
        return false;
    }
    if (o.command == "scene" && ! checkSceneArguments (o.arguments, error))
        return false;
    if (needsMixer (o.command) && o.mixer.empty())
    {
        error = o.command + " needs --mixer HOST";
        return false;
    }
    return true;
}

const char* cliUsage() noexcept
{
    return "usage: vorna-cli [options] COMMAND [ARGUMENTS]\n"
           "commands with a mixer (need --mixer HOST):\n"
           "  pull FILE              synchronise Mixer -> PC and write the scene to FILE (- for stdout)\n"
           "  push FILE              apply the scene FILE to a factory tree and synchronise PC -> Mixer\n"
           "  get ADDRESS...         print the node text of each address, read from the mixer\n"
           "  set ADDRESS VALUE...   set nodes with node-text values, e.g. set /ch/01/mix/fader -10\n"
           "                         (each argument starting with '/' begins a new node)\n"
           "  watch                  print every change the mixer reports until interrupted\n"
           "scene files (with --mixer HOST the mixer's scene, otherwise a factory tree of --model):\n"
           "  scene save FILE        write the scene to FILE (with a mixer: after Mixer -> PC)\n"
           "  scene load FILE        with a mixer: synchronise Mixer -> PC, send every value of FILE\n"
           "                         that differs, then read the four effect parameter lists again;\n"
           "                         offline: load FILE into a factory tree and print the scene\n"
           "                         (lines that name nothing are skipped)\n"
           "offline commands:\n"
           "  factory                print the factory scene of --model\n"
           "  nodes                  print the 693 node addresses of a synchronisation\n"
           "  text                   apply node-text lines from stdin to a factory tree and print\n"
           "                         the text of each node addressed, in input order\n"
           "options:\n"
           "  --mixer HOST           name or IPv4 address of the mixer (port 10024)\n"
           "  --timeout N            seconds without an answer before giving up (default 5)\n"
           "  --model M              DT18, DK18, DK16, DK12, PQ18 or PQ12 (offline; default DK18)\n"
           "  --quiet, -q            no progress on standard error\n"
           "  --window N             node requests a pull keeps outstanding, 1 to 64 (default 8;\n"
           "                         1 asks one node at a time)\n"
           "exit status: 0 on success, 1 with one message on standard error on any failure\n";
}
