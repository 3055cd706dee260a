#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** An image toggle bound to one parameter: the normal image (at 0.8 opacity
    under the mouse) when off, the on-state image when on (step == 1) or
    pressed. Images scale with the button and keep their proportions. Binding
    makes it fire on the mouse press; a press toggles the parameter.

    Inverted, it lights while the parameter is off (two toggles showing the
    two sides of one switch, as the A/D and USB buttons of an input).

    GUI thread only. The parameter is not owned; images are shared. */
class iButton : public juce::ImageButton,
                public juce::Button::Listener
{
public:
    iButton();
    ~iButton() override;

    void setImages (const juce::Image& normal, const juce::Image& on);

    void setParam (Cparam* newParam);
    Cparam* getParam() const noexcept { return param; }
    void update();

    /** Lights while the step is not 1; a click still toggles the parameter. */
    void setInverted (bool shouldBeInverted);
    bool isInverted() const noexcept { return inverted; }

    int getImageWidth() const noexcept { return imageWidth; }
    int getImageHeight() const noexcept { return imageHeight; }

    void buttonClicked (juce::Button* button) override;

private:
    Cparam* param = nullptr;   // not owned: tree nodes live for the whole run
    int imageWidth = 0;
    int imageHeight = 0;
    bool inverted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (iButton)
};
