#pragma once
// The "Text" object type: a static block of rich text. On the stage it is
// drawn antialiased by the text base; in the movie it is static text (a
// sprite of the text and its underlines when anything is underlined), or,
// for the effects that cut objects into polygons, the glyph outlines clipped
// to each polygon. It also offers its laid-out text to the text effects.

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANTextObjectBase.h"
#include "basic-objects/objects/ZANTextPropertiesObject.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObjectTextSource.h"

#include <memory>

// The text type's properties: only the two automatic-size flags.
class ZANTextObjectProperties : public ZANTextObjectBaseProperties
{
public:
    ZANTextObjectProperties() = default;
    ZANTextObjectProperties(const ZANTextObjectProperties&) = default;
    ~ZANTextObjectProperties() override = default;

    void CreateCopy(MJAutoPtr2<ZANTextObjectBaseProperties>& copy) const override;
    // A folder round the flags' folder; the flags keep their values when it
    // cannot be read.
    void Read(ZANStructuredFile* file) override;
    void Write(ZANStructuredFile* file) const override;
};

// Its properties are swapped as the shared record's: the page is not
// refitted, so callers that change the flags call UpdateSize.
class ZANTextObject : public ZANTextPropertiesObject<ZANTextObject, ZANTextObjectProperties>,
                      public ZANObjectTextSource
{
public:
    static const ZANObjectInfo& StaticGetObjectFactory();
    // Appends the type's record to the registry.
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager);
    // Frees the text fonts that only the shared font cache still holds.
    static void UnregisterObject();

    ZANTextObject();
    ~ZANTextObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;

    // The width can be dragged and auto width switched; the height follows
    // the text.
    unsigned GetObjectTransformModes() const override;
    bool CanEditInPlace() const override { return true; }
    // The text panel: one already in the holder is kept (true only for a new
    // one); either way it shows this object.
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    // Editing this text on the stage.
    void GetEditInPlaceTool(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool,
                            MJAutoInterface2<ZANObjectInstance> instance,
                            ZANObjectEditInPlaceController* controller) override;

    // Each publish run starts from the current text.
    void BeginPublish() const override;
    void EndPublish() const override;
    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count) override;

    const MJATextFormattedFlow* GetTextSourceFlow() const override { return &GetTextFlow(); }
    MJATextDrawBufferOutput* GetTextSourceDrawBuffer() const override
    {
        return GetTextDrawBuffer();
    }
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>
    CreateGlyphSource(const MJString& faceName, bool bold, bool italic, bool unused) const override;

    // The outlines of the laid-out text, built on the first polygon of a
    // publish run.
    struct PolygonPublishInfo;
    void InitialisePolygonPublishInfo();

private:
    friend class ZANPropertiesObject<ZANTextObject, ZANTextObjectProperties, ZANTextObjectBase>;
    ZANTextObject(const ZANTextObject& source, ZANPointerMap& map);

    mutable std::unique_ptr<PolygonPublishInfo> m_polygonInfo;
};
