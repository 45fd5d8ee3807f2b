#include "editor-core/model/ZANFrameSelection.h"

#include "basic/MJSelection.h"
#include "editor-core/model/ZANFrame.h"

#include <algorithm>

ZANFrameSelection::ZANFrameSelection(const ZANFrameSelection& other)
    : m_display_frame_index(other.m_display_frame_index),
      m_anchor_frame_index(other.m_anchor_frame_index)
{
}

ZANFrameSelection& ZANFrameSelection::operator=(const ZANFrameSelection& other)
{
    m_display_frame_index = other.m_display_frame_index;
    m_anchor_frame_index = other.m_anchor_frame_index;
    m_observers = other.m_observers;
    return *this;
}

void ZANFrameSelection::Select(int display, int anchor)
{
    m_display_frame_index = display;
    m_anchor_frame_index = anchor;
    SendHint();
}

void ZANFrameSelection::ClearSelection()
{
    m_display_frame_index = -1;
    m_anchor_frame_index = -1;
    SendHint();
}

int ZANFrameSelection::GetMinFrameIndex() const
{
    return std::min(m_display_frame_index, m_anchor_frame_index);
}

int ZANFrameSelection::GetMaxFrameIndex() const
{
    return std::max(m_display_frame_index, m_anchor_frame_index);
}

void ZANFrameSelection::RegisterSelectionObserver(MJEditor::MJEditUpdateTarget* observer)
{
    m_observers.push_back(observer);
}

void ZANFrameSelection::UnregisterSelectionObserver(MJEditor::MJEditUpdateTarget* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

bool ZANFrameSelection::IsSelectionObserver(MJEditor::MJEditUpdateTarget* observer) const
{
    return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
}

void ZANFrameSelection::SendHint()
{
    MJEditor::MJUpdateHintList hints;
    hints.SetCommandType(MJEditor::MJUpdateHintList::CommandTypeSelection);
    MJAutoPtr2<MJEditor::MJUpdateHint> hint(new MJEditor::MJSelectionUpdateHint<ZANFrame*>(
        nullptr, MJEditor::MJSelectionUpdateHint<ZANFrame*>::KindAdded));
    hints.AddHint(hint);
    // An observer may unregister itself, or another, while it is told: walk
    // a copy, and skip whoever has left since.
    const std::vector<MJEditor::MJEditUpdateTarget*> observers = m_observers;
    for (size_t i = 0; i < observers.size(); ++i)
    {
        if (!IsSelectionObserver(observers[i]))
            continue;
        observers[i]->Update(hints);
    }
}
