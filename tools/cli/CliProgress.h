#pragma once

#include <string>

/** Progress and notes of vorna-cli on standard error. On a terminal the
    percentage line is rewritten in place; otherwise a line is written at each
    tenth. Quiet: nothing at all. Used by one thread at a time (the command
    thread). */
class CliProgress
{
public:
    explicit CliProgress (bool quiet);

    /** Starts a percentage line with label ("pull", "push"). */
    void begin (const std::string& label);
    /** 0-100; only increases are shown. */
    void update (int percent);
    /** Shows 100 % when complete is set, then ends the line. */
    void end (bool complete);

    /** One line of information ("connected to ..."). */
    void note (const std::string& line);

private:
    void show (int percent);

    const bool quiet;
    const bool terminal;
    std::string label;
    bool open = false;
    int shown = -1;
};
