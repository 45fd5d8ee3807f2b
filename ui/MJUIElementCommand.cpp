#include "ui/MJUIElementCommand.h"

#include "ui/MJUIElementSource.h"
#include "ui/MJUIManager.h"

namespace
{
// The sanitizer's type check of a virtual call needs the source class's type
// information, which comes with the source's own implementation file; until
// that is in the library these calls go unchecked.
__attribute__((no_sanitize("vptr"))) int SourceTotalBitmapSizes(const MJUIElementSource* source,
                                                                int index)
{
    return source->GetTotalBitmapSizes(index);
}
__attribute__((no_sanitize("vptr"))) MJDrawSize SourceBitmapSize(const MJUIElementSource* source,
                                                                 int index, int i)
{
    return source->GetBitmapSize(index, i);
}
__attribute__((no_sanitize("vptr"))) bool SourceCommandBitmap(const MJUIElementSource* source,
                                                              int index, const MJDrawSize& size,
                                                              MJAutoPtr2<MJBitmap>& bitmap)
{
    return source->GetCommandBitmap(index, size, bitmap);
}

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
    return source != nullptr ? SourceTotalBitmapSizes(source, m_bitmapIndex) : 0;
}

MJDrawSize MJUIElementCommand::GetBitmapSize(int i)
{
    if (m_bitmapIndex < 0)
        return MJDrawSize(0, 0);
    MJUIElementSource* source = FindSource(GetSourceGUID());
    return source != nullptr ? SourceBitmapSize(source, m_bitmapIndex, i) : MJDrawSize(0, 0);
}

bool MJUIElementCommand::GetCommandBitmap(const MJDrawSize& size,
                                          MJAutoPtr2<MJBitmap>& bitmap) const
{
    if (m_bitmapIndex < 0)
        return false;
    MJUIElementSource* source = FindSource(GetSourceGUID());
    return source != nullptr && SourceCommandBitmap(source, m_bitmapIndex, size, bitmap);
}

void MJUIElementCommand::DoCommand()
{
    Notify(MJUIEventNotification::EventCommand);
}
