// The create drop-downs 203 and 205, the pen drop-down 204, and the shape
// editor's tool commands that they and the rectangle, circle and polyline
// buttons drive: the choice, the command it sends, the tool it makes
// current, and the button's picture.

#include "basic-objects/shape/ZANShapeCreateDropDown.h"

#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeToolPen.h"
#include "basic-objects/shape/ZANShapeToolPolyLine.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "basic-objects/shape/tests/ZANShapeToolTestSupport.h"
#include "file/MJVectorFile.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJSystemTables.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"

namespace
{
using namespace ZANShapeToolTest;
using Controller = ZANShapeEditController;
const MJOSGUID& ShapeSource = ZANShapeFormatEditController::ms_element_source_GUID;

// A toolbar stand-in: its owner target is the shape editor, and it
// remembers what its elements told it.
class Container : public MJUIElementContainer
{
public:
    void UpdateAppearance(MJUIElement*) override { ++m_redraws; }
    void EnableElement(MJUIElement*, bool enable) override { m_enabled = enable ? 1 : 0; }
    void CheckElement(MJUIElement*, int check) override { m_checked = check; }
    void SetElementText(MJUIElement*, MJString) override {}
    void SetElementBold(MJUIElement*, bool) override {}
    MJDrawRect GetElementRect(MJUIElement*) override { return MJDrawRect(); }
    MJUINotificationTarget* GetOwnerNotificationTarget() const override { return m_owner; }
    void SetOwnerNotificationTarget(MJUINotificationTarget* owner) override { m_owner = owner; }

    MJUINotificationTarget* m_owner = nullptr;
    int m_redraws = 0;
    int m_enabled = -1;
    int m_checked = -1;
};

// Channel sums of a 0x00BBGGRR colour: darker pictures sum lower.
int Brightness(MJColour c)
{
    return static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
}

class ZANShapeCreateDropDownTest : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The presets of a folder of the test's own: none unless it writes
        // some before it makes an element.
        ZANShapeUIDropDown::SetPresetFolder(MJString(m_presets.GetPath().c_str()));
        ZANShapeUIElementSource::Register();
        m_face = MJGetSysColour(MJSysColour::BtnFace) & 0xFFFFFF;
    }
    void TearDown() override
    {
        m_element = MJAutoPtr2<MJUIElement>();
        Fixture::TearDown();
        ZANShapeUIDropDown::SetPresetFolder(MJString());
    }
    // A preset folder with a 400 x 100 rectangle and then a square.
    void WritePresets()
    {
        const std::string folder = m_presets.Join("Basic");
        MJOSFile::CreateFolders(folder);
        const int sizes[][2] = {{400, 100}, {100, 100}};
        for (int i = 0; i < 2; ++i)
        {
            MJVectorTemplate made;
            for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                made.AddVertex(MJPoint(x * sizes[i][0], y * sizes[i][1]), 0, 0);
            MJVectorTemplateHeader header;
            header.SetFlag(1);
            MJVectorFile file{MJString(MJOSPath::Join(folder, std::to_string(i) + ".mjv").c_str())};
            ASSERT_EQ(file.Open(MJVectorFile::kWrite), 1);
            ASSERT_TRUE(file.Write(header, made));
            ASSERT_TRUE(file.Close());
        }
    }

    ZANShapeCreateDropDown& Make(int id)
    {
        MJUIElementSource* source = MJUIManager::GetManager()->GetElementSource(ShapeSource);
        source->CreateElement(id, m_element);
        auto* dropDown = dynamic_cast<ZANShapeCreateDropDown*>(m_element.Get());
        EXPECT_NE(dropDown, nullptr);
        dropDown->SetContainer(&m_container);
        m_container.m_owner = &m_editor;
        return *dropDown;
    }
    const MJBitmap& Picture(const ZANShapeCreateDropDown& dropDown, int cx, int cy)
    {
        m_picture = MJAutoPtr2<MJBitmap>();
        EXPECT_TRUE(dropDown.GetCommandBitmap(MJDrawSize(cx, cy), m_picture));
        if (!m_picture)
            m_picture = MJAutoPtr2<MJBitmap>(new MJBitmap(cx, cy));
        return *m_picture;
    }
    // Sends the notification of a fresh element of the shape source.
    Container Send(int id, MJUIEventNotification::EventType type)
    {
        MJUIElementCommand element;
        element.SetSourceGUID(ShapeSource);
        element.SetId(id);
        Container state;
        element.SetContainer(&state);
        MJUIEventNotification notification(&element, type);
        m_editor.ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return state;
    }

    OndrelTestFolder m_presets;
    MJAutoPtr2<MJUIElement> m_element;
    MJAutoPtr2<MJBitmap> m_picture;
    Container m_container;
    MJColour m_face = 0;
};
} // namespace

TEST_F(ZANShapeCreateDropDownTest, AFreshElement203OffersRectangleAndCircleAndShowsAFilledSquare)
{
    ZANShapeCreateDropDown& dropDown = Make(Controller::CreateDropDownId);
    EXPECT_EQ(dropDown.GetKind(), ZANShapeCreateDropDown::KindRectangle);
    const MJUIElementMenu& menu = dropDown.GetMenu();
    ASSERT_EQ(menu.GetTotalItems(), 2);
    EXPECT_EQ(menu.GetElement(0)->GetId(), Controller::RectangleToolId);
    EXPECT_EQ(menu.GetElement(1)->GetId(), Controller::CircleToolId);

    const MJBitmap& picture = Picture(dropDown, 24, 24);
    ASSERT_EQ(picture.GetWidth(), 24);
    // The outline runs one pixel in from the edge: the corner pixel is
    // mostly face, the outline pixels dark, the inside the gradient.
    EXPECT_LT(Brightness(picture.GetPixel(1, 12)), Brightness(m_face) / 2);
    EXPECT_LT(Brightness(picture.GetPixel(12, 1)), Brightness(m_face) / 2);
    EXPECT_LT(Brightness(picture.GetPixel(22, 12)), Brightness(m_face) / 2);
    EXPECT_GT(Brightness(picture.GetPixel(0, 0)), Brightness(picture.GetPixel(1, 12)));
    for (const auto& [x, y] : {std::pair{4, 4}, {12, 12}, {19, 19}})
    {
        const MJColour inside = picture.GetPixel(x, y);
        EXPECT_NE(inside, m_face) << x << "," << y;
        EXPECT_GT(Brightness(inside), 100) << x << "," << y;
    }
    // The gradient darkens towards the bottom right.
    EXPECT_GT(Brightness(picture.GetPixel(4, 4)), Brightness(picture.GetPixel(19, 19)));
}

TEST_F(ZANShapeCreateDropDownTest, ChoosingTheCircleRedrawsTheButtonAndMakesTheCircleToolCurrent)
{
    ZANShapeCreateDropDown& dropDown = Make(Controller::CreateDropDownId);
    MJUIEventNotification chosen(dropDown.GetMenu().GetElement(1),
                                 MJUIEventNotification::EventCommand);
    EXPECT_TRUE(dropDown.ProcessUINotification(&chosen));

    EXPECT_EQ(dropDown.GetKind(), ZANShapeCreateDropDown::KindCircle);
    EXPECT_EQ(dropDown.GetShape().GetTotalContours(), 1);
    EXPECT_EQ(m_container.m_redraws, 1);
    auto* creator = dynamic_cast<ZANShapeCreatorTool*>(m_editor.GetShapeTool());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolCircle);
    // A circle leaves the corners of the picture's box to the face.
    const MJBitmap& picture = Picture(dropDown, 24, 24);
    EXPECT_EQ(picture.GetPixel(2, 2), m_face);
    EXPECT_NE(picture.GetPixel(12, 12), m_face);

    // The drop-down's update checks it for the creator's own kind only.
    MJUIEventNotification update(&dropDown, MJUIEventNotification::EventUpdate);
    m_editor.ProcessUINotification(&update);
    EXPECT_EQ(m_container.m_enabled, 1);
    EXPECT_EQ(m_container.m_checked, 1);
    creator->SetShapeRect();
    m_editor.ProcessUINotification(&update);
    EXPECT_EQ(m_container.m_checked, 0);
    // Its command gives the tool the drop-down's kind again.
    MJUIEventNotification command(&dropDown, MJUIEventNotification::EventCommand);
    m_editor.ProcessUINotification(&command);
    EXPECT_EQ(m_editor.GetShapeTool(), creator);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolCircle);
}

TEST_F(ZANShapeCreateDropDownTest, Element205WithoutPresetsStaysARectangleChoice)
{
    ZANShapeCreateDropDown& dropDown = Make(Controller::CreateDropDown2Id);
    ASSERT_EQ(dropDown.GetMenu().GetTotalItems(), 1);
    EXPECT_EQ(dropDown.GetMenu().GetDropDown(0), nullptr);
    EXPECT_EQ(dropDown.GetKind(), ZANShapeCreateDropDown::KindRectangle);
    const MJGeometry::MJRect2D box = dropDown.GetShape().GetBoundingRect();
    EXPECT_EQ(box.Width(), 1.0);
    EXPECT_EQ(box.Height(), 1.0);
    MJAutoPtr2<MJUIElement> copy;
    dropDown.CreateCopy(copy);
    auto* copied = dynamic_cast<ZANShapeCreateDropDown*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetKind(), ZANShapeCreateDropDown::KindRectangle);
}

// With preset folders both drop-downs list them after their own choices,
// and 205 starts with the first folder's first shape; a pick in a sub-menu
// makes that preset the choice and sends the drop-down's command.
TEST_F(ZANShapeCreateDropDownTest, PresetSubMenusFollowTheToolsAnd205StartsWithTheFirst)
{
    // The menus are read when the source is made.
    WritePresets();
    ZANShapeUIElementSource source;
    source.CreateElement(Controller::CreateDropDownId, m_element);
    auto* made = dynamic_cast<ZANShapeCreateDropDown*>(m_element.Get());
    ASSERT_NE(made, nullptr);
    ZANShapeCreateDropDown& first = *made;
    first.SetContainer(&m_container);
    m_container.m_owner = &m_editor;
    ASSERT_EQ(first.GetMenu().GetTotalItems(), 3);
    EXPECT_STREQ(static_cast<const char*>(first.GetMenu().GetItemSetText(2)), "Basic");
    auto* presets = dynamic_cast<ZANShapeUIDropDown*>(first.GetMenu().GetDropDown(2));
    ASSERT_NE(presets, nullptr);
    presets->SetSelectedShapeIndex(1);
    presets->Notify(MJUIEventNotification::EventSelect);
    EXPECT_EQ(first.GetKind(), ZANShapeCreateDropDown::KindPreset);
    EXPECT_EQ(first.GetShape().GetBoundingRect().Width(), 100.0);
    auto* creator = dynamic_cast<ZANShapeCreatorTool*>(m_editor.GetShapeTool());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolPreset);

    MJAutoPtr2<MJUIElement> second;
    source.CreateElement(Controller::CreateDropDown2Id, second);
    auto* presetsOnly = dynamic_cast<ZANShapeCreateDropDown*>(second.Get());
    ASSERT_NE(presetsOnly, nullptr);
    ASSERT_EQ(presetsOnly->GetMenu().GetTotalItems(), 1);
    EXPECT_EQ(presetsOnly->GetKind(), ZANShapeCreateDropDown::KindPreset);
    EXPECT_EQ(presetsOnly->GetShape().GetBoundingRect().Width(), 400.0);
}

TEST_F(ZANShapeCreateDropDownTest, AWidePresetIsDrawnFullWidthAndCentredUpAndDown)
{
    MJGeometry::MJMultiPolyShape wide;
    const int c = wide.AddContour();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {400.0, 0.0}, {400.0, 100.0}, {0.0, 100.0}})
        wide.AddPoint(c, MJGeometry::MJMultiPolyShape::PointLine, MJGeometry::MJPoint2D(x, y));
    MJAutoPtr2<MJBitmap> bitmap;
    ASSERT_TRUE(ZANShapeCreateDropDown::DrawShapePicture(wide, MJDrawSize(24, 24), bitmap));
    const MJBitmap& picture = *bitmap;
    // 22 pixels wide and 5 high, from (1, 9) to (23, 14): the face above
    // and below, the outline along the box and the fill inside.
    for (int y : {0, 3, 7, 16, 20, 23})
        EXPECT_EQ(picture.GetPixel(12, y), m_face) << y;
    EXPECT_LT(Brightness(picture.GetPixel(12, 9)), Brightness(m_face) / 2);
    EXPECT_LT(Brightness(picture.GetPixel(12, 13)) + Brightness(picture.GetPixel(12, 14)),
              Brightness(m_face) * 3 / 2);
    EXPECT_NE(picture.GetPixel(12, 11), m_face);
    EXPECT_LT(Brightness(picture.GetPixel(1, 11)), Brightness(m_face) / 2);
    EXPECT_LT(Brightness(picture.GetPixel(22, 11)), Brightness(m_face) / 2);
}

TEST_F(ZANShapeCreateDropDownTest, ToolButtonsKeepTheirToolAndCheckWhatIsCurrent)
{
    EXPECT_EQ(Send(Controller::RectangleToolId, MJUIEventNotification::EventUpdate).m_checked, 0);
    Send(Controller::RectangleToolId, MJUIEventNotification::EventCommand);
    auto* creator = dynamic_cast<ZANShapeCreatorTool*>(m_editor.GetShapeTool());
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolRectangle);
    Container state = Send(Controller::RectangleToolId, MJUIEventNotification::EventUpdate);
    EXPECT_EQ(state.m_enabled, 1);
    EXPECT_EQ(state.m_checked, 1);

    // The circle re-uses the creator tool.
    Send(Controller::CircleToolId, MJUIEventNotification::EventCommand);
    EXPECT_EQ(m_editor.GetShapeTool(), creator);
    EXPECT_EQ(creator->GetShapeToolType(), ZANShapeCreatorTool::ShapeToolCircle);
    EXPECT_EQ(Send(Controller::RectangleToolId, MJUIEventNotification::EventUpdate).m_checked, 0);
    EXPECT_EQ(Send(Controller::CircleToolId, MJUIEventNotification::EventUpdate).m_checked, 1);

    EXPECT_EQ(Send(Controller::PolylineToolId, MJUIEventNotification::EventUpdate).m_checked, 0);
    Send(Controller::PolylineToolId, MJUIEventNotification::EventCommand);
    MJVETool* polyline = m_editor.GetShapeTool();
    ASSERT_NE(dynamic_cast<ZANShapeToolPolyLine*>(polyline), nullptr);
    Send(Controller::PolylineToolId, MJUIEventNotification::EventCommand);
    EXPECT_EQ(m_editor.GetShapeTool(), polyline);
    state = Send(Controller::PolylineToolId, MJUIEventNotification::EventUpdate);
    EXPECT_EQ(state.m_enabled, 1);
    EXPECT_EQ(state.m_checked, 1);
    EXPECT_EQ(Send(Controller::CircleToolId, MJUIEventNotification::EventUpdate).m_checked, 0);
}

TEST_F(ZANShapeCreateDropDownTest, ThePenDropDownMakesItsChosenToolCurrentAndShowsTheCurrentOne)
{
    MJUIElementSource* source = MJUIManager::GetManager()->GetElementSource(ShapeSource);
    source->CreateElement(Controller::PenDropDownId, m_element);
    auto* pen = dynamic_cast<MJUIElementDropDownCommandMenu*>(m_element.Get());
    ASSERT_NE(pen, nullptr);
    pen->SetContainer(&m_container);
    m_container.m_owner = &m_editor;
    auto notify = [&](MJUIEventNotification::EventType type)
    {
        MJUIEventNotification notification(pen, type);
        m_editor.ProcessUINotification(&notification);
    };

    // Neither tool current: enabled, unchecked, the shown command kept.
    notify(MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_enabled, 1);
    EXPECT_EQ(m_container.m_checked, 0);
    ASSERT_NE(pen->GetSelectedCommand(), nullptr);
    EXPECT_EQ(pen->GetSelectedCommand()->GetId(), Controller::FreeHandToolId);

    // The free-hand command chosen: a pen tool, kept when chosen again.
    notify(MJUIEventNotification::EventCommand);
    MJVETool* tool = m_editor.GetShapeTool();
    ASSERT_NE(dynamic_cast<ZANShapeToolPen*>(tool), nullptr);
    notify(MJUIEventNotification::EventCommand);
    EXPECT_EQ(m_editor.GetShapeTool(), tool);
    notify(MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_checked, 1);

    // The polyline command chosen: a polyline tool.
    ASSERT_TRUE(pen->SetSelectedCommand(ShapeSource, Controller::PolylineToolId));
    notify(MJUIEventNotification::EventCommand);
    ASSERT_NE(dynamic_cast<ZANShapeToolPolyLine*>(m_editor.GetShapeTool()), nullptr);

    // A pen made current elsewhere: the drop-down shows the free-hand command.
    Send(Controller::FreeHandToolId, MJUIEventNotification::EventCommand);
    ASSERT_NE(dynamic_cast<ZANShapeToolPen*>(m_editor.GetShapeTool()), nullptr);
    notify(MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_checked, 1);
    EXPECT_EQ(pen->GetSelectedCommand()->GetId(), Controller::FreeHandToolId);

    // Another tool: unchecked, the free-hand command still shown.
    Send(Controller::RectangleToolId, MJUIEventNotification::EventCommand);
    notify(MJUIEventNotification::EventUpdate);
    EXPECT_EQ(m_container.m_checked, 0);
    EXPECT_EQ(pen->GetSelectedCommand()->GetId(), Controller::FreeHandToolId);
    pen->SetContainer(nullptr);
}
