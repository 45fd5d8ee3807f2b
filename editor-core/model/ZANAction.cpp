#include "editor-core/model/ZANAction.h"

#include "editor-core/model/ZANActionList.h"

ZANActionBase::~ZANActionBase() = default;

ZANActionList* ZANActionBase::GetActionList() const
{
    return m_action_list;
}

void ZANActionBase::SetActionList(ZANActionList* list)
{
    m_action_list = list;
}

void ZANActionBase::CleanUp() {}

void ZANActionBase::IterateResources(ZANResourceIterator*) {}

bool ZANActionBase::TestRemoved(bool deep) const
{
    if (m_action_list == nullptr || m_action_list->FindAction(this) < 0)
        return true;
    return deep ? m_action_list->TestRemoved(true) : false;
}
