#include "ui/MJUIStandardElementSource.h"

#include <iterator>
#include <vector>

#include "ui/MJUICommandBitmaps.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIZoomComboControl.h"

// {2A32777B-2B6A-4CD4-9BBC-603CDEF8329D}
const MJOSGUID MJUIStandardElementSource::ms_guid = {
    0x2A32777B, 0x2B6A, 0x4CD4, {0x9B, 0xBC, 0x60, 0x3C, 0xDE, 0xF8, 0x32, 0x9D}};

namespace
{
// Id, category string, text string, bitmap index.
constexpr MJUIElementSource::CommandInfo ms_commands[] = {
    {1, 1, 2, 0},         {2, 1, 3, 1},         {3, 1, 4, 2},         {4, 1, 5, 3},
    {5, 1, 6, 4},         {6, 1, 7, 5},         {7, 1, 8, 6},         {8, 1, 9, 7},
    {9, 1, 10, 8},        {10, 1, 11, 9},       {11, 1, 12, 10},      {12, 1, 13, 11},
    {30, 14, 15, 12},     {31, 14, 16, 13},     {32, 14, 17, 14},     {33, 14, 18, 15},
    {34, 14, 19, 16},     {35, 14, 20, 17},     {36, 14, 21, 18},     {37, 14, 22, 19},
    {39, 14, 24, -1},     {50, 50, 51, -1},     {51, 50, 52, 20},     {52, 50, 53, -1},
    {53, 50, 54, -1},     {54, 50, 55, -1},     {58, 50, 57, 21},     {71, 70, 71, -1},
    {72, 70, 72, -1},     {73, 70, 73, -1},     {74, 70, 74, -1},     {75, 70, 75, -1},
    {76, 70, 76, -1},     {77, 70, 77, -1},     {78, 70, 78, -1},     {152, 100, 103, 100},
    {153, 100, 105, 103}, {154, 100, 104, 102}, {155, 100, 106, 105}, {157, 100, 108, 101},
    {158, 100, 109, 104}, {159, 100, 110, 106}, {160, 100, 111, 119}, {162, 100, 113, 120},
    {163, 100, 114, 121}, {164, 100, 115, 122}, {166, 100, 117, 110}, {167, 100, 133, 111},
    {168, 100, 118, 112}, {170, 100, 120, 113}, {172, 100, 121, 114}, {174, 100, 123, 115},
    {175, 100, 124, 116}, {177, 100, 126, 107}, {178, 100, 127, 108}, {179, 100, 128, 109},
    {181, 100, 130, 135}, {182, 100, 131, 136}, {183, 100, 132, 134}, {184, 100, 148, 140},
    {185, 100, 149, 139}, {201, 150, 135, 137}, {202, 150, 136, 129}, {203, 150, 137, 130},
    {204, 150, 138, 131}, {205, 150, 139, 133}, {206, 150, 140, 132}, {207, 150, 146, 130},
    {208, 150, 147, 138}, {221, 150, 142, 123}, {222, 150, 143, 124}, {223, 150, 144, 125},
    {224, 150, 145, 126},
};

struct MenuInfo
{
    int id;
    unsigned stringId;
    std::vector<int> items;
};

// Samples and Recent Files are filled by their controllers when they open.
const MenuInfo ms_menus[] = {
    {55, 56, {}},
    {14, 23, {}},
    {151, 102, {152, 153, 154, 155}},
    {156, 107, {157, 158, 159}},
    {161, 112, {162, 163}},
    {165, 116, {166, 167, 168}},
    {169, 119, {170, 172}},
    {173, 122, {174, 175}},
    {176, 125, {177, 178, 179}},
    {180, 129, {181, 182, 183}},
    {200, 134, {201, 202, 207, 205}},
    {220, 141, {221, 222, 223, 224}},
};

constexpr MJDrawSize StripImageSize(MJUICommandBitmapWidth, MJUICommandBitmapHeight);
constexpr int ZoomComboId = 230;
constexpr unsigned ZoomComboString = 151;
} // namespace

MJUIStandardElementSource::MJUIStandardElementSource() : MJUIElementSource(ms_guid)
{
    SetResourceModule(MJUIGetModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));
    AddBitmap(MJUIBitmapFileEditHelp, StripImageSize, 0);
    AddBitmap(MJUIBitmapArrange, StripImageSize, 100);
    for (const MenuInfo& menu : ms_menus)
        AddMenu(menu.id, menu.stringId, true, menu.items.data(),
                static_cast<int>(menu.items.size()));

    MJAutoPtr2<MJUIElement> zoom(
        new MJUIZoomComboControl(ms_guid, ZoomComboId, MJString(), MJString()));
    InitialiseStrings(zoom.Get(), ZoomComboString);
    AddElement(zoom);
}
