/*
 * Answers questions about a command's picture by passing its bitmap index on to the source that
 * defined it. A negative index is turned away before any lookup. Running the command does no work
 * here: it sends a notification and leaves the action to whoever handles it.
 */
#include "ui/MJUIElementCommand.h"

#include "ui/MJUIElementSource.h"
#include "ui/MJUIManager.h"

namespace
{
// Looked up by GUID on each request and not kept, so a source that is no longer registered gives
// null, which the callers turn into their empty answers.
MJUIElementSource* FindSource(const MJOSGUID& guid)
{
    MJUIManager* manager = MJUIManager::GetManager();
    return manager != nullptr ? manager->GetElementSource(guid) : nullptr;
}
} // namespace

MJUIElementCommand::MJUIElementCommand() = default;

MJUIElementCommand::MJUIElementCommand(const MJUIElementCommand& other)
    : MJUIElement(other), m_bitmapIndex(other.m_bitmapIndex)
{
}

void MJUIElementCommand::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new MJUIElementCommand(*this));
}

int MJUIElementCommand::GetTotalBitmapSizes()
{
    if (m_bitmapIndex < 0)
        return 0;
    MJUIElementSource* source = FindSource(GetSourceGUID());
    return source != nullptr ? source->GetTotalBitmapSizes(m_bitmapIndex) : 0;
}

MJDrawSize MJUIElementCommand::GetBitmapSize(int i)
{
    if (m_bitmapIndex < 0)
        return MJDrawSize(0, 0);
    MJUIElementSource* source = FindSource(GetSourceGUID());
    return source != nullptr ? source->GetBitmapSize(m_bitmapIndex, i) : MJDrawSize(0, 0);
}

bool MJUIElementCommand::GetCommandBitmap(const MJDrawSize& size,
                                          MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (m_bitmapIndex < 0)
        return false;
    MJUIElementSource* source = FindSource(GetSourceGUID());
    return source != nullptr && source->GetCommandBitmap(m_bitmapIndex, size, bitmap);
}

void MJUIElementCommand::DoCommand()
{
    Notify(MJUIEventNotification::EventCommand);
}
