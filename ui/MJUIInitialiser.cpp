/*
 * Applies static item tables to menus, accelerator tables and command pictures, finding each
 * item's source by GUID through the MJUIManager. Sources must be registered before a table is
 * applied, because an item whose source isn't found is passed over silently. GetElement answers
 * the source's element directly, while CreateElement fills a holder that the caller owns.
 */
#include "ui/MJUIInitialiser.h"

#include "controls/MJControlDraw.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementSource.h"
#include "ui/MJUIManager.h"

namespace
{
MJUIElementSource* FindSource(const MJOSGUID& guid)
{
    // Null stands for both a missing manager and an unknown GUID, so callers need a single test.
    MJUIManager* manager = MJUIManager::GetManager();
    return manager ? manager->GetElementSource(guid) : nullptr;
}
} // namespace

MJUIElement* MJUIInitialiser::GetElement(const ElementItem& item)
{
    MJUIElementSource* source = FindSource(item.source);
    return source ? source->GetElementById(item.id) : nullptr;
}

void MJUIInitialiser::CreateElement(const ElementItem& item, MJAutoPtr2<MJUIElement>& holder)
{
    if (MJUIElementSource* source = FindSource(item.source))
        source->CreateElement(item.id, holder);
}

void MJUIInitialiser::AddElements(MJUIElementMenu* menu, int position, const ElementItem* items,
                                  int count)
{
    if (!menu)
        return;
    if (position == -1)
        position = menu->GetTotalItems();
    for (int i = 0; i < count; ++i)
    {
        const ElementItem& item = items[i];
        if (item.source.IsNull())
        {
            menu->InsertSeparator(position++);
            continue;
        }
        // The position advances only when a source is found. From position 2, the items A,
        // separator, unregistered, B land at 2, 3, none and 4.
        if (MJUIElementSource* source = FindSource(item.source))
            menu->InsertUIElement(source, item.id, position++);
    }
}

void MJUIInitialiser::AddAcceleratorMappings(MJUIAcceleratorTable* table,
                                             const AcceleratorMapping* mappings, int count)
{
    if (!table)
        return;
    for (int i = 0; i < count; ++i)
    {
        const AcceleratorMapping& mapping = mappings[i];
        MJAutoPtr2<MJUIElement> element;
        CreateElement(mapping.item, element);
        if (auto* command = dynamic_cast<MJUIElementCommand*>(element.Get()))
        {
            // The first holder must let go before the second takes the command; otherwise both
            // would delete the same object.
            element.Detach();
            MJAutoPtr2<MJUIElementCommand> holder(command);
            table->AddKeyMapping(holder, mapping.key, mapping.modifiers);
        }
        // Anything else goes with the holder.
    }
}

void MJUIInitialiser::UpdateCommandBitmaps(const MJImageList& images, const ElementItem* items,
                                           int count)
{
    const int total = images.GetImageCount();
    if (total == 0)
        return;
    const MJDrawSize size = images.GetImageSize();
    // Image i belongs to item i, whether or not the item can use it.
    for (int i = 0; i < count && i < total; ++i)
    {
        const ElementItem& item = items[i];
        if (item.source.IsNull())
            continue;
        MJUIElementSource* source = FindSource(item.source);
        if (!source)
            continue;
        // The command is looked up only for its bitmap index; the picture itself is replaced in
        // the source.
        auto* command = dynamic_cast<MJUIElementCommand*>(source->GetElementById(item.id));
        if (!command)
            continue;
        MJAutoPtr2<MJBitmap> bitmap;
        // If the image can't be extracted, the command keeps the picture it had.
        if (MJControlDraw2::ExtractBitmap(images, i, size, bitmap) && bitmap)
            source->UpdateCommandBitmap(command->GetBitmapIndex(), size, *bitmap);
    }
}
