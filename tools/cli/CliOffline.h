#pragma once

#include "tools/cli/CliOptions.h"

#include <iosfwd>

/** The commands that need no mixer. Each runs on the calling thread with the
    process-wide trees and returns the exit status; output goes to out, the
    failure messages to err. No socket is opened. */

/** "factory": the factory scene of options.model. */
int runFactory (const CliOptions& options, std::ostream& out, std::ostream& err);

/** "nodes": the synchronisation's node addresses, one a line. */
int runNodes (std::ostream& out);

/** "text": node-text lines from in applied to a factory tree of options.model,
    with the offline coupling a mixer would perform; then the written text of
    each node addressed, in input order. Each line that cannot be applied is
    reported with its number on err and left out; the status is then 1. */
int runText (const CliOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

/** "scene" without a mixer. save: the factory scene of options.model written
    to the file as the editor saves a scene. load: what the editor holds after
    loading the file offline (a factory tree of options.model, the file posted
    as a text job and applied line by line with the offline coupling, lines
    that name nothing skipped, each reported with its number on err and the
    status then 1), printed as a scene. A file that cannot be written or read
    fails. */
int runScene (const CliOptions& options, std::ostream& out, std::ostream& err);
