/*
 * Builds the catalogue of the shape editor's interface elements and hands it to the UI manager.
 * Texts and pictures are first put into the basic objects module, once per process, with the
 * pictures drawn pixel by pixel; the constructor then adds the command table and creates the
 * controls, whose strings are looked up there by id. The toolbar and the pen menu refer to
 * elements by id through this same source, so they are put together after the elements they name.
 * One fixed base added to an element id gives its string id, and that sum ties the text table, the
 * command table and the lookup together.
 */
#include "basic-objects/shape/ZANShapeUIElementSource.h"

#include <cmath>
#include <iterator>

#include "basic-objects/objects/ZANBasicObjectsModule.h"
#include "basic-objects/shape/ZANShapeCreateDropDown.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeFillDropDown.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawResources.h"
#include "ui/MJUIColourDropDown.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUILineSizeComboControl.h"
#include "ui/MJUIManager.h"

namespace
{
using Controller = ZANShapeEditController;
// Keeps the element strings in a range of their own within the shared module: element 28 has
// string 7028.
constexpr unsigned ms_string_base = 7000;
constexpr int ms_tile_width = 16;
constexpr int ms_tile_height = 15;

// The id is the element's, without the string base, which is added when the module is filled.
// Where a text holds a line break, the short name stands before it and a longer description after
// it.
struct TextRecord
{
    int id;
    const char* text;
};

// Texts as the shape editor shows them, typing slips included.
constexpr TextRecord ms_texts[] = {
    {1, "Show Tree View"},
    {20, "Tool Selection"},
    {21, "Polyline Tool"},
    {22, "Free Hand Tool\nDraw a free hand shape"},
    {31, "Morph Tool\nEdit the shape with morphing operations"},
    {100, "Insert Point"},
    {101, "Make Point Linear"},
    {102, "Make Point Symmetric Curve"},
    {103, "Make Point Asymmetric Curve"},
    {104, "Make Point Symmetric Curve"},
    {105, "Make Point Asymmetric Curve"},
    {106, "Make Point Symmetric Curve"},
    {107, "Make Point Asymmetric Curve"},
    {108, "Close Contour\nClose any open contours in the selected shapes with a straight line"},
    {109, "Open Contour"},
    {110, "Connect Contours\nJoin the selected shapes together into a single shape with multiple "
          "contours"},
    {111, "Disconnect Contours\nSplit any selected shapes with multiple contours into separate "
          "shapes with single contours"},
    {112, "Splice Contours\nJoin two single contour shapes together into one contour at the "
          "selected points"},
    {200, "Rectangle Tool\nDraw a rectangle"},
    {201, "Circle Tool\nDraw a circle, or ellispse"},
    {202, "Preset Tool\nDraw a preset shape"},
    {300, "Import Vector File..."},
    {301, "Export Shape"},
    {60, "Shape Line Colour\nSet the line colour of the selected shapes"},
    {61, "Shape Line Width\nSet the line width of the selected shapes"},
    {63, "Shape Fill Colour\nSet the fill colour of the selected shapes"},
    {150, "Shape"},
    {28, "PresetShape"},
    {203, "Create Shape Tool\nCreate a shape"},
    {205, "Create Shape Tool\nCreate a shape"},
    {204, "Create Shape Tool\nCreate a shape"},
};

// The columns are element id, category string, text string and tile in the command strip, with -1
// for a command without a picture. Each id here needs a row in ms_texts, and each tile must stay
// below TotalCommandTiles. The tile order is that of CommandStrip, so the rectangle command's 3
// picks the tile drawn as a rectangle.
const MJUIElementSource::CommandInfo ms_commands[] = {
    {1, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 1, 2},
    {20, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 20, 0},
    {21, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 21, 1},
    {22, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 22, 11},
    {31, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 31, 14},
    {100, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 100, 4},
    {101, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 101, 6},
    {102, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 102, 7},
    {103, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 103, 8},
    {104, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 104, -1},
    {105, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 105, -1},
    {106, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 106, -1},
    {107, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 107, -1},
    {108, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 108, 9},
    {109, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 109, 10},
    {110, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 110, -1},
    {111, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 111, -1},
    {112, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 112, -1},
    {200, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 200, 3},
    {201, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 201, 12},
    {202, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 202, 13},
    {300, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 300, -1},
    {301, ZANShapeUIElementSource::CategoryStringId, ms_string_base + 301, -1},
};

// Our own pictures, drawn in code: each tile a small black figure on the
// mask colour, told apart by its shape.
MJBitmap CommandStrip()
{
    const MJColour mask = MJRGB(255, 0, 255);
    // All tiles lie side by side in one row: 15 tiles of 16 pixels make a strip 240 wide and 15
    // high.
    MJBitmap strip(ms_tile_width * ZANShapeUIElementSource::TotalCommandTiles, ms_tile_height);
    strip.Fill(mask);
    const MJColour ink = MJRGB(0, 0, 0);
    for (int tile = 0; tile < ZANShapeUIElementSource::TotalCommandTiles; ++tile)
    {
        const int left = tile * ms_tile_width;
        auto put = [&](int x, int y)
        {
            // Clips to the tile, since a pixel past its right edge would land in the next one: x
            // 16 in tile 2 is column 48, the first of tile 3.
            if (x >= 0 && x < ms_tile_width && y >= 0 && y < ms_tile_height)
                strip.SetPixel(left + x, y, ink);
        };
        switch (tile)
        {
        case 0: // an arrow
            // Each second row is one pixel wider: row 2 has only column 4, and row 11 has columns
            // 4 to 8.
            for (int y = 2; y < 12; ++y)
                for (int x = 4; x <= 4 + (y - 2) / 2; ++x)
                    put(x, y);
            break;
        case 1: // a zigzag
            // Every three columns the slope turns round: columns 6, 7 and 8 give rows 3, 6 and 9,
            // then columns 9, 10 and 11 give rows 12, 9 and 6.
            for (int x = 2; x < 14; ++x)
                put(x, 3 + ((x / 3) % 2 == 0 ? x % 3 * 3 : 9 - x % 3 * 3));
            break;
        case 2: // a tree: a stem with three branches
            for (int y = 2; y < 13; ++y)
                put(3, y);
            for (int row : {3, 7, 11})
                for (int x = 4; x < 12; ++x)
                    put(x, row);
            break;
        case 3: // a rectangle
            for (int x = 2; x < 14; ++x)
                put(x, 3), put(x, 11);
            for (int y = 3; y < 12; ++y)
                put(2, y), put(13, y);
            break;
        case 12: // an ellipse
            for (int a = 0; a < 64; ++a)
            {
                // One full turn in 64 steps round the centre (8,7). The casts cut towards zero, so
                // the figure is symmetric: columns 3 to 13 and rows 3 to 11.
                const double t = a * 6.2831853 / 64;
                put(8 + static_cast<int>(5.5 * std::cos(t)),
                    7 + static_cast<int>(4.5 * std::sin(t)));
            }
            break;
        default: // a square point with as many dots as the tile's number
            for (int y = 5; y < 10; ++y)
                for (int x = 5; x < 10; ++x)
                    put(x, y);
            // Dots stand in every second column from 1, so tile 4 has them at 1, 3, 5 and 7. Seven
            // is the most drawn, the last at column 13.
            for (int dot = 0; dot < tile && dot < 7; ++dot)
                put(1 + dot * 2, 13);
            break;
        }
    }
    return strip;
}

// A well picture: a pen (line) or a pot (fill) over a free band at the foot.
MJBitmap WellPicture(bool line)
{
    // The figures keep to rows 1 to 8. Rows 10 to 14 must stay free, because the constructor names
    // that band as the colour area of the line and fill controls.
    MJBitmap picture(ms_tile_width, ms_tile_height);
    picture.Fill(MJRGB(255, 0, 255));
    for (int i = 0; i < 8; ++i)
    {
        // The pen is a diagonal from (4,8) up to (11,1). The pot has a black top row and black
        // sides round a white inside, and both leave the mask colour everywhere else.
        if (line)
            picture.SetPixel(4 + i, 8 - i, MJRGB(0, 0, 0));
        else
            for (int x = 4; x < 12; ++x)
                picture.SetPixel(
                    x, 1 + i, i == 0 || x == 4 || x == 11 ? MJRGB(0, 0, 0) : MJRGB(255, 255, 255));
    }
    return picture;
}

MJOSModule& ShapeModule()
{
    MJOSModule& module = ZANGetBasicObjectsModule();
    // The initialiser of a local static runs once, on the first call, even with several threads;
    // later calls only fetch the module. The strings and bitmaps are thus in place before any
    // caller gets the module from here.
    static const bool filled = [&]
    {
        module.SetString(ZANShapeUIElementSource::CategoryStringId, "Shape");
        for (const TextRecord& record : ms_texts)
            module.SetString(ms_string_base + static_cast<unsigned>(record.id), record.text);
        MJAddBitmapResource(module, ZANShapeUIElementSource::CommandBitmapId, CommandStrip());
        MJAddBitmapResource(module, ZANShapeUIElementSource::FillWellBitmapId, WellPicture(false));
        MJAddBitmapResource(module, ZANShapeUIElementSource::LineWellBitmapId, WellPicture(true));
        return true;
    }();
    (void)filled;
    return module;
}
} // namespace

// Must give the same sum as the command table and the module filling use; element 203 gives 7203.
unsigned ZANShapeUIElementSource::GetStringId(int elementId)
{
    return ms_string_base + static_cast<unsigned>(elementId);
}

ZANShapeUIElementSource::ZANShapeUIElementSource()
    : MJUIElementSource(ZANShapeFormatEditController::ms_element_source_GUID)
{
    // Comes first because the strings and bitmaps named by id further down live in this module.
    SetResourceModule(ShapeModule());
    AddCommands(ms_commands, static_cast<int>(std::size(ms_commands)));
    AddBitmap(CommandBitmapId, MJDrawSize(ms_tile_width, ms_tile_height), 0);
    const MJOSGUID& guid = ZANShapeFormatEditController::ms_element_source_GUID;
    // Gives an element its identity and texts and hands it over to the source. The raw pointers
    // are used again after this call, which relies on the source keeping the very element it was
    // given. Source and id are set before the hand-over, since elements are found by that pair.
    auto add = [&](MJUIElement* element, int id)
    {
        MJAutoPtr2<MJUIElement> holder(element);
        element->SetSourceGUID(guid);
        element->SetId(id);
        InitialiseStrings(element, GetStringId(id));
        AddElement(holder);
    };

    auto* lineColour = new MJUIColourDropDown;
    lineColour->SetSpecialItems(
        MJUIColourDropDown::SpecialItemNone | MJUIColourDropDown::SpecialItemCustom |
        MJUIColourDropDown::SpecialItemColourPicker | MJUIColourDropDown::SpecialItemCopySelection);
    add(lineColour, Controller::LineColourId);
    // The rectangle is the free band at the foot of the well picture, the full 16 pixels wide and
    // five rows high, from 10 up to but not including 15.
    lineColour->SetColourWellBitmap(MJDrawSize(ms_tile_width, ms_tile_height), LineWellBitmapId,
                                    MJDrawRect(0, 10, 16, 15));

    auto* lineWidth = new MJUILineSizeComboControl;
    // Offers the whole widths from 1 to 10.
    for (int size = 1; size <= 10; ++size)
        lineWidth->AddSize(static_cast<double>(size));
    add(lineWidth, Controller::LineWidthId);

    auto* fill = new ZANShapeFillDropDown;
    add(fill, Controller::FillColourId);
    fill->SetButtonBitmap(MJDrawSize(ms_tile_width, ms_tile_height), FillWellBitmapId,
                          MJDrawRect(0, 10, 16, 15));

    auto* toolbar = new MJUIDockingToolbar;
    add(toolbar, Controller::ShapeToolbarId);
    // Set after add, so this name stands whatever InitialiseStrings put there.
    toolbar->SetElementName(MJString("Shape"));
    MJUIToolBar& bar = toolbar->GetToolBar();
    // Positions count the separators too, so an entry put in the middle shifts all the numbers
    // after it. The line and fill controls named below are already in the source at this point.
    bar.InsertUIElement(this, Controller::ShowTreeViewId, 0);
    bar.InsertSeparator(1);
    bar.InsertUIElement(this, Controller::ToolSelectionId, 2);
    bar.InsertUIElement(this, Controller::PolylineToolId, 3);
    bar.InsertSeparator(4);
    bar.InsertUIElement(this, Controller::LineColourId, 5);
    bar.InsertUIElement(this, Controller::LineWidthId, 6);
    bar.InsertUIElement(this, Controller::FillColourId, 7);

    // One sub-menu per folder of preset shapes, read once per run.
    auto* presets = new MJUIElementMenu;
    add(presets, Controller::PresetShapeMenuId);
    // Reads the preset folders while the source is being built, so files added later do not show
    // in this menu. The menu is still empty here, so if no folder gives a shape it gets the single
    // disabled entry.
    ZANShapeUIDropDown::AddPresetElements(*presets);

    auto* pen = new MJUIElementDropDownCommandMenu;
    add(pen, Controller::PenDropDownId);
    pen->GetMenu().InsertUIElement(this, Controller::PolylineToolId, 0);
    pen->GetMenu().InsertUIElement(this, Controller::FreeHandToolId, 1);
    // The free hand tool starts as the chosen command although the polyline tool stands first. It
    // is named by source and id and not by position, so reordering the menu does not change it.
    pen->SetSelectedCommand(guid, Controller::FreeHandToolId);

    // Two separate drop-downs of the same kind, each with its own id. They are made last, so Setup
    // is given a source that already holds the elements above.
    for (int id : {Controller::CreateDropDownId, Controller::CreateDropDown2Id})
    {
        auto* create = new ZANShapeCreateDropDown;
        add(create, id);
        create->Setup(this);
    }
}

ZANShapeUIElementSource::~ZANShapeUIElementSource() = default;

// May be called again at will: a second call finds the source by its GUID and leaves. Without a
// manager it does nothing and remembers nothing, so it has to be called again once there is one.
void ZANShapeUIElementSource::Register()
{
    MJUIManager* manager = MJUIManager::GetManager();
    if (manager == nullptr ||
        manager->GetElementSource(ZANShapeFormatEditController::ms_element_source_GUID) != nullptr)
        return;
    // Built only after the checks, because the constructor goes through the preset folders on
    // disk. The manager is then handed the source through the holder.
    MJAutoPtr2<MJUIElementSource> source(new ZANShapeUIElementSource);
    manager->AddElementSource(source);
}
