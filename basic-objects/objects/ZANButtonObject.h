#pragma once
// The "Button" object type: four one-frame timelines, one for each state of
// a button (Normal, Over, Down, Mask), on which the user places instances.
// The stage shows the state being edited; the movie gets one button whose
// up, over, down and hit-test layers come from the four timelines. With the
// automatic mask on, the hit-test area is the Normal, Over and Down content
// together and the Mask timeline is left out.

#include <memory>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "basic-objects/objects/ZANPropertiesObject.h"
#include "basic/MJEditObserver.h"
#include "basic/MJUpdateHint.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "editor-core/base/ZANObjectInfo.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANTimeline.h"

class ZANButtonObject;

namespace MJGeometry
{
class MJTransformation2D;
}

class ZANButtonObjectProperties
{
public:
    virtual ~ZANButtonObjectProperties() = default;
    // The properties' own record (a folder of their own).
    virtual void Read(ZANStructuredFile* file);
    virtual void Write(ZANStructuredFile* file) const;

    bool m_autoMask = true;
};

// One state's timeline: one frame, instances held in place (no effects of
// their own, no event handlers).
class ZANButtonTimeline : public ZANTimeline
{
public:
    ZANButtonTimeline(ZANButtonObject* owner, int state);
    ~ZANButtonTimeline() override;

    // Refuses a definition that holds the button, so that the button never
    // comes to hold itself.
    bool CanInsertObject(const MJAutoInterface2<ZANObject>& object) override;
    ZANFile* GetFile() override;
    MJDrawSize GetMovieSize() override { return MJDrawSize(0, 0); }
    MJDrawRect GetMovieBoundingRect() override { return MJDrawRect(-1500, -1500, 1500, 1500); }
    unsigned GetTimelineCapabilities() const override { return 0; }
    bool TestRemoved(bool recursive) const override;

    ZANButtonObject* GetButtonObject() const { return m_owner; }
    int GetButtonState() const { return m_state; }

private:
    ZANButtonObject* m_owner; // not counted
    int m_state;
};

// The state being edited: editing state, not document data. Observers hear
// each change in a hint list of command type 6 (selection), never recorded.
class ZANButtonStateSelection : public MJEditor::MJEditObservedObject<ZANButtonStateSelection>
{
public:
    int GetTotalItems() const { return static_cast<int>(m_states.size()); }
    int GetItem(int index) const { return m_states[static_cast<size_t>(index)]; }
    // The state alone, announced to the observers.
    void SelectOnly(int state);

private:
    std::vector<int> m_states;
};

class ZANButtonObject : public ZANPropertiesObject<ZANButtonObject, ZANButtonObjectProperties>
{
public:
    enum ButtonState : int
    {
        Normal = 0,
        Over = 1,
        Down = 2,
        Mask = 3
    };
    static constexpr int ms_total_states = 4;

    // Also registers the button's UI element source (its "Copy To" commands).
    static void RegisterObjectType(MJRegisteredObjectManager<ZANObject, ZANObjectInfo>& manager);

    ZANButtonObject();
    ~ZANButtonObject() override;

    const ZANObjectInfo& GetObjectFactory() const override;
    const ZANObjectPublishCapabilities& GetPublishCapabilities() const override;
    MJAutoInterface2<MJFlash::MJSWFObject> GetFlashObject(ZANPublishContext& context) override;
    // The current state's first-frame content, at least 200 twips each way.
    MJDrawRect GetBoundingRectTwips() override;
    bool CreateEditControl(MJAutoPtr2<ZANObjectEditControl>& control) override;
    unsigned GetObjectTransformModes() const override { return 53; }
    void ResizeObject(unsigned mode, const MJDrawSize& size, MJEditor::MJCommand* command) override;
    void TransformObject(const MJGeometry::MJSuperTransformation& transformation,
                         MJEditor::MJCommand* command) override;
    int GetTotalObjectEvents() const override { return 0; }
    const EventInfo& GetObjectEventInfo(int index) const override;
    // Every state's actions and instances let go of what they name (a Go to
    // Frame holds the scene that may hold this button).
    void CleanUp() override;
    void ReadObject(ZANStructuredFile* file) override;
    void WriteObject(ZANStructuredFile* file) override;
    MJAutoInterface2<ZANObject> CreateCopy(ZANPointerMap& map) const override;
    void RemapPointers(ZANPointerMap& map) override;
    int TestUsesObject(MJAutoInterface2<const ZANObject> object, bool deep) override;

    ZANButtonTimeline* GetTimeline(int state) const;
    ZANButtonStateSelection& GetStateSelection() { return m_stateSelection; }
    int GetCurrentState() const;
    void SetCurrentState(int state);

    // Every placement in every state followed by the matrix, undoably.
    void TransformButton(const MJGeometry::MJTransformation2D& matrix,
                         MJEditor::MJCommand* command);

protected:
    void DrawTransformedInstance(MJAutoInterface2<const ZANObjectInstance> instance,
                                 const ZANDrawInfo& info) const override;
    void ModifySWFObject(ZANPublishContext& context, MJAutoInterface2<ZANObjectInstance> instance,
                         MJAutoInterface2<MJFlash::MJSWFObject>& character) override;

private:
    friend class ZANPropertiesObject<ZANButtonObject, ZANButtonObjectProperties>;
    ZANButtonObject(const ZANButtonObject& source, ZANPointerMap& map);
    void MakeTimelines();

    std::unique_ptr<ZANButtonTimeline> m_timelines[ms_total_states];
    ZANButtonStateSelection m_stateSelection;
    bool m_testingUses = false;
};
