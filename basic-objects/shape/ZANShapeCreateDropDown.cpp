/*
 * Keeps a current shape choice for a drop-down button and draws the picture of it. Setup fills the
 * menu according to the element's id and picks the initial shape. Menu events then pass through
 * the event map to OnChoice, which replaces the kind and outline, refreshes the button and sends
 * the drop-down's own command. DrawShapePicture needs no drop-down: it renders an outline into an
 * off-screen image and copies the pixels to a bitmap.
 */
#include "basic-objects/shape/ZANShapeCreateDropDown.h"

#include <cstdint>

#include "basic-objects/objects/MJDTypeShapeDrawBuffer.h"
#include "basic-objects/shape/ZANShapeCreatorTool.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeFillDraw.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeUIDropDown.h"
#include "basic/MJImage2.h"
#include "controls/MJColourGradient.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/MJReferenceImage.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIElementSource.h"

namespace
{
using Controller = ZANShapeEditController;
constexpr auto kCommand = MJUIEventNotification::EventCommand;
constexpr auto kSelect = MJUIEventNotification::EventSelect;
const MJOSGUID& Shape = ZANShapeFormatEditController::ms_element_source_GUID;

// The gradient of the picture's fill: light at the top left, deep blue, then
// olive, at 45 degrees.
MJAutoInterface2<MJReferenceImage> FillGradient()
{
    // When the image cannot be created the empty result makes DrawShapePicture leave out the fill
    // and still draw the outline.
    MJAutoInterface2<MJReferenceImage> image(new MJReferenceImage);
    if (!image->Create(32, 32, 32, nullptr))
        return {};
    const std::uint32_t colours[] = {0xFFD8D2BCu, 0xFFC47914u, 0xFF8A7F40u};
    const std::uint8_t ratios[] = {50, 128, 255};
    MJColourGradient gradient;
    gradient.Set(3, colours, ratios);
    ZANTransformation identity;
    identity.SetIdentity();
    const int parameter = 45;
    ZANShapeFillStyle fill;
    fill.Set(ZANShapeFillStyle::KindGradient, nullptr, &gradient, nullptr, &identity, &parameter);
    DrawFillStyle(*image, MJDrawRect(0, 0, 32, 32), fill);
    return image;
}
} // namespace

// The two tools report a command while the preset drop-downs report a selection, hence the
// different event codes. One handler serves the three entries and tells them apart by element id.
const ZANShapeCreateDropDown::MapEntry ZANShapeCreateDropDown::ms_event_map[] = {
    {Shape, Controller::RectangleToolId, kCommand, &ZANShapeCreateDropDown::OnChoice},
    {Shape, Controller::CircleToolId, kCommand, &ZANShapeCreateDropDown::OnChoice},
    {Shape, Controller::PresetShapeDropDownId, kSelect, &ZANShapeCreateDropDown::OnChoice},
};
const int ZANShapeCreateDropDown::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

// Starts with a valid rectangle, so the button has something to draw even before Setup runs or
// when Setup finds no preset.
ZANShapeCreateDropDown::ZANShapeCreateDropDown()
{
    ZANShapeCreatorTool::MakeRect(m_shape);
    GetMenu().SetOwnerNotificationTarget(this);
}

// Carries over the current choice, but the notification target has to be set anew: the copy's menu
// must report to the copy and not to the object it was made from.
ZANShapeCreateDropDown::ZANShapeCreateDropDown(const ZANShapeCreateDropDown& other)
    : MJUIElementDropDownMenu(other), m_kind(other.m_kind), m_shape(other.m_shape)
{
    GetMenu().SetOwnerNotificationTarget(this);
}

ZANShapeCreateDropDown::~ZANShapeCreateDropDown() = default;

void ZANShapeCreateDropDown::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy = MJAutoPtr2<MJUIElement>(new ZANShapeCreateDropDown(*this));
}

// The id decides the contents: CreateDropDownId gets the two tools followed by the presets,
// CreateDropDown2Id the presets alone, and other ids nothing. Without a source the tools are left
// out but the presets are still added.
void ZANShapeCreateDropDown::Setup(MJUIElementSource* source)
{
    if (GetId() == Controller::CreateDropDownId && source != nullptr)
    {
        GetMenu().InsertUIElement(source, Controller::RectangleToolId, 0);
        GetMenu().InsertUIElement(source, Controller::CircleToolId, 1);
    }
    if (GetId() == Controller::CreateDropDownId || GetId() == Controller::CreateDropDown2Id)
        ZANShapeUIDropDown::AddPresetElements(GetMenu());
    // Drop-downs other than the presets-only one begin with the rectangle.
    if (GetId() != Controller::CreateDropDown2Id)
    {
        m_kind = KindRectangle;
        ZANShapeCreatorTool::MakeRect(m_shape);
        return;
    }
    // Presets only: the first shape of the first folder, when there is one.
    const auto* first = GetMenu().GetTotalItems() > 0
                            ? dynamic_cast<const ZANShapeUIDropDown*>(GetMenu().GetElement(0))
                            : nullptr;
    // Depends on the presets having been inserted above. If there are none, or the first folder is
    // empty, the kind and shape stay as they were.
    if (first != nullptr && first->GetTotalShapes() > 0)
    {
        m_kind = KindPreset;
        m_shape = first->GetShape(0);
    }
}

// Reports the notification as handled whether or not an entry of the map matched.
bool ZANShapeCreateDropDown::ProcessUINotification(MJUIEventNotification* notification)
{
    MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
    return true;
}

// Kind and outline are updated together, so GetKind and GetShape agree by the time the command
// goes out. An unknown id, or a preset drop-down with no selection, returns early and changes and
// announces nothing.
void ZANShapeCreateDropDown::OnChoice(MJUIElement* element)
{
    if (element == nullptr)
        return;
    switch (element->GetId())
    {
    case Controller::RectangleToolId:
        m_kind = KindRectangle;
        ZANShapeCreatorTool::MakeRect(m_shape);
        break;
    case Controller::CircleToolId:
        m_kind = KindCircle;
        ZANShapeCreatorTool::MakeCircle(m_shape);
        break;
    case Controller::PresetShapeDropDownId:
    {
        // The pick of the very drop-down that was shown.
        const auto* presets = dynamic_cast<const ZANShapeUIDropDown*>(element);
        if (presets == nullptr || !presets->HasSelectedShape())
            return;
        m_kind = KindPreset;
        m_shape = presets->GetShape(presets->GetSelectedShapeIndex());
        break;
    }
    default:
        return;
    }
    // The choice is already stored here, so the refreshed button and whoever receives the command
    // both see the new shape. Without a container there is no button to refresh, but the command
    // is still sent.
    if (MJUIElementContainer* container = GetContainer())
        container->UpdateAppearance(this);
    Notify(MJUIEventNotification::EventCommand);
}

bool ZANShapeCreateDropDown::GetCommandBitmap(const MJDrawSize& size,
                                              MJAutoPtr2<MJBitmap>& bitmap) const
{
    return DrawShapePicture(m_shape, size, bitmap);
}

// The caller's bitmap is assigned at the very end, so a false result leaves it as it was.
// Rendering goes to a separate 32-bit image, whose finished pixels are then copied across.
bool ZANShapeCreateDropDown::DrawShapePicture(const MJGeometry::MJMultiPolyShape& shape,
                                              const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    MJAutoPtr2<MJBitmap> made(new MJBitmap(MJDC::CreateCompatibleBitmap(size.cx, size.cy)));
    if (made->IsEmpty())
        return false;

    // The outline inset by a pixel, in the shape's proportions, centred.
    const MJGeometry::MJRect2D box = shape.GetBoundingRect();
    // One pixel is kept free on each side: a 24 by 16 picture gives a target from (1, 1) to (23,
    // 15), 22 by 14 before the proportions are applied.
    MJRect target(1, 1, size.cx - 1, size.cy - 1);
    target.AspectTo(static_cast<int>(box.Width()), static_cast<int>(box.Height()), 1);
    // Transforms a copy, since the shape passed in may be the drop-down's stored choice.
    MJGeometry::MJMultiPolyShape outline(shape);
    outline.Transform(ZANShapeCreatorTool::MapBoxOnto(
        box, MJGeometry::MJRect2D(target.left, target.top, target.right, target.bottom)));

    MJImage2 image;
    if (!image.Create(size.cx, size.cy, 32, nullptr))
        return false;
    const std::uint32_t face =
        MJRatioGraduatedFill::ColourToPixel(MJGetSysColour(MJSysColour::BtnFace) | 0xFF000000u);
    // The background has to be painted before the shape, which covers just part of the picture.
    for (int y = 0; y < size.cy; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(image.GetPtrToPoint(0, y));
        for (int x = 0; x < size.cx; ++x)
            row[x] = face;
    }

    MJAutoInterface2<MJReferenceImage> gradient = FillGradient();
    MJDTypeShapeDrawBuffer buffer;
    buffer.SetTarget(&image);
    buffer.SetLineStyle(0xFF000000u, 1.0);
    // Stretches the 32 by 32 gradient over the whole picture and not over the outline's box. At 16
    // by 16 it is scaled by one half in both directions.
    MJGeometry::MJTransformation2D spread;
    spread.SetRectRectTransformation(MJGeometry::MJRect2D(0, 0, 32, 32),
                                     MJGeometry::MJRect2D(0, 0, size.cx, size.cy));
    // The buffer gets a bare pointer, and the local reference keeps the image alive until
    // rendering is over.
    if (gradient)
        buffer.SetImageFill(gradient.Get(), spread, nullptr);
    buffer.AddMultiPolyShape(outline);
    buffer.ClosePath();
    buffer.Render();

    // Rows are copied one at a time because the bitmap has its own stride, which need not equal
    // the image's. The alpha byte is set to full in every pixel copied, so whatever rendering left
    // there does not reach the button.
    for (int y = 0; y < size.cy; ++y)
    {
        const auto* from = reinterpret_cast<const std::uint32_t*>(image.GetPtrToPoint(0, y));
        auto* to = reinterpret_cast<std::uint32_t*>(
            made->GetBits() + static_cast<std::ptrdiff_t>(y) * made->GetStride());
        for (int x = 0; from != nullptr && x < size.cx; ++x)
            to[x] = from[x] | 0xFF000000u;
    }
    bitmap = made;
    return true;
}
