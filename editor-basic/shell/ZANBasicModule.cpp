#include "editor-basic/shell/ZANBasicModule.h"

namespace
{
struct StringEntry
{
    unsigned id;
    const char* text;
};

constexpr StringEntry ms_strings[] = {
    {ZANBasicStringCategory, "Basic"},
    {ZANBasicStringOptions, "Options...\nChange the editor's options"},
    {ZANBasicStringRunLastPublished, "Run Last Published\nOpen the movie published last"},
    {ZANBasicStringObjectBackgroundColour,
     "Object Background Colour\nThe colour behind object definitions while they are edited"},
    {ZANBasicStringRunFailed, "The published movie %s could not be opened: %s"},
    {ZANBasicStringTimelinePage, "Timeline"},
    {340, "Placed Object"},
    {341, "Unplaced Object"},
    {342, "Effect"},
    {343, "Selected Effect"},
    {344, "Passed End"},
    {345, "Key Frame"},
    {346, "Selected Key Frame"},
    {347, "Effect Name"},
    {348, "Effect Name Background"},
    {349, "Frame Label"},
    {350, "Frame Label Background"},
    {357, "Key Frame Outline"},
    {358, "Hide Frame"},
    {359, "Selected Hide Frame"},
    {360, "Hide Frame Outline"},
    {361, "Outline"},
    {362, "Resize Highlight"},
};
} // namespace

MJOSModule& ZANGetBasicModule()
{
    static MJOSModule module("ZANEditorBasic");
    static const bool filled = [&]
    {
        for (const StringEntry& entry : ms_strings)
            module.SetString(entry.id, entry.text);
        return true;
    }();
    (void)filled;
    return module;
}
