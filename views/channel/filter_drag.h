#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CeqCurve;
class Cparam;

/** A drag handle on an equaliser curve: the 16 x 16 disc of one band, or the
    low-cut symbol of an input.

    - horizontal drag: the band frequency (or the input's "preamp/hpf" for the
      low-cut handle) moves by dx * (201 / curve width) steps, x 1.15 for the
      low cut; the fraction left over is kept and carried into the next drag,
      so many small moves go as far as one large one;
    - vertical drag: more than one pixel changes the gain by -(dy div 2) * 0.5 dB
      (up raises it); the low cut has no gain;
    - wheel: the band's Q by one step each event, in the wheel's direction of
      the step scale (which runs from Q 10 down to 0.3);
    - a drag or a wheel event selects the band ("local/chan/eqband").

    Positions are taken in the curve's coordinates: the handle itself moves
    when the parameter it drags comes back to the curve.

    GUI thread only. Owned by its curve. */
class filter_drag : public juce::Component
{
public:
    static constexpr int size = 16;
    static constexpr double lowCutFactor = 1.15;

    filter_drag (CeqCurve& owner, int handleIndex);

    int getIndex() const noexcept { return index; }
    void setImage (const juce::Image& newImage);
    const juce::Image& getImage() const noexcept { return image; }
    /** The fraction of a frequency step carried into the next drag. */
    double getCarry() const noexcept { return carry; }
    void resetCarry() noexcept { carry = 0.0; }

    /** The disc of band k (0-5) with its number in the band colour, and the
        low-cut symbol; made once and shared. */
    static juce::Image discImage (int band);
    static juce::Image lowCutImage();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    /** The parameters this handle moves, of the curve's channel (null when it has none). */
    Cparam* frequencyParam() const;
    Cparam* bandParam (int which) const;
    void selectBand();

    CeqCurve& curve;
    const int index;
    juce::Image image;
    bool dragging = false;
    juce::Point<int> last;
    double carry = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (filter_drag)
};
