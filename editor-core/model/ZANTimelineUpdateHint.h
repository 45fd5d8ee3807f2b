#pragma once
// A change of one timeline: its frames, its instances or its sound track.
// Only the fields that the kind names are meaningful.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic/MJUpdateHint.h"

class ZANObjectInstance;
class ZANTimeline;

class ZANTimelineUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Type
    {
        // index: the instance's new index.
        InstanceInserted = 0,
        // index: the instance's old index.
        InstanceRemoved = 1,
        InstancesReordered = 2,
        // index: the first new frame; count: the frames inserted.
        FramesInserted = 3,
        // index: the first removed frame; count: the frames removed.
        FramesRemoved = 4,
        // index: the frame whose label changed; count 1.
        FrameChanged = 5,
        SoundTrackChanged = 6
    };

    // A change of frames.
    ZANTimelineUpdateHint(ZANTimeline* timeline, int kind, int index, int count);
    // A change of an instance.
    ZANTimelineUpdateHint(ZANTimeline* timeline, int kind, int index,
                          MJAutoInterface2<ZANObjectInstance> instance);
    ~ZANTimelineUpdateHint() override;

    ZANTimeline* GetTimeline() const { return m_timeline; }
    int GetType() const { return m_kind; }
    int GetIndex() const { return m_index; }
    const MJAutoInterface2<ZANObjectInstance>& GetObjectInstance() const { return m_instance; }
    int GetFrameCount() const { return m_count; }

private:
    ZANTimeline* m_timeline;
    int m_kind;
    int m_index;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    int m_count = 0;
};
