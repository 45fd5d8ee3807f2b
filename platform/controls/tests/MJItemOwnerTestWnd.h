#pragma once
// A parent for the list and combo box tests.

#include <string>

#include "platform/controls/MJControlMessages.h"
#include "platform/gui/testing/MJGuiTestTools.h"

// The parent of list and combo boxes: logs notifications and owner drawing by name, and
// also MeasureItem ("MeasureItem <id> <item>"), DeleteItem ("DeleteItem <id>
// <item> <data>") and CompareItem, which it answers by the item data.
class MJItemOwnerTestWnd : public MJNotificationLogWnd
{
public:
    MJItemOwnerTestWnd() : MJNotificationLogWnd(MJControlNotificationName) {}

    std::intptr_t WindowProc(MJMessage& msg) override
    {
        switch (msg.message)
        {
        case MJMsg::MeasureItem:
        {
            auto* item = reinterpret_cast<MJMeasureItemStruct*>(msg.data);
            m_log.push_back("MeasureItem " + std::to_string(item->ctlId) + " " +
                            std::to_string(item->itemId));
            // Variable items are as high as ten times their data.
            item->itemHeight =
                item->itemData ? static_cast<unsigned>(item->itemData) * 10 : m_fixedHeight;
            return 1;
        }
        case MJMsg::DeleteItem:
        {
            auto* item = reinterpret_cast<MJDeleteItemStruct*>(msg.data);
            m_deletedType = item->ctlType;
            m_log.push_back("DeleteItem " + std::to_string(item->ctlId) + " " +
                            std::to_string(item->itemId) + " " + std::to_string(item->itemData));
            return 1;
        }
        case MJMsg::CompareItem:
        {
            auto* item = reinterpret_cast<MJCompareItemStruct*>(msg.data);
            ++m_compares;
            return item->itemData1 < item->itemData2 ? -1 : item->itemData1 > item->itemData2;
        }
        default:
            return MJNotificationLogWnd::WindowProc(msg);
        }
    }

    unsigned m_fixedHeight = 18;
    int m_compares = 0;
    unsigned m_deletedType = 0; // of the last DeleteItem
};
