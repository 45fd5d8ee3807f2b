/*
 * Checks the preset shape drop-downs from the files on disk to the tool that draws the picked
 * shape. Small vector templates are written into a temporary folder, a scan turns each usable
 * sub-folder into a sub-menu, and a popup over such a sub-menu lets a shape be picked. The pick is
 * stored in the drop-down element that showed the popup, passed to the create drop-down whose menu
 * holds it, and can then be applied to a creator tool. Popup sizes and thumbnail pixels are tested
 * on shapes made in memory, without files.
 */
#include "basic-objects/shape/ZANShapeUIDropDown.h"

#include "basic-objects/shape/ZANShapeCreateDropDown.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "file/MJVectorFile.h"
#include "file/MJVectorTemplate.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelPermissionChecks.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/testing/MJUITestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{
using Shape = MJGeometry::MJMultiPolyShape;

// Writes a template of one closed polygon with the file library.
void WritePolygon(const std::string& path, const std::vector<MJPoint>& points)
{
    MJVectorTemplate made;
    for (const MJPoint& point : points)
        made.AddVertex(point, 0, 0);
    MJVectorTemplateHeader header;
    header.SetFlag(1);
    MJVectorFile file{MJString(path.c_str())};
    // Open reports success as exactly 1, so the result is compared with that value and not just
    // tested for non-zero.
    ASSERT_EQ(file.Open(MJVectorFile::kWrite), 1);
    ASSERT_TRUE(file.Write(header, made));
    ASSERT_TRUE(file.Close());
}

const std::vector<MJPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// Three times as wide as kSquare, so a bounding width of 300 instead of 100 tells which file a
// shape came from.
const std::vector<MJPoint> kWide = {{0, 0}, {300, 0}, {300, 100}, {0, 100}};

class ZANShapeUIDropDownTest : public MJUIGuiTest
{
protected:
    std::string Folder(const std::string& name)
    {
        const std::string path = m_folder.Join(name);
        MJOSFile::CreateFolders(path);
        return path;
    }
    // A folder of count readable squares.
    void Fill(const std::string& name, int count)
    {
        const std::string folder = Folder(name);
        // Files are named s0.mjv, s1.mjv and so on. The second one is the wide polygon, so a
        // folder filled with a count of 1 holds just a square.
        for (int i = 0; i < count; ++i)
            WritePolygon(MJOSPath::Join(folder, "s" + std::to_string(i) + ".mjv"),
                         i == 1 ? kWide : kSquare);
    }
    // Reads the menu's entries in display order, so comparing the result checks number, order and
    // wording together.
    static std::vector<std::string> Texts(const MJUIElementMenu& menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < menu.GetTotalItems(); ++i)
            texts.emplace_back(static_cast<const char*>(menu.GetItemSetText(i)));
        return texts;
    }

    OndrelTestFolder m_folder;
};

// One sub-menu per folder that gives a shape, in name order; dotted
// folders, other files, unreadable and damaged files and empty folders give
// nothing.
TEST_F(ZANShapeUIDropDownTest, TheScanListsFoldersThatGiveShapes)
{
    const std::string root = Folder("Shape Presets");
    Fill("Shape Presets/Stars", 2);
    Fill("Shape Presets/Arrows", 1);
    // Holds a readable square, so nothing but the leading dot of the folder name can keep it out
    // of the menu.
    Fill("Shape Presets/.hidden", 1);
    Folder("Shape Presets/Empty");
    const std::string others = Folder("Shape Presets/Others");
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(MJOSPath::Join(others, "notes.txt"), "text"));
    // Has the right extension but just five bytes of content, so it has to fail while loading.
    ASSERT_TRUE(MJOSFile::WriteFileAtomically(MJOSPath::Join(others, "cut.mjv"), "MJVT\1"));
    WritePolygon(MJOSPath::Join(others, "locked.mjv"), kSquare);
    // Mode 0 removes read permission from a template that is otherwise well formed.
    ASSERT_EQ(chmod(MJOSPath::Join(others, "locked.mjv").c_str(), 0), 0);
    // A folder with a template's extension: matching by name alone would take it for a file.
    Folder("Shape Presets/Others/folder.mjv");

    MJUIElementMenu menu;
    {
        // A superuser can read a file in spite of mode 0, so the scan runs inside this guard's
        // scope, which ends with the block.
        OndrelPermissionChecks unprivileged;
        ZANShapeUIDropDown::AddPresetElements(menu, MJString(root.c_str()));
    }
    // Stars was created before Arrows, so this order comes from sorting and not from creation.
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Arrows", "Stars"}));
    ASSERT_EQ(menu.GetItemType(1), MJUIElementMenu::ItemDropDown);
    const auto* stars = dynamic_cast<const ZANShapeUIDropDown*>(menu.GetDropDown(1));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->GetId(), ZANShapeEditController::PresetShapeDropDownId);
    EXPECT_EQ(stars->GetTotalShapes(), 2);
    // Name order: s1 is the wide one.
    EXPECT_DOUBLE_EQ(stars->GetShape(1).GetBoundingRect().Width(), 300.0);

    // Nothing that loads: the one disabled entry.
    for (const std::string& folder : {root + "/Empty", root + "/Others", m_folder.Join("none")})
    {
        // Empty has no sub-folders, the one inside Others is itself empty, and "none" does not
        // exist; all three must end in the same placeholder.
        MJUIElementMenu empty;
        ZANShapeUIDropDown::AddPresetElements(empty, MJString(folder.c_str()));
        EXPECT_EQ(Texts(empty), (std::vector<std::string>{"<No shape preset files found>"}))
            << folder;
        ASSERT_NE(empty.GetCommand(0), nullptr);
        EXPECT_FALSE(empty.GetCommand(0)->GetDefaultEnable());
    }
}

// Three to a row, 5-pixel margins round 40-pixel cells.
TEST_F(ZANShapeUIDropDownTest, PopupsGrowByRows)
{
    // Height is 10 for the two margins plus 40 for each started row: 4 shapes need two rows, 10 +
    // 80 = 90, and 7 need three, 10 + 120 = 130. With no shapes the margins alone remain.
    const struct
    {
        int shapes;
        int height;
    } cases[] = {{0, 10}, {3, 50}, {4, 90}, {6, 90}, {7, 130}};
    for (const auto& row : cases)
    {
        ZANShapeUIDropDown dropDown;
        Shape square;
        ZANShapeCreatorTool::MakeRect(square);
        for (int i = 0; i < row.shapes; ++i)
            dropDown.InsertShape(square, dropDown.GetTotalShapes());
        ZANShapeUIDropDownPopup popup(&dropDown);
        // The width is that of a full row, 10 + 3 * 40 = 130, even when the row is partly filled
        // or there is none.
        EXPECT_EQ(popup.GetPopupSize().cx, 130) << row.shapes;
        EXPECT_EQ(popup.GetPopupSize().cy, row.height) << row.shapes;
        EXPECT_EQ(popup.GetTotalItems(), row.shapes);
    }
}

// The pick is the shape of the copy that showed the popup, and it reaches
// the create drop-down that holds that copy in its menu.
TEST_F(ZANShapeUIDropDownTest, PickingSelectsInTheCopyShown)
{
    Fill("Shape Presets/Stars", 3);
    ZANShapeUIDropDown original;
    // An index of -1 stands for no pick.
    EXPECT_EQ(original.GetSelectedShapeIndex(), -1);
    EXPECT_FALSE(original.HasSelectedShape());
    // An index below or beyond the list gives a shape without contours, so callers need no range
    // check of their own.
    EXPECT_EQ(original.GetShape(-1).GetTotalContours(), 0);
    EXPECT_EQ(original.GetShape(5).GetTotalContours(), 0);

    ZANShapeCreateDropDown create;
    create.SetSourceGUID(ZANShapeFormatEditController::ms_element_source_GUID);
    create.SetId(ZANShapeEditController::CreateDropDown2Id);
    ZANShapeUIDropDown::AddPresetElements(create.GetMenu(),
                                          MJString(m_folder.Join("Shape Presets").c_str()));
    ASSERT_EQ(create.GetMenu().GetTotalItems(), 1);
    auto* shown = dynamic_cast<ZANShapeUIDropDown*>(create.GetMenu().GetDropDown(0));
    ASSERT_NE(shown, nullptr);
    MJAutoPtr2<MJUIElement> other;
    // Copied before the pick, so the copy can show that a later selection is not shared between
    // elements.
    shown->CreateCopy(other);

    ZANShapeUIDropDownPopup popup(shown);
    ASSERT_EQ(popup.GetItemShapeIndex(1), 1);
    // Entry 1 is s1.mjv, the wide polygon; its neighbours s0 and s2 are 100 wide, so the width of
    // 300 checked below identifies it.
    popup.PickShape(1);
    EXPECT_EQ(shown->GetSelectedShapeIndex(), 1);
    EXPECT_EQ(dynamic_cast<ZANShapeUIDropDown*>(other.Get())->GetSelectedShapeIndex(), -1);
    EXPECT_EQ(create.GetKind(), ZANShapeCreateDropDown::KindPreset);
    EXPECT_DOUBLE_EQ(create.GetShape().GetBoundingRect().Width(), 300.0);

    // The stage's and the shape editor's tool take the pick of the element
    // that reported it, and nothing from a drop-down without one.
    ZANShapeCreatorTool creator(static_cast<ZANShapeEditController*>(nullptr));
    // The copy has no pick, so the call reports false and the creator keeps its rectangle type.
    EXPECT_FALSE(ZANShapeEditController::ApplyPresetDropDown(other.Get(), creator));
    EXPECT_EQ(creator.GetShapeToolType(), ZANShapeCreatorTool::ShapeToolRectangle);
    EXPECT_TRUE(ZANShapeEditController::ApplyPresetDropDown(shown, creator));
    EXPECT_EQ(creator.GetShapeToolType(), ZANShapeCreatorTool::ShapeToolPreset);
}

// A square fills blue inside a black edge on the face colour; a shape whose
// points cannot be drawn leaves the face alone and stays selectable.
TEST_F(ZANShapeUIDropDownTest, Thumbnails)
{
    Shape square;
    ZANShapeCreatorTool::MakeRect(square);
    MJBitmap bitmap;
    ASSERT_TRUE(ZANShapeUIDropDown::DrawThumbnail(square, MJDrawSize(34, 34), bitmap));
    // The mask drops the top byte, leaving the three colour channels to compare.
    const MJColour face = MJGetSysColour(MJSysColour::Face3D) & 0xFFFFFF;
    EXPECT_EQ(bitmap.GetPixel(0, 0) & 0xFFFFFF, face);
    // In a 34 by 34 bitmap (17, 17) is the middle, while (1, 17) and (17, 1) lie on the left and
    // top edges, one pixel in from the border.
    EXPECT_EQ(bitmap.GetPixel(17, 17) & 0xFFFFFF, MJRGB(0, 0, 255));
    EXPECT_EQ(bitmap.GetPixel(1, 17) & 0xFFFFFF, MJRGB(0, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(17, 1) & 0xFFFFFF, MJRGB(0, 0, 0));

    Shape odd;
    const int c = odd.AddContour();
    odd.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(0, 0));
    // One point of a kind that drawing does not handle spoils the whole contour, although the
    // other two are plain line points.
    odd.AddPoint(c, static_cast<Shape::PointType>(9), MJGeometry::MJPoint2D(10, 0));
    odd.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(10, 10));
    // The bitmap still holds the blue square, so the call has to repaint it with the face colour;
    // it reports success even though no shape is drawn.
    ASSERT_TRUE(ZANShapeUIDropDown::DrawThumbnail(odd, MJDrawSize(34, 34), bitmap));
    for (int y = 0; y < 34; y += 3)
        for (int x = 0; x < 34; x += 3)
            ASSERT_EQ(bitmap.GetPixel(x, y) & 0xFFFFFF, face) << x << "," << y;

    ZANShapeUIDropDown dropDown;
    dropDown.InsertShape(square, 0);
    dropDown.InsertShape(odd, 1);
    ZANShapeUIDropDownPopup popup(&dropDown);
    // The undrawable shape keeps its place at index 1 and can be picked like any other.
    popup.PickShape(1);
    EXPECT_EQ(dropDown.GetSelectedShapeIndex(), 1);
}

} // namespace
