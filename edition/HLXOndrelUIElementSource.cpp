#include "edition/HLXOndrelUIElementSource.h"

#include <iterator>

#include "edition/HLXModule.h"
#include "ui/MJUICommandBitmaps.h"

const MJOSGUID HLXOndrelUIElementSource::ms_guid = {
    0xACF3FD39, 0x0DAD, 0x40FD, {0x83, 0x69, 0xB8, 0x2A, 0x54, 0xB3, 0x5D, 0x73}};

namespace
{
using Source = HLXOndrelUIElementSource;
constexpr int ms_galleries = static_cast<int>(HLXStringCategoryGalleries);
constexpr int ms_insert = static_cast<int>(HLXStringCategoryInsert);

constexpr MJUIElementSource::CommandInfo ms_commands[] = {
    {Source::NewGalleryId, ms_galleries, 301, 0},
    {Source::OpenGalleryId, ms_galleries, 302, 1},
    {Source::CloseGalleryId, ms_galleries, 303, 2},
    {Source::SaveGalleryId, ms_galleries, 304, 3},
    {Source::SaveGalleryAsId, ms_galleries, 305, 4},
    {Source::SaveAllGalleriesId, ms_galleries, 306, 5},
    {Source::TinyId, ms_galleries, 321, -1},
    {Source::SmallId, ms_galleries, 322, -1},
    {Source::NormalId, ms_galleries, 323, -1},
    {Source::LargeId, ms_galleries, 324, -1},
    {Source::HugeId, ms_galleries, 325, -1},
    {Source::InsertSpriteId, ms_insert, 341, 6},
    {Source::InsertButtonId, ms_insert, 342, 7},
};
constexpr int ms_thumbnail_sizes[] = {Source::TinyId, Source::SmallId, Source::NormalId,
                                      Source::LargeId, Source::HugeId};
constexpr unsigned ms_recent_galleries_text = 307;
constexpr unsigned ms_thumbnail_size_text = 320;
} // namespace

HLXOndrelUIElementSource::HLXOndrelUIElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(HLXGetModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));
    AddBitmap(HLXBitmapCommands, MJDrawSize(MJUICommandBitmapWidth, MJUICommandBitmapHeight), 0);
    AddMenu(RecentGalleriesMenuId, ms_recent_galleries_text, true);
    AddMenu(ThumbnailSizeMenuId, ms_thumbnail_size_text, true, ms_thumbnail_sizes,
            static_cast<int>(std::size(ms_thumbnail_sizes)));
}

HLXOndrelUIElementSource::~HLXOndrelUIElementSource() = default;
