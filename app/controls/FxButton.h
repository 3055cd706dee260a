#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** An image toggle of the effect editors whose two states come from one
    strip (split into halves) or from two images: the first is the normal and
    mouse-over picture, the second the pressed and on picture (on when
    step > 0). Pictures are drawn at their own size, centred. Binding makes it
    fire on the mouse press; a press toggles the parameter.

    GUI thread only. The parameter is not owned; images are shared. */
class FxButton : public juce::ImageButton,
                 public juce::Button::Listener
{
public:
    /** How one strip holds the two pictures. */
    enum class Split { leftRight, topBottom };

    FxButton (const juce::Image& strip, Split split);
    FxButton (const juce::Image& offImage, const juce::Image& onImage);
    ~FxButton() override;

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    int getFrameWidth() const noexcept { return frameWidth; }
    int getFrameHeight() const noexcept { return frameHeight; }

    void buttonClicked (juce::Button* button) override;

private:
    void usePictures (const juce::Image& off, const juce::Image& on);

    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
    int frameWidth = 0;
    int frameHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxButton)
};
