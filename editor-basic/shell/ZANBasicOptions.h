#pragma once
// The basic user interface's option set, "Basic Options": the colours of the
// timeline view, where the main window and the action view window were left,
// and the sizes of the timeline and of the object and action trees. The
// options manager makes and loads one at start-up; the views read and write
// its values and save the set when their windows close.

#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/base/ZANOptions.h"
#include "editor-core/host/MJWindowPlacement.h"
#include "editor-core/host/MJWindowsColour.h"

class ZANComponentManager;

class ZANBasicOptions : public ZANOptions, public MJReferenceClass2
{
public:
    // Stored under the keys beside them, in this order.
    enum TimelineColour : int
    {
        PlacedColour = 0,                // "PlacedColour"
        UnplacedColour = 1,              // "UnplacedColour"
        EffectColour = 2,                // "EffectColour"
        SelectedEffectColour = 3,        // "SelectedEffectColour"
        PassedEndColour = 4,             // "PassedEndColour"
        KeyFrameColour = 5,              // "KeyFrameColour"
        SelectedKeyFrameColour = 6,      // "SelectedKeyFrameColour"
        KeyFrameOutlineColour = 7,       // "KeyFrameOutlineColour"
        RemoveFrameColour = 8,           // "RemoveFrameColour"
        SelectedRemoveFrameColour = 9,   // "SelectedRemoveFrameColour"
        RemoveFrameOutlineColour = 10,   // "RemoveFrameOutlineColour"
        EffectNameColour = 11,           // "EffectNameColour"
        EffectNameBackgroundColour = 12, // "EffectNameBackgroundColour"
        OutlineColour = 13,              // "OutlineColour"
        ResizeHighlightColour = 14,      // "ResizeHighlightColour"
        FrameLabelColour = 15,           // "FrameLabelColour"
        FrameLabelBackgroundColour = 16  // "FrameLabelBackgroundColour"
    };
    static constexpr int ms_total_timeline_colours = 17;

    // F3509998-74C3-4035-A364-913B2A2130C1, also the factory's class GUID.
    static const MJOSGUID ms_class_GUID;
    // "Basic Options": the component name and the storage node.
    static const char* const ms_component_name;
    static constexpr int ms_priority = 100;

    // Every value at its default.
    ZANBasicOptions();
    ZANBasicOptions(const ZANBasicOptions& other);
    ZANBasicOptions& operator=(const ZANBasicOptions& other);
    ~ZANBasicOptions() override;

    // Every value equal (the counts aside).
    bool operator==(const ZANBasicOptions& other) const;
    bool operator!=(const ZANBasicOptions& other) const { return !(*this == other); }

    // The storage key of a colour, and the id of its label on the options page.
    static const char* GetTimelineColourKey(TimelineColour colour);
    static unsigned GetTimelineColourLabelId(TimelineColour colour);
    static MJString GetTimelineColourLabel(TimelineColour colour);

    // The accessors store and return, nothing else; saving is the caller's.
    const MJWindowsColour& GetTimelineColour(TimelineColour colour) const
    {
        return m_timelineColours[colour];
    }
    void SetTimelineColour(TimelineColour colour, const MJWindowsColour& value)
    {
        m_timelineColours[colour] = value;
    }
    const MJWindowPlacement& GetMainWindowPlacement() const { return m_mainWindowPlacement; }
    void SetMainWindowPlacement(const MJWindowPlacement& placement)
    {
        m_mainWindowPlacement = placement;
    }
    const MJWindowPlacement& GetActionViewPlacement() const { return m_actionViewPlacement; }
    void SetActionViewPlacement(const MJWindowPlacement& placement)
    {
        m_actionViewPlacement = placement;
    }
    // The largest pane height or width read from options.
    static constexpr int ms_max_pane_size = 100000;

    int GetTimelineHeight() const { return m_timelineHeight; }
    void SetTimelineHeight(int height) { m_timelineHeight = height; }
    int GetTimelineInstanceWidth() const { return m_timelineInstanceWidth; }
    void SetTimelineInstanceWidth(int width) { m_timelineInstanceWidth = width; }
    int GetTimelineFrameWidth() const { return m_timelineFrameWidth; }
    void SetTimelineFrameWidth(int width) { m_timelineFrameWidth = width; }
    int GetObjectTreeWidth() const { return m_objectTreeWidth; }
    void SetObjectTreeWidth(int width) { m_objectTreeWidth = width; }
    int GetActionTreeWidth() const { return m_actionTreeWidth; }
    void SetActionTreeWidth(int width) { m_actionTreeWidth = width; }

    // Whether the storage held no set (no timeline height, which every exit
    // writes) when the options were read: the program's first start for this
    // user, or after the set was lost. Not stored and not compared.
    bool IsFirstStart() const { return m_firstStart; }

    // One page, the timeline colours.
    int GetTotalEditControls() override;
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override;
    // Each value missing or damaged in the storage takes its default, one at
    // a time; write failures pass on. A frame width below 1 reads as 1.
    void ReadOptions(MJNamedTreeStorage& storage) override;
    void WriteOptions(MJNamedTreeStorage& storage) override;
    void ResetOptions() override;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }

    // Registers the set's factory in the options category.
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    // The options manager's set; when it has none, a new set of defaults that
    // only the caller holds (what is set on it is lost unless it is saved).
    static MJAutoInterface2<ZANBasicOptions> Get();

protected:
    // The factory's create function: a new set of defaults.
    static MJAutoInterface2<IMJUIComponent> Create();

    // The colour in the child node key: its "Type" by persist name (a name
    // of no type gives a custom colour) and its "Custom" colour. A node or
    // value missing or damaged gives the default, type and colour both.
    static void ReadWindowsColour(MJNamedTreeStorage& storage, MJWindowsColour& colour,
                                  const MJString& key, const MJWindowsColour& defaultColour);
    static void WriteWindowsColour(MJNamedTreeStorage& storage, const MJWindowsColour& colour,
                                   const MJString& key);
    static void ReadWindowPlacement(MJNamedTreeStorage& storage, MJWindowPlacement& placement,
                                    const MJString& key, const MJWindowPlacement& defaultPlacement);
    static void WriteWindowPlacement(MJNamedTreeStorage& storage,
                                     const MJWindowPlacement& placement, const MJString& key);

private:
    MJWindowsColour m_timelineColours[ms_total_timeline_colours];
    MJWindowPlacement m_mainWindowPlacement;
    MJWindowPlacement m_actionViewPlacement;
    int m_timelineHeight;
    int m_timelineInstanceWidth;
    int m_timelineFrameWidth;
    int m_objectTreeWidth;
    int m_actionTreeWidth;
    bool m_firstStart = false;
};
