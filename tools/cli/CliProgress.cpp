/*
 * Writes vorna-cli's progress percentages and notes to standard error. begin opens a line, update
 * advances it and end closes it, with show doing the writing; whether stderr is a terminal is
 * fixed at construction.
 */
#include "tools/cli/CliProgress.h"

#include <cstdio>
#include <unistd.h>

namespace
{
    constexpr int lineStepPercent = 10;   // without a terminal: one line per step
}

CliProgress::CliProgress (bool beQuiet)
    : quiet (beQuiet), terminal (::isatty (STDERR_FILENO) == 1)
{
}

void CliProgress::begin (const std::string& newLabel)
{
    label = newLabel;
    open = true;
    shown = -1;
    update (0);
}

void CliProgress::update (int percent)
{
    if (! open || percent <= shown)
        return;

    // Without a terminal, a line is written only when a new tenth is crossed: after 0 %, update(5)
    // writes nothing, and update(12) writes "pull 10%". shown advances even when nothing is
    // written.
    if (terminal || percent / lineStepPercent > shown / lineStepPercent || shown < 0)
        show (percent);
    shown = percent;
}

void CliProgress::end (bool complete)
{
    if (! open)
        return;

    if (complete && shown < 100)
        show (100);
    if (! quiet && terminal)
        std::fputc ('\n', stderr);

    open = false;
}

void CliProgress::note (const std::string& line)
{
    if (! quiet)
        std::fprintf (stderr, "%s\n", line.c_str());
}

void CliProgress::show (int percent)
{
    if (quiet)
        return;

    if (terminal)
        std::fprintf (stderr, "\r%s %3d%%", label.c_str(), percent);
    else
        std::fprintf (stderr, "%s %d%%\n", label.c_str(), percent / lineStepPercent * lineStepPercent);
    std::fflush (stderr);
}
