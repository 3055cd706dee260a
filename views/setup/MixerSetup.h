#pragma once

#include "views/PlaceholderView.h"

/** Stand-in for the audio/MIDI setup page ("Audio/Midi" tab). */
class MixerSetup : public PlaceholderView
{
public:
    MixerSetup() : PlaceholderView ("Audio/Midi", 596, 368) {}
};
