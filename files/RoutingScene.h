#pragma once

#include <string>

class Clocal;
class Croot;

/** Routing scenes: the sources of the channels and returns and the 42
    outputs, saved as absolute node lines and recalled section by section.

    Any thread that may read the tree (lookups and reads only). */

/** Which sections a routing scene recalls: the six switches of
    "local/routing/recalscope", in order. */
struct RoutingRecallScope
{
    bool inputSources = true;
    bool returnSources = false;
    bool usbOutputs = false;
    bool kesaOutputs = false;
    bool auxOutputs = false;
    bool mainOutputs = false;

    static RoutingRecallScope fromLocal (const Clocal& local) noexcept;
};

/** Writes "config/insrc" of the 16 input channels, then "config/rtnsrc" of
    the 16 input channels, then "config/rtnsrc" of the five returns, then the
    42 outputs in table order (main, aux, kesa, usb), from position 0 and never
    past limit; returns the length. */
int writeRoutingScene (const Croot& root, char* buffer, int limit);

/** The lines of a routing-scene text that the scope recalls, each as an
    absolute line ended by a line feed. A line's path (after leading blanks
    and one optional '/') is looked up from the root, and kept by the node it
    names:
    - an input channel's "config/insrc", under inputSources;
    - an input channel's or return's "config/rtnsrc", under returnSources;
    - a whole "config" line of an input channel or return is not kept: the
      source values it holds become "config/insrc" and "config/rtnsrc" lines
      under the same switches (its name and colour are never recalled);
    - "/routing/usb", "kesa", "aux", "main" or anything below them, under the
      output switch of that section.
    Every other line, and a line with no values, is dropped. Because each kept
    line names its node absolutely and was checked by that node, nothing
    outside these sections can be reached. */
std::string selectRoutingSceneLines (Croot& root, const char* text, int length, const RoutingRecallScope& scope);
