/*
 * Sets the pictures and toggle states of the five transport buttons from one tape state, without
 * notifications, so it can run on every state change and never sets off a button's own click
 * handling.
 */
#include "views/mixer/TapeButtons.h"

#include "views/mixer/MainSectionIcons.h"
#include "model/TapeTransport.h"

void TapeButtons::show (iButton* buttons, int s)
{
    using T = MainSectionIcons::Transport;
    using namespace TapeTransport;
    const auto picture = [] (T which, bool on) { return MainSectionIcons::transport (which, on); };

    const bool stopped = s == stop;
    buttons[0].setImages (picture (T::stop, false), picture (T::stop, true));
    buttons[1].setImages (picture (T::play, false), picture (s == playPause ? T::pause : T::play, true));
    // While stopped, the off pictures of the winding buttons show Previous and Next; their on
    // pictures stay Rewind and Fast-forward.
    buttons[2].setImages (picture (stopped ? T::previous : T::rewind, false), picture (T::rewind, true));
    buttons[3].setImages (picture (stopped ? T::next : T::fastForward, false), picture (T::fastForward, true));
    buttons[4].setImages (picture (T::record, false), picture (s == recordPause ? T::recordPause : T::record, true));

    // Stop is never lit.
    buttons[0].setToggleState (false, juce::dontSendNotification);
    buttons[1].setToggleState (s == play || s == playPause, juce::dontSendNotification);
    buttons[2].setToggleState (s == TapeTransport::rewind, juce::dontSendNotification);
    buttons[3].setToggleState (s == fastForward, juce::dontSendNotification);
    buttons[4].setToggleState (isRecording (s), juce::dontSendNotification);
}
