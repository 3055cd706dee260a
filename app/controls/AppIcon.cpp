/*
 * Draws the SVG icon that is compiled into the program into a transparent square image. It scales
 * by the drawing's width attribute so the whole drawing fills the image.
 */
#include "app/controls/AppIcon.h"

juce::Image AppIcon::render (int size)
{
    if (size <= 0)
        return {};

    const auto xml = juce::parseXML (juce::String::fromUTF8 (svgText()));
    const auto drawing = xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
    const auto side = xml != nullptr ? (float) xml->getDoubleAttribute ("width") : 0.0f;
    if (drawing == nullptr || side <= 0.0f)
        return {};

    // The drawing's own square, margins included, scaled to the image.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // For example, a drawing 256 wide rendered at size 64 is scaled by 0.25.
    drawing->draw (g, 1.0f, juce::AffineTransform::scale ((float) size / side));
    return image;
}
