#include "ui/MJUIElementSource.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIToolBar.h"

void MJUIInitialiser::AddElements(MJUIToolBar* toolBar, int position, const ElementItem* items,
                                  int count)
{
    if (!toolBar || !items)
        return;
    if (position == -1)
        position = toolBar->GetTotalUIElements();
    MJUIManager* manager = MJUIManager::GetManager();
    for (int i = 0; i < count; ++i)
    {
        const ElementItem& item = items[i];
        if (item.source.IsNull())
        {
            toolBar->InsertSeparator(position++);
            continue;
        }
        MJUIElementSource* source = manager ? manager->GetElementSource(item.source) : nullptr;
        if (!source)
            continue;
        // Only an element that went in takes a place, so that the items after
        // an unknown id keep their order without a gap.
        int before = toolBar->GetTotalUIElements();
        toolBar->InsertUIElement(source, item.id, position);
        if (toolBar->GetTotalUIElements() > before)
            ++position;
    }
}
