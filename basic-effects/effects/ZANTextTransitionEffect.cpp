/*
 * Shows or hides text blocks in one of several ways, chosen with the direction from the bits of
 * m_flags. BuildBlocks spreads the depths for Reveal and Scroll and, when publishing, makes one
 * mask per block. For a frame, AnimateBlock turns the block's progress t into a visibility through
 * Visibility and applies it as a clip, movement, scale, rotation or transparency. Reveal and
 * Scroll depend on the set-up done in BuildBlocks, so their depths and masks belong to the type
 * that was current at the build.
 */
#include "basic-effects/effects/ZANTextTransitionEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextTransitionEffectControl.h"
#include "basic-effects/effects/ZANTransitionEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstancePublishInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "flash/MJSWFMorphShape.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJRect2D.h"

#include <cmath>
#include <memory>

namespace
{
using P = ZANTextTransitionEffectProperties;
constexpr double ms_pi = 3.14159265358979323846;
// The Scroll mask's square, mapped onto each block.
constexpr int ms_scroll_mask_side = 1000;

MJGeometry::MJTransformation2D FirstPlacement(const ZANEffectBase& effect)
{
    if (effect.GetTotalPlacements() == 0)
        return MJGeometry::MJTransformation2D();
    return effect.GetPlacement(0)->GetTransformation2D();
}

// For these types Visibility passes t through for ShowHide and HideShow, and AnimateBlock shapes
// the two directions itself.
bool IsSpinType(int type)
{
    return type == P::Spin || type == P::Spin3D || type == P::Roll3D;
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANTextTransitionEffect::ms_type.m_name;
    const P defaults;
    const int direction = p.m_flags & P::DirectionMask;
    // Type and direction share one integer, so a stray bit or an unknown value in either resets
    // both. The angle is checked separately and survives bad flags.
    if ((p.m_flags & ~(P::TypeMask | P::DirectionMask)) != 0 ||
        (p.m_flags & P::TypeMask) > P::Roll3D || direction > P::HideShow)
    {
        ZANStoredSetting::ReportReplaced(file, record, "direction and type");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepAngle(file, record, "angle", p.m_angle, defaults.m_angle);
}
} // namespace

void ZANTextTransitionEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, ZANTextTransitionEffect::ms_type.m_name);
        file->ReadInt(m_flags);
        file->ReadInt(m_angle);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextTransitionEffectProperties();
        // The defaults need no range check, so nothing is reported as replaced after a failed
        // read.
        return;
    }
    KeepInRanges(file, *this);
}

void ZANTextTransitionEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBlockProperties(file);
    file->WriteInt(m_flags);
    file->WriteInt(m_angle);
}

int ZANTextTransitionEffectProperties::GetType() const
{
    const int type = m_flags & TypeMask;
    // Guards flags that did not pass through Read, such as those Visibility is handed: an unknown
    // type acts as Fade, and GetDirection likewise falls back to Show.
    return type > Roll3D ? Fade : type;
}

int ZANTextTransitionEffectProperties::GetDirection() const
{
    const int direction = m_flags & DirectionMask;
    return direction == Hide || direction == ShowHide || direction == HideShow ? direction : Show;
}

ZANTextTransitionEffect::ZANTextTransitionEffect() = default;

ZANTextTransitionEffect::~ZANTextTransitionEffect()
{
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextTransitionEffect::ms_type = {
    {0xC0315E11, 0xF046, 0x4258, {0x9C, 0x8D, 0x39, 0x23, 0x4C, 0xEE, 0x4D, 0x9E}},
    "Text/Transition",
    false,
    ZANBasicEffectsBitmapTextIcons,
    7};

bool ZANTextTransitionEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextTransitionEffectControl::MakeEditControl(this, control);
}

ZANTextBlockEffectProperties& ZANTextTransitionEffect::GetBlockProperties()
{
    return GetPropertiesInPlace();
}

const ZANTextBlockEffectProperties& ZANTextTransitionEffect::GetBlockProperties() const
{
    return GetProperties();
}

bool ZANTextTransitionEffect::UsesMasks(int type)
{
    return type == P::Reveal || type == P::Scroll;
}

void ZANTextTransitionEffect::GetExtraPublishDepthLevels(ZANPublishContext& context, int& below,
                                                         int& above)
{
    ZANTextBlockEffect::GetExtraPublishDepthLevels(context, below, above);
    // A masked block takes two depths, one for its mask and one for itself.
    if (UsesMasks(GetProperties().GetType()))
        above *= 2;
}

void ZANTextTransitionEffect::BuildBlocks(ZANPublishContext* context,
                                          const MJATextFormattedFlow& flow,
                                          MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    ZANTextBlockEffect::BuildBlocks(context, flow, buffer, includeSpaces);
    const P& properties = GetProperties();
    const int type = properties.GetType();
    if (!UsesMasks(type))
        return;

    // The starting depth when there is no instance or no publish information for it.
    int first = 1;
    if (MJAutoInterface2<ZANObjectInstance> instance = GetObjectInstance())
        if (const ZANObjectInstancePublishInfo* info = instance->GetPublishInfo())
            first = info->GetInstanceDepth();
    MJFlash::MJSWFTransformation placement;
    ConvertTransformation(FirstPlacement(*this), placement);

    MJAutoInterface2<MJFlash::MJSWFShape> square;
    if (context != nullptr && type == P::Scroll)
    {
        // One square serves all Scroll masks; they differ only in their transformation.
        square = MJAutoInterface2<MJFlash::MJSWFShape>(new MJFlash::MJSWFShape);
        square->SetSolidFill(0, 255);
        square->Rectangle(MJRect(0, 0, ms_scroll_mask_side, ms_scroll_mask_side));
    }

    const std::vector<ZANTextEffectBlock*> blocks = GetBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        ZANTextEffectBlock& block = *blocks[i];
        // Leaves a free depth under every block for its mask. With first at 1, the blocks get 3,
        // 5, 7 and their masks 2, 4, 6.
        const int depth = first + 2 + 2 * static_cast<int>(i);
        block.m_depth = depth;
        if (depth == 0)
            block.m_show = false;
        const MJDrawRect& rect = block.m_layoutRect;
        if (type == P::Scroll)
        {
            // The clip stays on the block's resting place while AnimateBlock moves the block, so
            // it appears to slide in through a fixed window.
            block.m_drawMode = 1;
            block.m_clipRect = rect;
        }
        if (context == nullptr)
            continue;

        auto mask = std::make_unique<ZANEffectBaseObject>();
        mask->m_show = true;
        mask->m_depth = depth - 1;
        // The clip depth is the block's own depth, so the mask covers this block and leaves the
        // next one alone.
        mask->m_clipDepth = depth;
        if (type == P::Reveal)
        {
            const MJDrawRect twips(rect.left * 20, rect.top * 20, rect.right * 20,
                                   rect.bottom * 20);
            // The mask morphs from the reveal rectangle at 0 to the whole block, so AnimateBlock
            // only has to change its ratio for a frame. The rectangles are in twips, which is why
            // only the placement is left for the transformation.
            const MJDrawRect start =
                ZANTransitionRevealEffect::GetRevealRect(twips, properties.m_angle, 0.0);
            MJAutoInterface2<MJFlash::MJSWFMorphShape> shape(new MJFlash::MJSWFMorphShape);
            shape->SetSolidFill(0xFFFFFF, 0xFFFFFF, 255, 255);
            shape->Rectangle(MJRect(start.left, start.top, start.right, start.bottom),
                             MJRect(twips.left, twips.top, twips.right, twips.bottom));
            mask->m_swfObject = shape;
            mask->m_transformation = placement;
        }
        else
        {
            mask->m_swfObject = square;
            MJGeometry::MJTransformation2D m;
            // The order matters: the square is fitted to the block in layout units, scaled to
            // twips, then placed. For a block from 10 to 60, the square's right side goes from
            // 1000 to 60 and then to 1200 before the placement.
            m.SetRectRectTransformation(
                MJGeometry::MJRect2D(0, 0, ms_scroll_mask_side, ms_scroll_mask_side),
                MJGeometry::MJRect2D(rect.left, rect.top, rect.right, rect.bottom));
            m.AppendScale(20, 20);
            m.AppendTransformation(FirstPlacement(*this));
            ConvertTransformation(m, mask->m_transformation);
        }
        // Ownership of the mask passes on here; AnimateBlock finds it again as m_mask.
        SetBlockMask(block, std::move(mask));
    }
}

ZANTextBlockEffect::BlockMotion ZANTextTransitionEffect::GetBlockMotion() const
{
    const int type = GetProperties().GetType();
    // Fade and Reveal leave the block's transformation at identity; the other types move, scale or
    // turn the block.
    return type == P::Fade || type == P::Reveal ? BlockMotion::Never : BlockMotion::Always;
}

// Maps progress to how much of the block shows, from 0 to 1. Hide runs backwards for every type.
// ShowHide rises and falls, giving 0.5, 1 and 0.5 at t 0.25, 0.5 and 0.75, and HideShow does the
// reverse with 0.5, 0 and 0.5.
double ZANTextTransitionEffect::Visibility(int flags, double t)
{
    P properties;
    properties.m_flags = flags;
    const int direction = properties.GetDirection();
    if (direction == P::Hide)
        return 1 - t;
    if (IsSpinType(properties.GetType()))
        return t;
    switch (direction)
    {
    case P::ShowHide:
        return t < 0.5 ? 2 * t : 2 * (1 - t);
    case P::HideShow:
        return t < 0.5 ? 1 - 2 * t : 2 * (t - 0.5);
    default:
        return t;
    }
}

void ZANTextTransitionEffect::AnimateBlock(ZANTextEffectBlock& block, double t, int)
{
    const P& properties = GetProperties();
    const int type = properties.GetType();
    const int direction = properties.GetDirection();
    const double v = Visibility(properties.m_flags, t);
    const MJDrawRect& rect = block.m_layoutRect;
    // Summed as long long, because two large int coordinates could overflow before the division.
    const int bx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
    const int by = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
    MJGeometry::MJTransformation2D& m = block.m_blockTransformation;
    // The transformation is rebuilt from identity for every frame, so nothing builds up from the
    // frame before.
    m.SetIdentity();
    auto fade = [&](double a)
    {
        block.m_colourTransformation = MJFlash::MJSWFColourTransformation();
        block.m_colourTransformation.SetScale(1, 1, 1, a);
    };

    switch (type)
    {
    case P::Reveal:
        block.m_drawMode = 1;
        block.m_clipRect = ZANTransitionRevealEffect::GetRevealRect(rect, properties.m_angle, v);
        // Masks are made only when publishing; otherwise the clip rectangle alone does the reveal.
        // A visibility of 1 gives 65535, the end shape of the morph.
        if (block.m_mask != nullptr)
            block.m_mask->m_ratio = ZANTransitionTrunc(v * 65535.0);
        break;
    case P::Scroll:
    {
        const MJDrawRect offset = ZANTransitionRevealEffect::GetTransitionOffsetRect(
            rect, ZANTransitionRevealEffect::ReduceAngle(properties.m_angle), v);
        // Only the difference from the resting place is applied, since the block is already laid
        // out at rect.
        m.SetTranslate(static_cast<double>(offset.left) - rect.left,
                       static_cast<double>(offset.top) - rect.top);
        break;
    }
    case P::Zoom:
    {
        block.m_show = v > 0;
        fade(v);
        // The block shrinks to its normal size as it appears: the scale is 11 at v 0, 2 at 0.45
        // and 1 at 1. The added 0.1 keeps the divisor above zero.
        const double s = 1.1 / (v + 0.1);
        m.SetTranslate(-bx, -by);
        m.AppendScale(s, s);
        m.AppendTranslate(bx, by);
        break;
    }
    case P::Spin:
    {
        m.SetTranslate(-bx, -by);
        // One full turn about the block's centre over the whole effect. For ShowHide and HideShow
        // v is plain t here, so the transparency is worked out separately below.
        m.AppendRotate(2 * ms_pi * v);
        m.AppendTranslate(bx, by);
        double a = v;
        if (direction == P::ShowHide)
            a = v < 0.5 ? 2 * v : 2 * (1 - v);
        else if (direction == P::HideShow)
            a = v < 0.5 ? 1 - 2 * v : 2 * (v - 0.5);
        block.m_show = a > 0;
        fade(a);
        break;
    }
    case P::Spin3D:
    case P::Roll3D:
    {
        // Show and Hide use a quarter turn, with the width factor sin(theta) going between 0 and
        // 1. ShowHide makes a full turn: the factor is 1 at v 0.25, 0 at 0.5 and -1, a mirrored
        // block, at 0.75. HideShow starts a quarter turn later, so it begins and ends at full
        // width.
        double q = v;
        bool full = false;
        if (direction == P::ShowHide)
            full = true;
        else if (direction == P::HideShow)
        {
            q = v + 0.25;
            full = true;
        }
        // At q 0 the block would be squeezed to no width, so it is hidden instead and keeps the
        // identity set above.
        if (q == 0)
        {
            block.m_show = false;
            break;
        }
        block.m_show = true;
        const double theta = full ? q * 2 * ms_pi : q * ms_pi / 2;
        const double alpha = properties.m_angle * ms_pi / 180;
        double ox = 0, oy = 0;
        if (type == P::Roll3D)
        {
            // Roll3D also shifts the block by up to half its size, which makes it roll into place.
            // At angle 0 and width 200 the shift is near 100 when theta is small, 50 at 60 degrees
            // and 0 at 90.
            ox = 0.5 * (static_cast<double>(rect.right) - rect.left) * std::cos(alpha) *
                 std::cos(theta);
            oy = 0.5 * (static_cast<double>(rect.bottom) - rect.top) * std::sin(alpha) *
                 std::cos(theta);
        }
        m.SetTranslate(-bx, -by);
        // Turning before the squeeze and back after it makes the block narrow along a line tilted
        // by the angle; scaling alone would only narrow it horizontally.
        m.AppendRotate(alpha);
        m.AppendScale(std::sin(theta), 1);
        m.AppendRotate(-alpha);
        m.AppendTranslate(bx + ox, by + oy);
        break;
    }
    default:
        // Fade never hides a block: at 0 it is there, wholly transparent.
        block.m_show = true;
        fade(v);
        break;
    }
}
