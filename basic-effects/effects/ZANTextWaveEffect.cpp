#include "basic-effects/effects/ZANTextWaveEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextWaveEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <cmath>

namespace
{
using P = ZANTextWaveEffectProperties;
constexpr double ms_two_pi = 6.283185307179586;

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANTextWaveEffect::ms_type.m_name;
    const P defaults;
    const int known = P::ms_style_mask | P::ms_movement_mask | P::ms_align | P::ms_right_to_left;
    // Three styles and three movements, each a choice of one.
    if ((p.m_flags & ~known) != 0 || (p.m_flags & P::ms_style_mask) > P::ms_rise_and_fall ||
        (p.m_flags & P::ms_movement_mask) == P::ms_movement_mask)
    {
        ZANStoredSetting::ReportReplaced(file, record, "style and movement");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "wavelength", p.m_wavelength, P::ms_min_wavelength,
                                  P::ms_max_wavelength, defaults.m_wavelength);
    ZANStoredSetting::KeepInRange(file, record, "amplitude", p.m_amplitude, P::ms_min_amplitude,
                                  P::ms_max_amplitude, defaults.m_amplitude);
}
} // namespace

void ZANTextWaveEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_flags);
        file->ReadInt(m_wavelength);
        file->ReadInt(m_amplitude);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextWaveEffectProperties();
        return;
    }
    KeepInRanges(file, *this);
}

void ZANTextWaveEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_flags);
    file->WriteInt(m_wavelength);
    file->WriteInt(m_amplitude);
}

ZANTextWaveEffect::ZANTextWaveEffect() = default;

ZANTextWaveEffect::~ZANTextWaveEffect()
{
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextWaveEffect::ms_type = {
    {0x12B8F420, 0x53A6, 0x4DDB, {0xAB, 0x09, 0x18, 0x35, 0x06, 0x98, 0x3F, 0x65}},
    "Text/Wave",
    false,
    ZANBasicEffectsBitmapTextIcons,
    9};

bool ZANTextWaveEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextWaveEffectControl::MakeEditControl(this, control);
}

void ZANTextWaveEffect::AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame,
                                      int length)
{
    const P& properties = GetProperties();
    const MJDrawRect& page = GetPageRect();
    const long long width = static_cast<long long>(page.right) - page.left;
    // Stored values are taken in the panel's ranges, and the wavelength is
    // at least one unit, so that a narrow page divides by no zero.
    const int amplitude =
        std::clamp(properties.m_amplitude, P::ms_min_amplitude, P::ms_max_amplitude);
    const int wavelength =
        std::clamp(properties.m_wavelength, P::ms_min_wavelength, P::ms_max_wavelength);
    const double A = static_cast<double>(amplitude * width / 100);
    const double lambda = static_cast<double>(std::max(1LL, wavelength * width / 100));
    const double W = static_cast<double>(width);
    // A one-frame wave is at its end.
    const double u = length > 1 ? static_cast<double>(frame) / (length - 1) : 1.0;
    const int style = properties.m_flags & P::ms_style_mask;
    const int movement = properties.m_flags & P::ms_movement_mask;
    const bool rightToLeft = (properties.m_flags & P::ms_right_to_left) != 0;
    // What every block of the frame shares.
    const double pulseFront = u * (W / lambda + 1);
    const double riseAmplitude = style == P::ms_rise_and_fall ? A * std::sin(ms_two_pi / 2 * u) : A;
    const double riseFront = 2 * u;
    const double continuousFront = static_cast<double>(frame) / std::max(1, length);

    for (ZANTextEffectBlock* block : blocks)
    {
        const MJDrawRect& rect = block->m_layoutRect;
        const int cx = static_cast<int>((static_cast<long long>(rect.left) + rect.right) / 2);
        const int cy = static_cast<int>((static_cast<long long>(rect.top) + rect.bottom) / 2);
        const double x = rightToLeft ? static_cast<double>(page.right) - cx
                                     : static_cast<double>(cx) - page.left;
        bool aligned = (properties.m_flags & P::ms_align) != 0;
        double a = A;
        double phase = 0;
        // A block the pulse has not reached, or has passed, stands at rest as
        // it stood in the frame before; the others move in every frame.
        bool still = false;
        switch (style)
        {
        case P::ms_pulse:
            phase = (pulseFront - x / lambda) * ms_two_pi;
            if (phase < 0 || phase >= ms_two_pi)
            {
                phase = 0;
                aligned = false;
                still = true;
            }
            break;
        case P::ms_rise_and_fall:
            a = riseAmplitude;
            phase = (riseFront - x / lambda) * ms_two_pi;
            break;
        default:
            phase = (continuousFront - x / lambda) * ms_two_pi;
            break;
        }
        // At phase 0, where a block the pulse has not reached stands, the
        // sine is the phase itself and the cosine 1.
        double sine = phase;
        double cosine = 1;
        if (phase != 0)
        {
            sine = std::sin(phase);
            cosine = std::cos(phase);
        }
        const double d = a * sine;
        // The slope turns an aligned block; a block that is not turned needs
        // none.
        const auto slope = [&] { return std::atan(cosine * a * ms_two_pi / lambda); };

        MJGeometry::MJTransformation2D& m = block->m_blockTransformation;
        block->m_show = true;
        switch (movement)
        {
        case P::ms_up_and_down:
            if (aligned)
            {
                m.SetTranslate(-cx, -cy);
                m.AppendRotate(rightToLeft ? -slope() : slope());
                m.AppendTranslate(cx, cy + d);
            }
            else
                m.SetTranslate(0, d);
            break;
        case 0:
            if (aligned)
            {
                m.SetTranslate(-cx, -cy);
                m.AppendScale((std::fabs(cosine) * 0.5 + 1) * amplitude * 0.1, 1);
                m.AppendTranslate(cx + d, cy);
            }
            else
                m.SetTranslate(d, 0);
            break;
        case P::ms_in_and_out:
        {
            // At amplitude 100 a crest can reach the viewer: the nearest a
            // letter comes is one unit, which keeps the scale finite.
            const double s = W > 0 ? W / std::max(W - d, 1.0) : 1.0;
            const double sx = aligned ? std::cos(slope()) * s : s;
            m.SetTranslate(-cx, -cy);
            m.AppendScale(sx, s);
            m.AppendTranslate(cx, cy);
            break;
        }
        default:
            m.SetIdentity();
            break;
        }
        if (still)
            UpdateBlockTransformation(*block);
        else
            ComposeBlockTransformation(*block);
    }
}
