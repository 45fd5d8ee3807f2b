/*
 * Scatters copies over an area and shows or removes them one by one. PrepareCopies fixes a
 * transformation for each copy and the visible counts at both ends of the effect; ComputeCopies
 * then only looks these up for a frame, so it depends on PrepareCopies having run. A copy's index
 * decides both when it appears and its depth.
 */
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"

#include "basic-effects/swarm/ZANMorvelinSplatEffectControl.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinSplatEffectProperties;

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANMorvelinSplatEffect::ms_type.m_name;
    const P defaults;
    // One unknown bit, such as 8, resets all the flags to their default, not just that bit.
    if ((p.m_flags & ~(P::ms_splat_off | P::ms_mask | P::ms_inside | P::ms_random_places |
                       P::ms_rotate | P::ms_scale)) != 0)
    {
        ZANStoredSetting::ReportReplaced(file, record, "splat settings");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "factor", p.m_factor, P::ms_min_factor,
                                  P::ms_max_factor, defaults.m_factor);
}
} // namespace

void ZANMorvelinSplatEffectProperties::Read(ZANStructuredFile* file)
{
    // The fields must be read in the order Write puts them: swarm part, flags, factor.
    try
    {
        ZANStructuredFolder folder(*file, 0);
        ReadSwarmPart(file, ZANMorvelinSplatEffect::ms_type.m_name, P());
        file->ReadInt(m_flags);
        file->ReadDouble(m_factor);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANMorvelinSplatEffectProperties();
        // The defaults already lie within the ranges, so the check below is skipped.
        return;
    }
    KeepInRanges(file, *this);
}

void ZANMorvelinSplatEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    ZANMorvelinEffectProperties::Write(file);
    file->WriteInt(m_flags);
    file->WriteDouble(m_factor);
}

// The name also identifies the record when Read reports a replaced value.
const ZANBasicEffectTypeRow ZANMorvelinSplatEffect::ms_type = {
    {0x1345A1DB, 0x74FB, 0x45CA, {0xA2, 0x3A, 0xCA, 0x8D, 0x59, 0x57, 0x7B, 0xF3}},
    "Swarm/Splat",
    false,
    ZANBasicEffectsBitmapIcons,
    7};

ZANMorvelinSplatEffect::ZANMorvelinSplatEffect() = default;

ZANMorvelinSplatEffect::~ZANMorvelinSplatEffect() = default;

bool ZANMorvelinSplatEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANMorvelinSplatEffectControl::MakeEditControl(this, control);
}

MJAutoInterface2<ZANEffect> ZANMorvelinSplatEffect::CreateCopy(ZANPointerMap& map) const
{
    // The cast below relies on the base producing a copy of this same class.
    MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
    static_cast<ZANMorvelinSplatEffect&>(*copy).TakePreviousFrom(*this);
    return copy;
}

bool ZANMorvelinSplatEffect::IsMaskedToArea() const
{
    return (GetProperties().m_flags & P::ms_mask) != 0;
}

void ZANMorvelinSplatEffect::PrepareCopies()
{
    // Rebuilt at every use: the places follow the object and the effect
    // before as they are now.
    SetDirty(false);
    // The same seed at every rebuild gives the same draws; otherwise the copies would jump each
    // time they are prepared.
    m_random.Reseed(1);
    const P& properties = GetProperties();
    const int n = properties.GetCopiesUsed();
    m_places.assign(static_cast<std::size_t>(n), MJGeometry::MJTransformation2D());
    MJGeometry::MJTransformation2D first;
    if (GetTotalPlacements() > 0)
        first = GetPlacement(0)->GetTransformation2D();

    // The copies the effect before left, where they stand in the timeline.
    // One it had hidden at its end has no place to hand over: it gets a
    // random one, as the copies beyond its count do.
    std::vector<bool> taken(m_places.size(), false);
    if ((properties.m_flags & P::ms_random_places) == 0)
    {
        std::vector<CopyState> previous;
        GetPreviousCopiesInTimeline(previous);
        // Previous copies beyond this effect's count are dropped. Those kept already stand in the
        // timeline, so the object's own placement is not appended to them.
        for (std::size_t i = 0; i < std::min(previous.size(), m_places.size()); ++i)
            if (previous[i].m_visible)
            {
                m_places[i] = previous[i].m_transformation;
                taken[i] = true;
            }
    }
    // "Splat On" counts from 0 up to n, "Splat Off" from n down to 0.
    const bool off = (properties.m_flags & P::ms_splat_off) != 0;
    m_firstVisible = off ? n : 0;
    m_lastVisible = off ? 0 : n;

    const double w = properties.GetAreaWidthUsed();
    const double h = properties.GetAreaHeightUsed();
    const MJDrawRect bounds = GetObjectBounds();
    // Within the panel's reach, and never below 1: a factor of 1 scales
    // nothing.
    const double factor = std::isfinite(properties.m_factor)
                              ? std::clamp(properties.m_factor, P::ms_min_factor, P::ms_max_factor)
                              : 1.0;
    for (std::size_t i = 0; i < m_places.size(); ++i)
    {
        // A taken copy draws no random numbers, so how many are taken shifts the draws of the
        // rest. The scale and rotate flags do the same.
        if (taken[i])
            continue;
        // The exponent runs from -1 to 1, making shrinking as likely as growing: with a factor of
        // 2, draws of 0, 0.5 and 1 give scales of 0.5, 1 and 2.
        double s = 1.0;
        if (properties.m_flags & P::ms_scale)
            s = std::pow(factor, 2 * m_random.GetRandom() - 1);
        double r = 0;
        if (properties.m_flags & P::ms_rotate)
            r = m_random.GetRandom() * 2 * std::numbers::pi;
        MJGeometry::MJTransformation2D& t = m_places[i];
        // Scale and turn come before the shift, as both act about the origin and would otherwise
        // move the copy's place.
        t.SetScale(s, s);
        MJGeometry::MJTransformation2D turn;
        turn.SetRotate(r);
        t.AppendTransformation(turn);
        double rx = w, ry = h;
        if (properties.m_flags & P::ms_inside)
        {
            // Measured after scaling and turning, since both change the box. In a width of 2000, a
            // box 600 wide leaves 1400, so the shift is at most 700 either way.
            MJTransformedRect turned;
            turned.SetTransformed(bounds, t);
            MJDrawRect box;
            turned.GetBoundingRect(box);
            rx = w - box.Width();
            ry = h - box.Height();
            if (rx < 0 || ry < 0)
            {
                // Too large to fit: the copy gets no shift and shrinks by the tighter ratio. A box
                // of 2000 by 500 in an area of 1000 by 1000 is halved.
                rx = ry = 0;
                const double fit = std::min(w / box.Width(), h / box.Height());
                t.AppendScale(fit, fit);
            }
        }
        // Drawn even when the range is 0, so a copy that had to shrink does not alter the draws of
        // those after it.
        const double dx = (m_random.GetRandom() - 0.5) * rx;
        const double dy = (m_random.GetRandom() - 0.5) * ry;
        t.AppendTranslate(dx, dy);
        t.AppendTransformation(first);
    }
}

int ZANMorvelinSplatEffect::GetVisibleCount(int frame, int length) const
{
    // A one-frame effect shows how it ends.
    if (length <= 1)
        return m_lastVisible;
    // Frames outside the effect take the nearest end's count. The wide type keeps the products
    // from overflowing. With 20 copies over 11 frames, frame 5 of "Splat On" gives (5 * 0 + 5 *
    // 20) / 10 = 10.
    const long long f = std::clamp(frame, 0, length - 1);
    return static_cast<int>(((length - f - 1) * m_firstVisible + f * m_lastVisible) / (length - 1));
}

void ZANMorvelinSplatEffect::ComputeCopies(std::vector<CopyState>& copies, int frame, int length)
{
    const int visible = GetVisibleCount(frame, length);
    const std::size_t n = std::min(copies.size(), m_places.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        copies[i].m_transformation = m_places[i];
        copies[i].m_depthKey = static_cast<double>(i);
        // The lowest indices show, so "Splat Off" removes the last copy first, the reverse of the
        // order in which "Splat On" adds them.
        copies[i].m_visible = static_cast<int>(i) < visible;
    }
}
