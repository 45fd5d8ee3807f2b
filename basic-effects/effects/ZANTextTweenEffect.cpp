/*
 * Moves the blocks of a text along the tween between the effect's key placements. For each block,
 * AnimateBlock passes its progress to GetProgressTransformation, which finds the keys around that
 * moment and blends them into one matrix. The block then takes either the whole matrix or just the
 * shift of its own centre. The properties are stored as the common block part, the block flag and
 * the tween settings, in that order.
 */
#include "basic-effects/effects/ZANTextTweenEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextTweenEffectControl.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "geometry/MJSimpleTransformation.h"
#include "geometry/MJTransformation2D.h"

// A failure halfway would leave some fields read and others not, so the handler resets them all
// and skips the range check.
void ZANTextTweenEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadBlockProperties(file, ZANTextTweenEffect::ms_type.m_name);
        file->ReadInt(m_transformBlocks);
        m_settings.Read(file, ZANTextTweenEffect::ms_type.m_name);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextTweenEffectProperties();
        return;
    }
    // A check box: on or off.
    ZANStoredSetting::KeepInRange(file, ZANTextTweenEffect::ms_type.m_name, "transform blocks",
                                  m_transformBlocks, 0, 1,
                                  ZANTextTweenEffectProperties().m_transformBlocks);
}

// The order must stay that of Read, which takes the values one after another.
void ZANTextTweenEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    WriteBlockProperties(file);
    file->WriteInt(m_transformBlocks);
    m_settings.Write(file);
}

ZANTextTweenEffect::ZANTextTweenEffect() = default;

ZANTextTweenEffect::~ZANTextTweenEffect()
{
    ClearBlocks();
}

// The name in this row is also what the properties' Read passes along as the record's name.
const ZANBasicEffectTypeRow ZANTextTweenEffect::ms_type = {
    {0x3C8FAB7C, 0xF7D6, 0x4702, {0xBB, 0xAA, 0x26, 0xC6, 0x68, 0xA8, 0x01, 0x3F}},
    "Text/Tween",
    true,
    ZANBasicEffectsBitmapTextIcons,
    8};

bool ZANTextTweenEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextTweenEffectControl::MakeEditControl(this, control);
}

ZANTextBlockEffectProperties& ZANTextTweenEffect::GetBlockProperties()
{
    return GetPropertiesInPlace();
}

const ZANTextBlockEffectProperties& ZANTextTweenEffect::GetBlockProperties() const
{
    return GetProperties();
}

// Progress is spread over L - 1 steps. With L = 21, the first key at frame 10 and the next at 20,
// t = 0.25 gives x = 5, so frame 15 and u = 0.5. A one-frame effect has x = 0 for every t.
bool ZANTextTweenEffect::GetProgressTransformation(double t,
                                                   MJGeometry::MJTransformation2D& transformation)
{
    if (GetTotalPlacements() == 0)
        return false;
    const int first = GetPlacement(0)->GetFrameIndex();
    const double x = (GetEffectLength() - 1) * t;
    int index = -1;
    // The key is looked up by whole frame, but u below keeps the fraction of x, so blocks move
    // smoothly between frames.
    MJAutoInterface2<const ZANPlacement> previous =
        FindPreviousPlacement(first + static_cast<int>(x), index);
    if (!previous)
        return false;
    MJAutoInterface2<const ZANPlacement> next =
        index + 1 < GetTotalPlacements() ? GetPlacement(index + 1) : nullptr;
    // The next key must lie later, or the division for u would be by zero. After the last key
    // there is no next one, and its placement holds.
    if (next && next->GetFrameIndex() > previous->GetFrameIndex())
    {
        const double u = (first + x - previous->GetFrameIndex()) /
                         (next->GetFrameIndex() - previous->GetFrameIndex());
        MJGeometry::MJSimpleTransformation s =
            previous->GetTransformation().GetSimpleTransformation();
        // Leaves the blended result in s, a local copy, so the key placement itself is not
        // changed.
        TweenWith(s, next->GetTransformation().GetSimpleTransformation(), u,
                  GetProperties().m_settings);
        transformation = s.ConvertToTransformation2D();
        return true;
    }
    transformation = previous->GetTransformation2D();
    return true;
}

ZANTextBlockEffect::BlockMotion ZANTextTweenEffect::GetBlockMotion() const
{
    return BlockMotion::Always;
}

void ZANTextTweenEffect::AnimateBlock(ZANTextEffectBlock& block, double t, int)
{
    // Each block is placed by the tween's matrix itself rather than by the
    // first placement undone and done again, so that a first placement of no
    // size (which has no inverse) places its blocks as well.
    block.m_blockTransformation.SetIdentity();
    MJGeometry::MJTransformation2D m;
    if (!GetProgressTransformation(t, m) || !ZANTweenSettingsControls::IsFinite(m))
    {
        // The placement is dropped as well, so no matrix from an earlier frame stays with the
        // hidden block.
        block.m_show = false;
        block.m_placement.reset();
        return;
    }
    // Set again each time, as an earlier frame may have hidden the block.
    block.m_show = true;
    if (GetProperties().m_transformBlocks & 1)
    {
        block.m_placement = m;
        return;
    }
    // Only the block's centre follows the tween.
    const MJDrawRect& rect = block.m_layoutRect;
    // Summed as long long to avoid overflow and halved in whole units before scaling: left 10 and
    // right 21 give 15, then 300.
    const MJGeometry::MJPoint2D centre(
        static_cast<double>((static_cast<long long>(rect.left) + rect.right) / 2) * 20,
        static_cast<double>((static_cast<long long>(rect.top) + rect.bottom) / 2) * 20);
    const MJGeometry::MJPoint2D to = m.Transform(centre);
    MJGeometry::MJTransformation2D moved;
    // A pure shift, so turning and scaling do not reach the block: if the matrix doubles x and
    // adds 100, a centre at 300 goes to 700 and the block moves by 400 at its own size.
    moved.SetTranslate(to.x - centre.x, to.y - centre.y);
    block.m_placement = moved;
}
