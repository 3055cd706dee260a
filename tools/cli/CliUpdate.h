#pragma once

#include "tools/cli/CliOptions.h"

#include <iosfwd>
#include <string>

/** "update FILE": the firmware transfer to the mixer at address (dotted IPv4)
    on the calling thread, with the editor's protocol and without its pauses
    for reading. Status texts go to err (unless quiet). Returns 0 only when
    the mixer accepted the programming request; 1 otherwise, also for a file
    that may not be sent (nothing is sent then). A stop signal cancels. */
int runUpdate (const CliOptions& options, const std::string& address, std::ostream& err);

/** Cancels a running update (signal handlers may call it). */
void cancelUpdate() noexcept;
