/*
 * Checks the shape editor's user interface elements as a UI manager hands them out: command texts
 * and tiles, the toolbar's order, the pen drop-down and the preset menu. Registering the shape
 * object type gives the manager an element source, which the fixture fetches by GUID and the cases
 * then query by element id. The preset folder is a static setting read when a source is made, so
 * it has to be set before registration and put back afterwards. The last case fills that folder
 * and makes a source of its own to see the presets appear.
 */
#include "basic-objects/shape/ZANShapeUIElementSource.h"

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "file/MJVectorFile.h"
#include "platform/os/MJOSFile.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIDockingToolbar.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"

#include <memory>
#include <string>

namespace
{
using Controller = ZANShapeEditController;

class ZANShapeUIElementSourceTest : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        // An empty preset folder of the test's own.
        ZANShapeUIDropDown::SetPresetFolder(MJString(m_presets.GetPath().c_str()));
        // The manager has to exist before the type is registered, since registration delivers the
        // source to it.
        m_manager = std::make_unique<MJUIManager>();
        // The shape type's registration hands the source over.
        MJRegisteredObjectManager<ZANObject, ZANObjectInfo> types;
        ZANShapeObject::RegisterObjectType(types);
        // A second registration must leave the source still obtainable by its GUID below.
        ZANShapeObject::RegisterObjectType(types);
        m_source =
            m_manager->GetElementSource(ZANShapeFormatEditController::ms_element_source_GUID);
    }
    // Resetting the manager ends the use of m_source, which is borrowed from it. The preset folder
    // is reset too, because the setting outlives this fixture while the temporary folder does not.
    void TearDown() override
    {
        m_manager.reset();
        ZANBasicObjectsTest::TearDown();
        ZANShapeUIDropDown::SetPresetFolder(MJString());
    }
    // Gives "?" for an unknown id, so a missing element shows up as a failed comparison instead of
    // a null access.
    std::string Name(int id)
    {
        MJUIElement* element = m_source->GetElementById(id);
        return element != nullptr ? static_cast<const char*>(element->GetElementName()) : "?";
    }
    std::string Description(int id)
    {
        MJUIElement* element = m_source->GetElementById(id);
        return element != nullptr ? static_cast<const char*>(element->GetElementDescriptionText())
                                  : "?";
    }
    int Tile(int id)
    {
        auto* command = dynamic_cast<MJUIElementCommand*>(m_source->GetElementById(id));
        // -99 marks an id that is missing or is not a command; -1 cannot serve, as it is a tile
        // value expected for several commands.
        return command != nullptr ? command->GetBitmapIndex() : -99;
    }

    OndrelTestFolder m_presets;
    std::unique_ptr<MJUIManager> m_manager;
    MJUIElementSource* m_source = nullptr;
};

TEST_F(ZANShapeUIElementSourceTest, CommandsCarryTheirTextsAndTiles)
{
    ASSERT_NE(m_source, nullptr);
    struct Case
    {
        int id;
        const char* name;
        const char* description;
        int tile;
    };
    // Some ids share a name, such as 102, 104 and 106, so failure messages carry the id. Of those
    // three, 102 alone has a tile of its own.
    const Case cases[] = {
        {1, "Show Tree View", "", 2},
        {20, "Tool Selection", "", 0},
        {21, "Polyline Tool", "", 1},
        {22, "Free Hand Tool", "Draw a free hand shape", 11},
        {31, "Morph Tool", "Edit the shape with morphing operations", 14},
        {102, "Make Point Symmetric Curve", "", 7},
        {104, "Make Point Symmetric Curve", "", -1},
        {105, "Make Point Asymmetric Curve", "", -1},
        {106, "Make Point Symmetric Curve", "", -1},
        {107, "Make Point Asymmetric Curve", "", -1},
        {108, "Close Contour",
         "Close any open contours in the selected shapes with a straight line", 9},
        {112, "Splice Contours",
         "Join two single contour shapes together into one contour at the selected points", -1},
        {201, "Circle Tool", "Draw a circle, or ellispse", 12},
        {202, "Preset Tool", "Draw a preset shape", 13},
        {301, "Export Shape", "", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Name(c.id), c.name) << c.id;
        // Without a tip of its own the description is the name.
        EXPECT_EQ(Description(c.id), *c.description ? c.description : c.name) << c.id;
        EXPECT_EQ(Tile(c.id), c.tile) << c.id;
        EXPECT_EQ(std::string(static_cast<const char*>(
                      m_source->GetElementById(c.id)->GetElementCategory())),
                  "Shape");
    }
    EXPECT_EQ(m_source->GetTotalBitmapSizes(0), 1);
    // One size is offered, 16 by 15 pixels, and the tile numbers above refer to images of that
    // size.
    EXPECT_EQ(m_source->GetBitmapSize(0, 0), MJDrawSize(16, 15));
}

TEST_F(ZANShapeUIElementSourceTest, TheShapeToolbarAndTheDropDowns)
{
    auto* toolbar =
        dynamic_cast<MJUIDockingToolbar*>(m_source->GetElementById(Controller::ShapeToolbarId));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(toolbar->GetElementName())), "Shape");
    const MJUIToolBar& bar = toolbar->GetToolBar();
    // Element ids in toolbar order; -1 stands for the positions where the toolbar returns no
    // element.
    const int expected[] = {1, -1, 20, 21, -1, 60, 61, 63};
    ASSERT_EQ(bar.GetTotalUIElements(), 8);
    for (int i = 0; i < 8; ++i)
    {
        const MJUIElement* element = bar.GetUIElement(i);
        EXPECT_EQ(element != nullptr ? element->GetId() : -1, expected[i]) << i;
    }

    auto* pen = dynamic_cast<MJUIElementDropDownCommandMenu*>(
        m_source->GetElementById(Controller::PenDropDownId));
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(pen->GetSelectedCommand(), nullptr);
    // Free hand is the preselected one of the pen menu's two commands, before the user has chosen
    // anything.
    EXPECT_EQ(pen->GetSelectedCommand()->GetId(), Controller::FreeHandToolId);
    EXPECT_EQ(pen->GetMenu().GetTotalItems(), 2);

    auto* presets =
        dynamic_cast<MJUIElementMenu*>(m_source->GetElementById(Controller::PresetShapeMenuId));
    ASSERT_NE(presets, nullptr);
    // SetUp pointed the source at an empty folder, so the placeholder is the sole entry.
    ASSERT_EQ(presets->GetTotalItems(), 1);
    EXPECT_STREQ(static_cast<const char*>(presets->GetItemSetText(0)),
                 "<No shape preset files found>");
}

// The preset menu is read when the source is made: one sub-menu per folder.
TEST_F(ZANShapeUIElementSourceTest, ThePresetMenuListsThePresetFolders)
{
    const std::string folder = m_presets.Join("Stars");
    ASSERT_TRUE(MJOSFile::CreateFolders(folder));
    MJVectorTemplate made;
    // A triangle. Only the first entry spells out std::pair; the list's type is deduced from it
    // and the others convert.
    for (const auto& [x, y] : {std::pair{0, 0}, {10, 0}, {5, 9}})
        made.AddVertex(MJPoint(x, y), 0, 0);
    MJVectorTemplateHeader header;
    header.SetFlag(1);
    MJVectorFile file{MJString((folder + "/star.mjv").c_str())};
    ASSERT_EQ(file.Open(MJVectorFile::kWrite), 1);
    ASSERT_TRUE(file.Write(header, made));
    // The file is closed before the source is made, so the scan finds it complete.
    ASSERT_TRUE(file.Close());

    // A new source is needed: m_source was made in SetUp, when the folder was still empty, and its
    // menu was read then.
    ZANShapeUIElementSource source;
    auto* presets =
        dynamic_cast<MJUIElementMenu*>(source.GetElementById(Controller::PresetShapeMenuId));
    ASSERT_NE(presets, nullptr);
    ASSERT_EQ(presets->GetTotalItems(), 1);
    EXPECT_STREQ(static_cast<const char*>(presets->GetItemSetText(0)), "Stars");
    const auto* stars = dynamic_cast<const ZANShapeUIDropDown*>(presets->GetDropDown(0));
    ASSERT_NE(stars, nullptr);
    // The folder's single template became one shape, so the file was loaded and not merely listed.
    EXPECT_EQ(stars->GetTotalShapes(), 1);
    EXPECT_EQ(stars->GetSourceGUID(), ZANShapeFormatEditController::ms_element_source_GUID);
}

} // namespace
