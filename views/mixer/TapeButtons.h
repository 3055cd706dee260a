#pragma once

#include "app/controls/iButton.h"

/** The recorder transport's five picture buttons, as the main section and
    the recorder page both show them: Stop, Play, Rewind (Previous while
    stopped), Fast-forward (Next while stopped) and Record, with the 40 x 40
    transport pictures. GUI thread only. */
namespace TapeButtons
{
    constexpr int numButtons = 5;

    /** Pictures and toggle states for tape state s (no notification): Play's
        on picture is the pause picture in PPAUSE, Record's in RPAUSE; Play
        lit while playing or play-paused, Rewind and Fast-forward while
        winding, Record while recording or record-paused. buttons: the first
        of the five, in that order. */
    void show (iButton* buttons, int s);
}
