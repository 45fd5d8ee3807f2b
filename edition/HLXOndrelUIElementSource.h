#pragma once
// The edition's own commands: the gallery commands, the thumbnail sizes of
// the galleries pane and the commands that insert a new sprite or button,
// with the Recent Galleries and Thumbnail Size menus. The main frame
// registers it with the UI manager; the menu bar's "Effe&ct" and
// "&Galleries" menus carry its GUID with ids of their own.

#include "ui/MJUIElementSource.h"

class HLXOndrelUIElementSource : public MJUIElementSource
{
public:
    // ACF3FD39-0DAD-40FD-8369-B82A54B35D73
    static const MJOSGUID ms_guid;

    enum ElementId : int
    {
        NewGalleryId = 1,
        OpenGalleryId = 2,
        CloseGalleryId = 3,
        SaveGalleryId = 4,
        SaveGalleryAsId = 5,
        SaveAllGalleriesId = 6,
        // A name of the recent list, made by the gallery controller.
        RecentGalleryId = 7,
        // Filled by the gallery controller each time it opens.
        RecentGalleriesMenuId = 8,
        ThumbnailSizeMenuId = 20,
        TinyId = 21,
        SmallId = 22,
        NormalId = 23,
        LargeId = 24,
        HugeId = 25,
        InsertSpriteId = 40,
        InsertButtonId = 41,
        // The menu bar's menus; the source itself makes no element of these.
        EffectMenuId = 50,
        GalleriesMenuId = 51
    };

    HLXOndrelUIElementSource();
    HLXOndrelUIElementSource(const HLXOndrelUIElementSource&) = delete;
    HLXOndrelUIElementSource& operator=(const HLXOndrelUIElementSource&) = delete;
    ~HLXOndrelUIElementSource() override;
};
