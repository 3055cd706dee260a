// Writes the application icon as PNG files of the given sizes, drawn from the
// SVG compiled into the program (AppIcon): the build's hicolor icon theme.
//   usage: vorna-icon-render FOLDER SIZE...
//   writes FOLDER/SIZExSIZE/apps/vorna-edit.png for each size

#include "app/controls/AppIcon.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: vorna-icon-render FOLDER SIZE...\n";
        return 2;
    }

    // No window is opened: the drawing needs the framework, not a display.
    const juce::ScopedJuceInitialiser_GUI framework;
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    for (int i = 2; i < argc; ++i)
    {
        const int size = juce::String (argv[i]).getIntValue();
        const auto image = AppIcon::render (size);
        if (size < 8 || size > 1024 || ! image.isValid())
        {
            std::cerr << "vorna-icon-render: cannot draw size \"" << argv[i] << "\"\n";
            return 1;
        }

        const auto file = folder.getChildFile (juce::String (size) + "x" + juce::String (size))
                              .getChildFile ("apps").getChildFile ("vorna-edit.png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::cerr << "vorna-icon-render: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
