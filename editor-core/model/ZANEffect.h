#pragma once
// An effect: what shows, moves, hides or distorts an object instance over a
// run of frames. ZANEffect is the interface the core, the views and the
// instance call, and its virtual operations are in the order the effect
// plug-ins rely on; ZANEffectBase implements all of it except drawing,
// publishing, copying and storing a type's own settings.
//
// An effect keeps its instance, its key placements in frame order and its
// length in frames. The effect-to-instance and placement-to-effect links are
// counted rings that CleanUp cuts before the project lets go.
//
// Mutators take a command: with one, they record an edit action in it, do the
// change and add a ZANObjectInstanceUpdateHint naming the effect; with none,
// they change the effect directly and announce nothing.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/base/MJRegisteredObject.h"
#include "editor-core/model/ZANPlacement.h"
#include "platform/draw/MJDrawTypes.h"

#include <vector>

class ZANDrawInfo;
class ZANEffectBaseObject;
class ZANEffectEditControl;
class ZANEffectInfo;
class ZANEffectTweenSettings;
class ZANObject;
class ZANObjectInstance;
class ZANObjectInstancePublishInfo;
class ZANPointerMap;
class ZANPublishContext;
class ZANResourceIterator;
class ZANStructuredFile;

namespace MJEditor
{
class MJCommand;
template <typename Owner, typename Item, typename Index> class MJInsertRemoveEditAction;
template <typename Owner, typename Item, typename Index> class MJChangeEditAction;
template <typename Owner, typename Value> class MJSetEditAction;
} // namespace MJEditor

namespace MJFlash
{
class MJSWFColourTransformation;
class MJSWFFrame;
class MJSWFSequence;
class MJSWFTransformation;
} // namespace MJFlash

namespace MJGeometry
{
class MJColourTransformation;
class MJSimpleTransformation;
class MJTransformation2D;
} // namespace MJGeometry

// GetObjectFactory (from MJRegisteredObject) answers the type's registration
// record.
class ZANEffect : public MJReferenceClass2, public MJRegisteredObject<ZANEffectInfo>
{
public:
    ~ZANEffect() override;

    // Empties the instance link and cuts every placement's link back.
    virtual void CleanUp() = 0;
    virtual MJAutoInterface2<ZANObjectInstance> GetObjectInstance() const = 0;
    // The instance calls this when the effect is added to it.
    virtual void SetObjectInstance(MJAutoInterface2<ZANObjectInstance> instance) = 0;

    virtual int GetTotalPlacements() const = 0;
    // The index is not checked: callers pass one from 0 to the total - 1.
    virtual MJAutoInterface2<ZANPlacement> GetPlacement(int index) = 0;
    virtual MJAutoInterface2<const ZANPlacement> GetPlacement(int index) const = 0;
    // The index of that very placement, or -1.
    virtual int FindPlacementIndex(MJAutoInterface2<const ZANPlacement> placement) const = 0;
    // The last placement at or before the frame, with its index; null and -1
    // when every placement lies after it.
    virtual MJAutoInterface2<const ZANPlacement> FindPreviousPlacement(int frame, int& index) = 0;
    // An index of -1 inserts after every placement at or before the
    // placement's frame.
    virtual void InsertPlacement(MJAutoInterface2<ZANPlacement> placement, int index,
                                 MJEditor::MJCommand* command) = 0;
    virtual MJAutoInterface2<ZANPlacement> RemovePlacement(int index,
                                                           MJEditor::MJCommand* command) = 0;
    // Answers the placement that was at the index.
    virtual MJAutoInterface2<ZANPlacement> ChangePlacement(MJAutoInterface2<ZANPlacement> placement,
                                                           int index,
                                                           MJEditor::MJCommand* command) = 0;
    // Without undo and without a hint.
    virtual void RemoveAllPlacements() = 0;
    // Lets a type bring its placements in line after an edit.
    virtual void CheckPlacements(MJEditor::MJCommand* command) = 0;

    virtual bool CanApplyTo(MJAutoInterface2<ZANObject> object) const = 0;
    // The type's property editor; false, with the holder empty, when it has
    // none.
    virtual bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) = 0;
    virtual int GetEffectLength() const = 0;
    virtual void SetEffectLength(int length, MJEditor::MJCommand* command) = 0;
    virtual void IterateResources(ZANResourceIterator* iterator) = 0;
    // Makes the effect the only one of the instance of a preview document,
    // starting at frame 0 on a stage that fits it.
    virtual void SetupPreview(MJAutoInterface2<ZANObjectInstance> instance, bool whole_stage) = 0;

    // Drawing and publishing, which each type supplies.
    virtual void DrawInstance(const ZANDrawInfo& info) const = 0;
    virtual void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) = 0;
    // The SWF depths the effect needs under and over the instance's own.
    virtual void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) = 0;
    virtual void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) = 0;
    // Called on every effect of an instance once all of them published.
    virtual void PublishComplete(ZANPublishContext& context) = 0;
    // Asks memory for what Publish reads first, without waiting for it: the
    // list of placements (step 0), then, once that has come, the first
    // placement itself (step 1). The publishing walk calls it a little ahead
    // of the effect's turn. Nothing by default.
    virtual void PrefetchForPublish(int step) const;

    // A copy of the type, recorded in the map as made from this effect; it
    // belongs to no instance.
    virtual MJAutoInterface2<ZANEffect> CreateCopy(ZANPointerMap& map) const = 0;
    virtual void RemapPointers(ZANPointerMap& map) = 0;
    virtual int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) = 0;
    // What the effect holds by counted reference beside its instance's
    // object and reads when it draws or publishes: definitions (a face of a
    // cube, the end of a morph; TestUsesObject answers for them too) and
    // effects (the one it is chained from). A copy of the effect that goes
    // into another project needs copies of them there, which RemapPointers
    // then puts in their place. Nothing by default.
    virtual void GetHeldObjects(std::vector<MJAutoInterface2<ZANObject>>& objects) const;
    virtual void GetHeldEffects(std::vector<MJAutoInterface2<ZANEffect>>& effects) const;
    virtual void ReadEffect(ZANStructuredFile* file) = 0;
    virtual void WriteEffect(ZANStructuredFile* file) = 0;

protected:
    ZANEffect() = default;
    ZANEffect(const ZANEffect&) = default;
    ZANEffect& operator=(const ZANEffect&) = default;
};

class ZANEffectBase : public ZANEffect
{
public:
    // The value of the length edit action.
    class Length
    {
    public:
        int m_length = 1;
    };

    ~ZANEffectBase() override;

    void CleanUp() override;
    MJAutoInterface2<ZANObjectInstance> GetObjectInstance() const override;
    void SetObjectInstance(MJAutoInterface2<ZANObjectInstance> instance) override;
    int GetTotalPlacements() const override;
    MJAutoInterface2<ZANPlacement> GetPlacement(int index) override;
    MJAutoInterface2<const ZANPlacement> GetPlacement(int index) const override;
    int FindPlacementIndex(MJAutoInterface2<const ZANPlacement> placement) const override;
    MJAutoInterface2<const ZANPlacement> FindPreviousPlacement(int frame, int& index) override;
    void InsertPlacement(MJAutoInterface2<ZANPlacement> placement, int index,
                         MJEditor::MJCommand* command) override;
    MJAutoInterface2<ZANPlacement> RemovePlacement(int index,
                                                   MJEditor::MJCommand* command) override;
    MJAutoInterface2<ZANPlacement> ChangePlacement(MJAutoInterface2<ZANPlacement> placement,
                                                   int index,
                                                   MJEditor::MJCommand* command) override;
    void RemoveAllPlacements() override;
    void CheckPlacements(MJEditor::MJCommand* command) override;
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override;
    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    int GetEffectLength() const override;
    void SetEffectLength(int length, MJEditor::MJCommand* command) override;
    void IterateResources(ZANResourceIterator* iterator) override;
    void SetupPreview(MJAutoInterface2<ZANObjectInstance> instance, bool whole_stage) override;
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;
    void PublishComplete(ZANPublishContext& context) override;
    void PrefetchForPublish(int step) const override;
    void RemapPointers(ZANPointerMap& map) override;
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override;

    // The union of the placements' bounds; empty for an effect without any.
    MJDrawRect GetAllPlacementsBoundingRect();
    // The instance's object in twips under the placement's transformation.
    MJDrawRect GetPlacementBoundingRect(MJAutoInterface2<const ZANPlacement> placement);
    // Replaces the placements with copies of the source's, and takes its
    // length, without undo.
    void CopyPlacementsFrom(MJAutoInterface2<const ZANEffectBase> source);
    // Never fails outward: what was read stays, and an effect always ends
    // with at least one placement.
    void ReadPlacements(ZANStructuredFile* file);
    void WritePlacements(ZANStructuredFile* file);
    void RemapPlacementsPointers(ZANPointerMap& map);

    // The centre of turning of the tween settings, in the instance's object's
    // own coordinates.
    MJDrawPoint GetTransformationCentre(const ZANEffectTweenSettings& settings) const;
    // a becomes the transformation at fraction t of the way from a to b,
    // turning and scaling about the centre of the settings.
    void TweenWith(MJGeometry::MJSimpleTransformation& a,
                   const MJGeometry::MJSimpleTransformation& b, double t,
                   const ZANEffectTweenSettings& settings) const;

protected:
    // No instance, no placements, 1 frame long.
    ZANEffectBase();
    // Copies nothing of the instance or placements: copies take them with
    // CopyPlacementsFrom.
    ZANEffectBase(const ZANEffectBase& other);
    ZANEffectBase& operator=(const ZANEffectBase&) = delete;

    // The placements' bounds grown by a tenth of their larger side.
    virtual MJDrawRect GetPreviewBoundingRect();

    // The instance and a placement (index in range) without taking a
    // reference: the publishing walk asks for them at every effect it places.
    ZANObjectInstance* GetHeldObjectInstance() const { return m_instance.Get(); }
    const ZANPlacement* GetHeldPlacement(int index) const
    {
        return m_placements[static_cast<std::size_t>(index)].Get();
    }

    // Publishing an instance's frames (ZANEffectPublish.cpp).
    // Places the instance's object in the frame, or moves it there; writes a
    // placement only when something changed (or force). The first placement
    // takes the info's clip depth and place name and attaches the instance's
    // event handlers. A null transformation or colour transformation keeps
    // the one last written.
    void PlaceObject(ZANPublishContext& context, MJFlash::MJSWFFrame* frame,
                     ZANObjectInstancePublishInfo* info,
                     const MJGeometry::MJTransformation2D* transformation,
                     const MJFlash::MJSWFColourTransformation* colour_transformation, bool force);
    // Takes the instance's object off the frame; a named instance stays on
    // the display list, hidden by a colour scale of 0, so that scripts keep
    // finding it.
    void HideObject(ZANPublishContext& context, MJFlash::MJSWFFrame* frame,
                    ZANObjectInstancePublishInfo* info);
    // Brings the frame's display list between the two depths (inclusive) in
    // line with the records, with the fewest placements; records whose depths
    // lie outside the range are left alone.
    void PlaceEffectObjects(const std::vector<ZANEffectBaseObject*>& objects,
                            MJFlash::MJSWFFrame* frame, int first_depth, int last_depth);
    // Removes every placed record's object from the frame.
    void RemoveEffectObjects(const std::vector<ZANEffectBaseObject*>& objects,
                             MJFlash::MJSWFFrame* frame);
    static void ConvertTransformation(const MJGeometry::MJTransformation2D& transformation,
                                      MJFlash::MJSWFTransformation& swf);
    static void ConvertTransformation(const MJFlash::MJSWFTransformation& swf,
                                      MJGeometry::MJTransformation2D& transformation);
    static void
    ConvertColourTransformation(const MJFlash::MJSWFColourTransformation& swf,
                                MJGeometry::MJColourTransformation& colour_transformation);

private:
    template <typename Owner, typename Item, typename Index>
    friend class MJEditor::MJInsertRemoveEditAction;
    template <typename Owner, typename Item, typename Index>
    friend class MJEditor::MJChangeEditAction;
    template <typename Owner, typename Value> friend class MJEditor::MJSetEditAction;

    void InsertRemoveEditActionInsert(MJAutoInterface2<ZANPlacement>& placement, int index);
    void InsertRemoveEditActionRemove(MJAutoInterface2<ZANPlacement>& placement, int index);
    MJAutoInterface2<ZANPlacement> ChangeEditActionChange(MJAutoInterface2<ZANPlacement> placement,
                                                          int index);
    void SetEditActionSet(const Length& length);
    void SetEditActionGet(Length& length) const;

    // Adds the instance's hint for a change of this effect to the command.
    void AddInstanceHint(MJEditor::MJCommand* command, int type, int placement_index);
    // The twips bounds of the instance's object definition.
    MJDrawRect ObjectBoundingRectTwips() const;
    // The point of the rectangle that a centre mode names.
    static MJDrawPoint CentreOfRect(const MJDrawRect& rect, int mode);
    // Where a placement made up for an effect read without any starts: right
    // after the instance's previous effect, or at 0 for its first.
    int DefaultFirstFrame() const;

    MJAutoInterface2<ZANObjectInstance> m_instance;
    std::vector<MJAutoInterface2<ZANPlacement>> m_placements;
    int m_length = 1;
};
