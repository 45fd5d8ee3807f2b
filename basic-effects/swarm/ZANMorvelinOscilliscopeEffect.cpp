/*
 * Moves the copies along figures made from two added sine waves across and two added cosine waves
 * down, each copy shifted in phase from the one before. ComputeCopies places every copy from the
 * frame number alone, keeping no state between frames. Near the start it may blend that place with
 * a point outside the area or with the previous effect's copies, and near the end again with a
 * point outside; GetPhases sets the lengths of both stretches. Settings are checked when read and
 * limited once more when used.
 */
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"

#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffectControl.h"
#include "basic-effects/swarm/ZANRectBoundaryPoint.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "geometry/MJSimpleTransformation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using P = ZANMorvelinOscilliscopeEffectProperties;
constexpr double Pi = std::numbers::pi;

int Wave(int value)
{
    // Settings changed in memory have not passed the checks made on reading, so they are limited
    // again here.
    return std::clamp(value, -P::ms_max_wave, P::ms_max_wave);
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, P& p)
{
    const char* record = ZANMorvelinOscilliscopeEffect::ms_type.m_name;
    const P defaults;
    if ((p.m_flags &
         ~(P::ms_loop | P::ms_face_direction | P::ms_begin_mask | P::ms_finish_explode)) != 0 ||
        (p.m_flags & P::ms_begin_mask) == P::ms_begin_mask)
    {
        ZANStoredSetting::ReportReplaced(file, record, "start and finish");
        // Any unknown bit, or all the begin bits together, discards the whole set of flags, so
        // looping and the finish go back to the defaults too.
        p.m_flags = defaults.m_flags;
    }
    // Each row ties a report name to a field and its limits. A new wave or time setting needs a
    // row here as well as a place in Read and Write.
    const struct
    {
        const char* name;
        int P::*field;
        int lowest, highest;
    } ranges[] = {
        {"frequency x1", &P::m_frequencyX1, -P::ms_max_wave, P::ms_max_wave},
        {"frequency y1", &P::m_frequencyY1, -P::ms_max_wave, P::ms_max_wave},
        {"phase x1", &P::m_phaseX1, -P::ms_max_wave, P::ms_max_wave},
        {"phase y1", &P::m_phaseY1, -P::ms_max_wave, P::ms_max_wave},
        {"frequency x2", &P::m_frequencyX2, -P::ms_max_wave, P::ms_max_wave},
        {"frequency y2", &P::m_frequencyY2, -P::ms_max_wave, P::ms_max_wave},
        {"phase x2", &P::m_phaseX2, -P::ms_max_wave, P::ms_max_wave},
        {"phase y2", &P::m_phaseY2, -P::ms_max_wave, P::ms_max_wave},
        {"start time", &P::m_startTime, 0, P::ms_max_time},
        {"finish time", &P::m_finishTime, 0, P::ms_max_time},
    };
    for (const auto& range : ranges)
        ZANStoredSetting::KeepInRange(file, record, range.name, p.*range.field, range.lowest,
                                      range.highest, defaults.*range.field);
}
} // namespace

void ZANMorvelinOscilliscopeEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        // Handles a failure of its own folder by itself. A failure in the fields below ends in the
        // catch, which resets the whole record, copies and area included.
        ReadSwarmPart(file, ZANMorvelinOscilliscopeEffect::ms_type.m_name, P());
        for (int* field :
             {&m_flags, &m_frequencyX1, &m_frequencyY1, &m_phaseX1, &m_phaseY1, &m_frequencyX2,
              &m_frequencyY2, &m_phaseX2, &m_phaseY2, &m_startTime, &m_finishTime})
            file->ReadInt(*field);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANMorvelinOscilliscopeEffectProperties();
        return;
    }
    KeepInRanges(file, *this);
}

void ZANMorvelinOscilliscopeEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    // The shared part comes first, in a nested folder, as Read expects; the fields after it must
    // keep the order used there.
    ZANMorvelinEffectProperties::Write(file);
    for (int field : {m_flags, m_frequencyX1, m_frequencyY1, m_phaseX1, m_phaseY1, m_frequencyX2,
                      m_frequencyY2, m_phaseX2, m_phaseY2, m_startTime, m_finishTime})
        file->WriteInt(field);
}

const ZANBasicEffectTypeRow ZANMorvelinOscilliscopeEffect::ms_type = {
    {0xBFF5E5E3, 0x94CB, 0x481D, {0xA8, 0x05, 0xE3, 0x9F, 0x15, 0xBF, 0x71, 0xFF}},
    "Swarm/Oscilloscope",
    false,
    ZANBasicEffectsBitmapIcons,
    5};

ZANMorvelinOscilliscopeEffect::ZANMorvelinOscilliscopeEffect() = default;

ZANMorvelinOscilliscopeEffect::~ZANMorvelinOscilliscopeEffect() = default;

bool ZANMorvelinOscilliscopeEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANMorvelinOscilliscopeEffectControl::MakeEditControl(this, control);
}

MJAutoInterface2<ZANEffect> ZANMorvelinOscilliscopeEffect::CreateCopy(ZANPointerMap& map) const
{
    MJAutoInterface2<ZANEffect> copy = ZANBasicEffect::CreateCopy(map);
    // Called on the copy, which takes the predecessor's final copies as data. The cast relies on
    // the base having made an effect of this same type.
    static_cast<ZANMorvelinOscilliscopeEffect&>(*copy).TakePreviousFrom(*this);
    return copy;
}

void ZANMorvelinOscilliscopeEffect::GetPhases(int length, int frameRate, int& startFrames,
                                              int& finishFrame) const
{
    const P& properties = GetProperties();
    const int start = std::clamp(properties.m_startTime, 0, P::ms_max_time);
    const int finish = std::clamp(properties.m_finishTime, 0, P::ms_max_time);
    // Milliseconds to whole frames, rounded down and multiplied in 64 bits against overflow. At 25
    // frames a second, 1000 ms gives 25 start frames, and 500 ms at the end of 100 frames gives a
    // finish frame of 100 - 12 = 88.
    startFrames = static_cast<int>(static_cast<long long>(frameRate) * start / 1000);
    finishFrame = length - static_cast<int>(static_cast<long long>(frameRate) * finish / 1000);
    if (startFrames > finishFrame)
    {
        // Overlapping phases meet halfway: 30 frames with a start of 25 and a finish frame of 5
        // both become 15. The clamp matters when the finish time is longer than the effect and its
        // frame goes negative.
        const int middle = std::clamp((startFrames + finishFrame) / 2, 0, std::max(length - 1, 0));
        startFrames = middle;
        finishFrame = middle;
    }
}

void ZANMorvelinOscilliscopeEffect::ComputeCopies(std::vector<CopyState>& copies, int frame,
                                                  int length)
{
    const P& properties = GetProperties();
    const int begin = properties.m_flags & P::ms_begin_mask;
    std::vector<CopyState> fetched;
    // Refers to fetched either way, empty for the other starts, or to the list held during a
    // publish run.
    const std::vector<CopyState>& previous =
        begin == P::ms_begin_previous ? PreviousCopies(fetched) : fetched;

    const MJDrawRect b = GetObjectBounds();
    const int w = b.Width();
    const int h = b.Height();
    const int W = properties.GetAreaWidthUsed();
    const int H = properties.GetAreaHeightUsed();
    // The range of offsets that keeps the object wholly inside the area. An object 1000 wide in an
    // area of 4000 may move from 500 - 2000 = -1500 to 1500.
    MJDrawRect a(w / 2 - W / 2, h / 2 - H / 2, 0, 0);
    a.right = a.left + W - w;
    a.bottom = a.top + H - h;
    // One object size further out on every side, so a copy on this edge has just left the area.
    const MJDrawRect outer(a.left - w, a.top - h, a.right + w, a.bottom + h);
    const double zx = (a.left + a.right) / 2;
    const double zy = (a.top + a.bottom) / 2;

    int s = 0, fe = 0;
    GetPhases(length, GetFrameRate(), s, fe);
    const bool loop = (properties.m_flags & P::ms_loop) != 0;
    const bool explodeOut = (properties.m_flags & P::ms_finish_explode) != 0;
    const double fx1 = Wave(properties.m_frequencyX1), fy1 = Wave(properties.m_frequencyY1);
    const double fx2 = Wave(properties.m_frequencyX2), fy2 = Wave(properties.m_frequencyY2);
    const double px1 = Wave(properties.m_phaseX1), py1 = Wave(properties.m_phaseY1);
    const double px2 = Wave(properties.m_phaseX2), py2 = Wave(properties.m_phaseY2);
    MJGeometry::MJTransformation2D first;
    if (GetTotalPlacements() > 0)
        first = GetPlacement(0)->GetTransformation2D();

    const int n = static_cast<int>(copies.size());
    for (int i = 0; i < n; ++i)
    {
        // Spreads the copies over 0.8 of a half turn: with 10 copies, neighbours are 14.4 degrees
        // apart, times the phase setting. If all four phases are 0 the copies coincide.
        const double spread = i * 0.8 * Pi / n;
        const auto figure = [&](int f, double& x, double& y)
        {
            // Frequency 1 takes 1000 frames for a full turn and frequency 10 takes 100. It counts
            // frames, not time, so the movie's frame rate changes the speed.
            const double omega = f * 2 * Pi / 1000;
            x = std::sin(fx1 * omega + px1 * spread) + std::sin(fx2 * omega + px2 * spread);
            y = std::cos(fy1 * omega + py1 * spread) + std::cos(fy2 * omega + py2 * spread);
        };
        double x = 0, y = 0;
        figure(frame, x, y);
        // Averaging with the mirrored frame makes frame f equal to frame length - 1 - f. The last
        // frame then matches the first, and the second half retraces the first.
        if (loop)
        {
            double x2 = 0, y2 = 0;
            figure(length - 1 - frame, x2, y2);
            x = (x + x2) / 2;
            y = (y + y2) / 2;
        }
        // The sum of two waves lies between -2 and 2, so this fills the range exactly. With
        // offsets from -1500 to 1500, x = 1 gives -1500 + 3000 * 3 / 4 = 750.
        const double px = a.left + static_cast<double>(a.Width()) * (x + 2) / 4;
        const double py = a.top + static_cast<double>(a.Height()) * (y + 2) / 4;
        CopyState& copy = copies[static_cast<std::size_t>(i)];
        copy.m_visible = true;
        copy.m_transformation.SetTranslate(px, py);

        // The point just outside the area on the ray from its centre.
        const auto boundary = [&]
        {
            const MJDrawPoint q(ZANSwarmTruncate(px), ZANSwarmTruncate(py));
            // Whole degrees clockwise from straight up, as y grows downwards: a copy to the right
            // of the centre has 90, and one exactly on the centre 0.
            const int bearing = ZANSwarmTruncate(std::atan2(px - zx, zy - py) * 180 / Pi);
            const MJDrawPoint edge = GetRectBoundaryPoint(outer, q, bearing);
            MJGeometry::MJTransformation2D target;
            target.SetTranslate(edge.x, edge.y);
            return target;
        };
        MJGeometry::MJTransformation2D target;
        double u = 0;
        bool phase = false;
        if (frame < s && begin == P::ms_begin_explode)
        {
            target = boundary();
            // The target's share: 1 at frame 0, 0.8 at frame 5 of 25, and gone at frame s. Here
            // frame is below s, so s cannot be 0.
            u = 1 - static_cast<double>(frame) / s;
            phase = true;
        }
        else if (frame < s && begin == P::ms_begin_previous &&
                 i < static_cast<int>(previous.size()))
        {
            // Copies beyond the number the previous effect had get no target and start directly on
            // the figure.
            target = previous[static_cast<std::size_t>(i)].m_transformation;
            u = 1 - static_cast<double>(frame) / s;
            phase = true;
        }
        else if (frame >= fe && frame >= s && explodeOut)
        {
            target = boundary();
            // A finish phase of one frame ends at the boundary.
            const int span = length - fe - 1;
            // Rises from 0 to 1 on the last frame: with 100 frames and a finish from 88, the span
            // is 11 and frame 99 gives 1.
            u = span > 0 ? static_cast<double>(frame - fe) / span : 1.0;
            phase = true;
        }
        if (phase && u != 0)
        {
            MJGeometry::MJSimpleTransformation on, at;
            on.ConvertFromTransformation2D(copy.m_transformation);
            at.ConvertFromTransformation2D(target);
            // Starts at the target and moves by 1 - u towards the figure, so u = 1 leaves the copy
            // at the target.
            at.TweenWith(on, 1 - u,
                         MJGeometry::MJSimpleTransformation::TweenRotateShortestClockwise);
            copy.m_transformation = at.ConvertToTransformation2D();
        }
        // Applied after the blend, because the figure, the boundary and the previous copies are
        // all relative to the first placement.
        copy.m_transformation.AppendTransformation(first);
        // A fixed key for each copy, so the stacking never changes during the effect and copy 0
        // stays in front.
        copy.m_depthKey = i;
    }
}
