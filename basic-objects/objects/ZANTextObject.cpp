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

ZANObject* ZANTextObject::Create()
{
    return new ZANTextObject;
}

const ZANObjectInfo& ZANTextObject::StaticGetObjectFactory()
{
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

MJAutoInterface2<ZANObject> ZANTextObject::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANObject> copy(new ZANTextObject(*this, map));
    MJAutoInterface2<const ZANObject> self;
    self.Assign(this);
    map.AddObjectMapping(self, copy);
    return copy;
}

bool ZANTextObject::CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control)
{
    bool made = false;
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

void ZANTextObject::SetProperties(MJAutoPtr2<ZANTextObjectProperties>& properties,
                                  MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        ZANTextObjectProperties* mine = m_properties.Detach();
        m_properties.Reset(properties.Detach());
        properties.Reset(mine);
        return;
    }
    MJAutoInterface2<ZANTextObject> self;
    self.Assign(this);
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSwapEditAction<MJAutoInterface2<ZANTextObject>, ZANTextObjectProperties>(
            self, properties));
    command->InsertDo(action);
    MJAutoInterface2<ZANObject> object;
    object.Assign(this);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(
        new ZANObjectUpdateHint(object, ZANObjectUpdateHint::ObjectChanged, 0));
    command->AddHint(hint);
}

void ZANTextObject::SwapEditActionSwap(MJAutoPtr2<ZANTextObjectProperties>& properties)
{
    SetProperties(properties, nullptr);
}

void ZANTextObject::SetTextBaseProperties(MJAutoPtr2<ZANTextObjectBaseProperties>& properties,
                                          MJEditor::MJCommand* command)
{
    if (dynamic_cast<ZANTextObjectProperties*>(properties.Get()) == nullptr)
        return;
    MJAutoPtr2<ZANTextObjectProperties> mine(
        static_cast<ZANTextObjectProperties*>(properties.Detach()));
    SetProperties(mine, command);
}

unsigned ZANTextObject::GetObjectTransformModes() const
{
    return ModeWidth + ModeAutoWidthFlag + (m_properties->GetAutoWidth() ? ModeAutoWidthOn : 0u);
}

MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>
ZANTextObject::CreateGlyphSource(const MJString& faceName, bool bold, bool italic, bool) const
{
    return MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>(
        new MJDTypeSWFFontGlyphSource(faceName, bold, italic, false));
}

const ZANObjectPublishCapabilities& ZANTextObject::GetPublishCapabilities() const
{
    // Published, and publishable as polygons (what the morph effects ask).
    static const ZANObjectPublishCapabilities capabilities(3);
    return capabilities;
}
