/*
 * Translates between a timeline's own selections and the item lists that selection windows
 * exchange. Reading reports the selection of the type the source was made with, while writing goes
 * by the type passed in, so the two can concern different selections. Both work directly on the
 * timeline's selection objects; without a timeline, reading gives an empty list and writing does
 * nothing.
 */
#include "editor-basic/shell/ZANTimelineSelectionSource.h"

#include <algorithm>

#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"

void ZANTimelineSelectionSource::GetSelection(SelectionItemType& type, SelectionItems& items)
{
    // Emptied before the first return, so a null timeline or an unhandled type still gives the
    // caller a type and an empty list.
    items.clear();
    type = m_type;
    if (m_timeline == nullptr)
        return;
    switch (m_type)
    {
    case SelectionItemInstance:
        ReadItems(m_timeline->GetObjectInstanceSelection(), items, &SelectionItem::instance);
        break;
    case SelectionItemEffect:
        ReadItems(m_timeline->GetEffectSelection(), items, &SelectionItem::effect);
        break;
    case SelectionItemFrame:
    {
        const ZANFrameSelection& frames = m_timeline->GetFrameSelection();
        if (frames.IsEmpty())
            break;
        // Only frames the timeline has: a range may reach past its end.
        const int last = std::min(frames.GetMaxFrameIndex(), m_timeline->GetTotalFrames() - 1);
        // With frames 2 to 9 selected in a timeline of 5, last is 4 and the items are frames 2, 3
        // and 4.
        for (int index = frames.GetMinFrameIndex(); index <= last; ++index)
        {
            SelectionItem item;
            item.frame = m_timeline->GetFrame(index);
            items.push_back(std::move(item));
        }
        break;
    }
    default:
        break;
    }
}

void ZANTimelineSelectionSource::SetSelection(SelectionItemType type, SelectionItems& items)
{
    if (m_timeline == nullptr)
        return;
    switch (type)
    {
    case SelectionItemInstance:
        ApplyItems(m_timeline->GetObjectInstanceSelection(), items, &SelectionItem::instance);
        break;
    case SelectionItemEffect:
        ApplyItems(m_timeline->GetEffectSelection(), items, &SelectionItem::effect);
        break;
    case SelectionItemFrame:
    {
        ZANFrameSelection& frames = m_timeline->GetFrameSelection();
        if (items.empty())
        {
            frames.ClearSelection();
            break;
        }
        int lo = -1;
        int hi = -1;
        for (const SelectionItem& item : items)
        {
            const int index = m_timeline->FindFrame(item.frame.Get());
            // A frame of another timeline is no part of this selection.
            if (index < 0)
                continue;
            // The -1 start value needs the test here, since std::min would keep it; std::max below
            // replaces it by itself.
            lo = lo < 0 ? index : std::min(lo, index);
            hi = std::max(hi, index);
        }
        // When no given frame belongs to this timeline the present selection stays, unlike an
        // empty list, which clears it.
        if (lo < 0)
            break;
        // Adjacent frames, each once, make a range; anything else the lowest.
        if (hi - lo + 1 == static_cast<int>(items.size()))
            frames.Select(lo, hi);
        else
            frames.Select(lo, lo);
        break;
    }
    default:
        break;
    }
}
