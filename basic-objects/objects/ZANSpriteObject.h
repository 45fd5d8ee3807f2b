#pragma once
// The "Sprite" object type: a definition with a timeline of its own, edited
// like a scene's. An instance plays the sprite's frames on its own; the
// stage shows its first frame. In the movie it is one SWF sprite: its
// instances' event handlers become clip events, and the handlers of the
// definition's "Initialise" event its initialisation actions.

#include <memory>

#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANTimeline.h"

class ZANSpriteObject;

namespace MJGeometry
{
class MJTransformation2D;
}

class ZANSpriteTimeline : public ZANTimeline
{
public:
    explicit ZANSpriteTimeline(ZANSpriteObject* owner) : m_owner(owner) {}
    ~ZANSpriteTimeline() override;

    ZANSpriteObject* GetSpriteObject() const { return m_owner; }
    // Refuses a definition that holds the sprite, so that no sprite comes to
    // hold itself, directly or through other definitions.
    bool CanInsertObject(const MJAutoInterface2<ZANObject>& object) override;
    ZANFile* GetFile() override;
    MJDrawSize GetMovieSize() override { return MJDrawSize(0, 0); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(-1500, -1500, 1500, 1500); }
    bool TestRemoved(bool recursive) const override;

private:
    ZANSpriteObject* m_owner; // not counted
};

class ZANSpriteObject : public ZANObjectBase
{
public:
    // The instance events (0 to 8) and, last, the definition's one event.
    static constexpr int ms_total_instance_events = 9;
    static constexpr int ms_initialise_event = 9;

    static ZANObject* Create();
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager);

    ZANSpriteObject();
    ~ZANSpriteObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;
    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    // A sprite has no outline of its own.
    MJAutoInterface2<MJFlash::MJSWFObject>
    GetFlashPolygon(ZANPublishContext& context, const MJDrawPoint* points, int count) override;
    // The instance's handlers as clip events at its depth in the frame.
    void PublishEventHandlers(ZANPublishContext& context,
                              MJAutoInterface2<ZANObjectInstance> instance,
                              MJFlash::MJSWFFrame* frame) override;
    // The first frame's content, at least 200 twips each way.
    MJDrawRect GetBoundingRectTwips() override;
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    unsigned GetObjectTransformModes() const override { return 53; }
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    void TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                         MJEditor::MJCommand* command) override;
    int GetTotalInstanceEvents() const override { return ms_total_instance_events; }
    // An index outside 0 to 8 gives an empty record.
    const EventInfo& GetInstanceEventInfo(int index) const override;
    int GetTotalObjectEvents() const override { return 1; }
    // "Initialise", whatever the index.
    const EventInfo& GetObjectEventInfo(int index) const override;
    ZANTimeline* GetObjectTimeline() override { return m_timeline.get(); }
    // The handlers' and the timeline's actions and instances let go of what
    // they name (a Go to Frame holds the scene that may hold this sprite).
    void CleanUp() override;
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override;
    void RemapPointers(ZANPointerMap& map) override;
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override;

    ZANSpriteTimeline& GetSpriteTimeline() { return *m_timeline; }
    // Every placement inside followed by the matrix, undoably.
    void TransformContent(const MJGeometry::MJTransformation2D& matrix,
                          MJEditor::MJCommand* command);

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;
    // The definition's "Initialise" handlers become initialisation actions in
    // the frame of the first placement.
    void ObjectFirstPlacement(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence,
                              MJAutoInterface2<ZANObjectInstance> instance,
                              MJAutoInterface2<MJFlash::MJSWFObject> character) override;
    // Events travel as clip events: the sprite is placed as it is.
    void ModifySWFObject(ZANPublishContext&, MJAutoInterface2<ZANObjectInstance>,
                         MJAutoInterface2<MJFlash::MJSWFObject>&) override
    {
    }

private:
    ZANSpriteObject(const ZANSpriteObject& source, ZANPointerMap& map);

    std::unique_ptr<ZANSpriteTimeline> m_timeline;
    bool m_testingUses = false;
};
