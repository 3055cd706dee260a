#include "app/controls/AppIcon.h"

juce::Image AppIcon::render (int size)
{
    if (size <= 0)
        return {};

    const auto drawing = juce::Drawable::createFromSVG (*juce::parseXML (juce::String::fromUTF8 (svgText())));
    if (drawing == nullptr)
        return {};

    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    drawing->drawWithin (g, juce::Rectangle<float> (0.0f, 0.0f, (float) size, (float) size),
                         juce::RectanglePlacement::centred, 1.0f);
    return image;
}
