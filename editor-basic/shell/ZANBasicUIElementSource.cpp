#include "editor-basic/shell/ZANBasicUIElementSource.h"

#include <iterator>

#include "editor-basic/shell/ZANBasicModule.h"
#include "ui/MJUIColourDropDown.h"

const MJOSGUID ZANBasicUIElementSource::ms_guid = {
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};

namespace
{
using Source = ZANBasicUIElementSource;

constexpr MJUIElementSource::CommandInfo ms_commands[] = {
    {Source::OptionsId, ZANBasicStringCategory, ZANBasicStringOptions, -1},
    {Source::RunLastPublishedId, ZANBasicStringCategory, ZANBasicStringRunLastPublished, -1},
};
} // namespace

ZANBasicUIElementSource::ZANBasicUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(ZANGetBasicModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));

    // Only ordinary colours: the background is never "none".
    auto* colour = new MJUIColourDropDown;
    MJAutoPtr2<MJUIElement> holder(colour);
    colour->SetId(ObjectBackgroundColourId);
    colour->SetSourceGUID(ms_guid);
    colour->SetSpecialItems(MJUIColourDropDown::SpecialItemCustom);
    InitialiseStrings(colour, ZANBasicStringObjectBackgroundColour);
    AddElement(holder);
}

ZANBasicUIElementSource::~ZANBasicUIElementSource() = default;
