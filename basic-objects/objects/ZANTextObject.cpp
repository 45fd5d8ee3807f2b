/*
 * Ties the static text type to the editor: its type record, its properties in the project file,
 * its panel and its tool for editing on the stage. Text, page and drawing come from the shared
 * base. Reading and writing the properties put a folder round the one that ReadBase and WriteBase
 * open, so both sides must keep the same nesting.
 */
#include "basic-objects/objects/ZANTextObject.h"

#include "basic-objects/objects/MJDTypeSWFFontGlyphSource.h"
#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/objects/ZANTextEditControl.h"
#include "basic-objects/objects/ZANTextEditInPlaceTool.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANStructuredFile.h"

// ZANTextObjectProperties

void ZANTextObjectProperties::CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const
{
    copy.Reset(new ZANTextObjectProperties(*this));
}

void ZANTextObjectProperties::Read(ZANStructuredFile* file)
{
    // ReadBase answers failures inside its own folder by turning both flags on, so a failure
    // caught here comes from the folder round it.
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBase(file);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
    }
}

void ZANTextObjectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBase(file);
}

// ZANTextObject

const ZANObjectInfo& ZANTextObject::StaticGetObjectFactory()
{
    // Built on the first call and kept until the program ends, so the pointer given to the
    // registry stays good.
    static const ZANObjectInfo info(
        MJOSGUID{0xF912EA51u, 0xF48B, 0x4C0C, {0xB5, 0xBC, 0x7B, 0xC1, 0x93, 0xB9, 0xCE, 0x6C}},
        &Create, "Text", ZANBasicObjectsBitmapIcons, ZANBasicObjectsBitmapLargeIcons, 0,
        &ZANGetBasicObjectsModule());
    return info;
}

void ZANTextObject::RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager)
{
    manager.push_back(&StaticGetObjectFactory());
}

void ZANTextObject::UnregisterObject()
{
    ZANTextDTypeDrawBuffer::CleanFontCache();
}

const ZANObjectInfo& ZANTextObject::GetObjectFactory() const
{
    return StaticGetObjectFactory();
}

bool ZANTextObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    bool made = false;
    // Null for a panel of another type as for an empty holder, so both get a new panel.
    auto* mine = dynamic_cast<ZANTextEditControl*>(control.Get());
    if (mine == nullptr)
    {
        mine = new ZANTextEditControl;
        control.Reset(mine);
        made = true;
    }
    mine->AttachTextObject(this);
    return made;
}

void ZANTextObject::GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                                       MJAutoInterface2<ZANObjectInstance> instance,
                                       ZANObjectEditInPlaceController* controller)
{
    tool.Reset(new ZANTextEditInPlaceTool(this, instance, controller));
}

unsigned ZANTextObject::GetObjectTransformModes() const
{
    // Leaves out the height bits that the base offers: 0x1003 with auto width on, 0x0003 with it
    // off.
    return ModeWidth + ModeAutoWidthFlag + (m_properties->GetAutoWidth() ? ModeAutoWidthOn : 0u);
}

MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>
ZANTextObject::CreateGlyphSource(const MJString& faceName, bool bold, bool italic, bool) const
{
    // The last parameter is not used; name, bold and italic pick the face, as when the text is
    // published.
    return MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>(
        new MJDTypeSWFFontGlyphSource(faceName, bold, italic, false));
}

const ZANObjectPublishCapabilities& ZANTextObject::GetPublishCapabilities() const
{
    // Published, and publishable as polygons (what the morph effects ask).
    static const ZANObjectPublishCapabilities capabilities(3);
    return capabilities;
}
