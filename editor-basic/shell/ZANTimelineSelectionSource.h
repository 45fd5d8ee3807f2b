#pragma once
// The selection source over one timeline's selections: its instances (type
// 6), its effects (8) or its frames (3), as chosen when it is made. It keeps
// no selection of its own, so every window showing the timeline's
// selections follows its changes.

#include "editor-basic/shell/ZANSelectionSource.h"

class ZANTimeline;

class ZANTimelineSelectionSource final : public ZANSelectionSource
{
public:
    ZANTimelineSelectionSource(ZANTimeline* timeline, SelectionItemType type)
        : m_timeline(timeline), m_type(type)
    {
    }
    ZANTimelineSelectionSource(const ZANTimelineSelectionSource&) = default;
    ZANTimelineSelectionSource& operator=(const ZANTimelineSelectionSource&) = default;
    ~ZANTimelineSelectionSource() = default;

    ZANTimeline* GetTimeline() const { return m_timeline; }
    void SetTimeline(ZANTimeline* timeline) { m_timeline = timeline; }
    SelectionItemType GetType() const { return m_type; }
    void SetType(SelectionItemType type) { m_type = type; }

    // Frames come as the range from its lower to its higher end.
    void GetSelection(SelectionItemType& type, SelectionItems& items) override;
    // The type given decides which selection changes. Instances and effects
    // end selected in reverse order, the last given first; frames become
    // the range they cover when they are adjacent, else the lowest alone.
    void SetSelection(SelectionItemType type, SelectionItems& items) override;

private:
    ZANTimeline* m_timeline; // not owned; outlives the source
    SelectionItemType m_type;
};
