#include "basic-effects/effects/ZANTextBlockEffect.h"

#include "editor-core/model/ZANStoredSetting.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>

void ZANTextBlockSettings::Read(ZANStructuredFile* file, const char* record)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadUInt(m_division);
        file->ReadUInt(m_flags);
        file->ReadInt(m_factor);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        ZANStoredSetting::ReportReplaced(file, record, "block settings");
        *this = ZANTextBlockSettings();
        return;
    }
    const ZANTextBlockSettings defaults;
    // The popup offers letters, words or lines; forward, backward or random,
    // and the alternate check.
    if (m_division > 2)
    {
        ZANStoredSetting::ReportReplaced(file, record, "division");
        m_division = defaults.m_division;
    }
    if ((m_flags & ~(OrderMask | ms_alternate_flag)) != 0 || (m_flags & OrderMask) > OrderRandom)
    {
        ZANStoredSetting::ReportReplaced(file, record, "order");
        m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "factor", m_factor, ms_min_factor, ms_max_factor,
                                  defaults.m_factor);
}

void ZANTextBlockSettings::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteUInt(m_division);
    file->WriteUInt(m_flags);
    file->WriteInt(m_factor);
}

void ZANTextBlockEffectProperties::ReadBlockProperties(ZANStructuredFile* file, const char* record)
{
    ZANStructuredFolder folder(*file, 0);
    try
    {
        file->ReadInt(m_overlap);
        file->ReadInt(m_seed);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        ZANStoredSetting::ReportReplaced(file, record, "overlap and seed");
        m_overlap = 50;
        m_seed = 1;
        return;
    }
    m_blockSettings.Read(file, record);
    // An overlap beyond either end is taken as that end: the blocks then run
    // as far apart or as close together as they can.
    ZANStoredSetting::KeepInRange(file, record, "overlap", m_overlap, 0, 100,
                                  std::clamp(m_overlap, 0, 100));
    ZANStoredSetting::KeepInRange(file, record, "seed", m_seed, ms_seed_minimum, ms_seed_maximum,
                                  1);
}

void ZANTextBlockEffectProperties::WriteBlockProperties(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_overlap);
    file->WriteInt(m_seed);
    m_blockSettings.Write(file);
}

ZANTextBlockEffect::ZANTextBlockEffect() = default;

ZANTextBlockEffect::~ZANTextBlockEffect() = default;

void ZANTextBlockEffect::BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                                     MJATextDrawBufferOutput* buffer, bool includeSpaces)
{
    m_random.Reseed(static_cast<std::uint32_t>(GetBlockProperties().m_seed));
    ZANTextEffect::BuildBlocks(context, flow, buffer, includeSpaces);
    BuildBlockOrder(GetBlockProperties().m_blockSettings);
    StartRunning(static_cast<int>(GetBlocks().size()));
}

void ZANTextBlockEffect::StartRunning(int blocks)
{
    m_running.resize(static_cast<std::size_t>(std::max(0, blocks)));
    for (int i = 0; i < blocks; ++i)
        m_running[static_cast<std::size_t>(i)] = i;
    std::stable_sort(m_running.begin(), m_running.end(),
                     [this](int a, int b) { return PlaceOf(a) < PlaceOf(b); });
}

int ZANTextBlockEffect::GetBlockDivision() const
{
    return static_cast<int>(GetBlockProperties().m_blockSettings.m_division);
}

int ZANTextBlockEffect::GetOrderPlaces(int blocks) const
{
    const ZANTextBlockSettings& settings = GetBlockProperties().m_blockSettings;
    // A factor below 1 from a file runs the blocks as one group.
    if (settings.m_flags & ZANTextBlockSettings::ms_alternate_flag)
        return std::max(1, settings.m_factor);
    return blocks;
}

void ZANTextBlockEffect::BuildBlockOrder(const ZANTextBlockSettings& settings)
{
    const int n = static_cast<int>(GetBlocks().size());
    const int m = GetOrderPlaces(n);
    // Random order shuffles all m places, which may be more than the blocks.
    std::vector<int> order(static_cast<std::size_t>(std::max(n, m)));
    switch (settings.m_flags & ZANTextBlockSettings::OrderMask)
    {
    case ZANTextBlockSettings::OrderBackward:
        for (int i = 0; i < n; ++i)
            order[i] = (n - 1 - i) % m;
        break;
    case ZANTextBlockSettings::OrderRandom:
        for (int i = 0; i < m; ++i)
            order[i] = i;
        for (int i = 0; i < m; ++i)
            std::swap(order[i], order[m_random.GetRandomInt() % static_cast<unsigned>(m)]);
        for (int i = m; i < n; ++i)
            order[i] = order[i % m];
        break;
    default:
        for (int i = 0; i < n; ++i)
            order[i] = i % m;
        break;
    }
    order.resize(static_cast<std::size_t>(n));
    m_order = std::move(order);
}

namespace
{
// Each place's span and the step from one place's start to the next's, the
// same for every block of a frame: worked out once a frame.
struct BlockTiming
{
    BlockTiming(int places, int length, int overlap)
    {
        const double v = std::clamp(overlap, 0, 100) * 0.01;
        const int m = std::max(1, places);
        m_span = length / (m - (m - 1) * v);
        m_step = (1 - v) * m_span;
    }
    double Progress(int place, int frame) const
    {
        const double t = (frame - place * m_step) / m_span;
        return std::clamp(t, 0.0, 1.0);
    }

    double m_span;
    double m_step;
};
} // namespace

double ZANTextBlockEffect::BlockProgress(int place, int places, int frame, int length, int overlap)
{
    if (frame >= length - 1)
        return 1.0;
    return BlockTiming(places, length, overlap).Progress(place, frame);
}

void ZANTextBlockEffect::AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame,
                                       int length)
{
    const int n = static_cast<int>(blocks.size());
    const int m = GetOrderPlaces(n);
    const int overlap = GetBlockProperties().m_overlap;
    const bool last = frame >= length - 1;
    const BlockTiming timing(m, length, overlap);
    const bool publishing = IsPublishingFrames();
    const BlockMotion motion = GetBlockMotion();
    const auto set = [&](ZANTextEffectBlock& block, double progress, int i)
    {
        AnimateBlock(block, progress, i);
        if (motion == BlockMotion::Always)
            ComposeBlockTransformation(block);
        else if (motion == BlockMotion::Some || !publishing || !block.m_composed)
            UpdateBlockTransformation(block);
    };
    if (!publishing)
    {
        for (int i = 0; i < n; ++i)
            set(*blocks[static_cast<std::size_t>(i)],
                last ? 1.0 : timing.Progress(PlaceOf(i), frame), i);
        return;
    }

    // A publish run goes forward through the frames, and a block's progress
    // never falls as the frames go on nor rises with its place: a block sets
    // itself from its progress alone, so one at the progress it had in the
    // frame before stays, one that is done stays so, and once a block still
    // waits for its turn so do all that come after it.
    if (frame == 0)
        StartRunning(n);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_running.size(); ++k)
    {
        const int i = m_running[k];
        if (i >= n)
            continue;
        const double progress = last ? 1.0 : timing.Progress(PlaceOf(i), frame);
        ZANTextEffectBlock& block = *blocks[static_cast<std::size_t>(i)];
        const bool same =
            block.m_publishedProgress && std::bit_cast<std::uint64_t>(*block.m_publishedProgress) ==
                                             std::bit_cast<std::uint64_t>(progress);
        if (same && std::bit_cast<std::uint64_t>(progress) == 0)
        {
            if (kept == k)
                kept = m_running.size();
            else
                kept = static_cast<std::size_t>(
                    std::copy(m_running.begin() + static_cast<std::ptrdiff_t>(k), m_running.end(),
                              m_running.begin() + static_cast<std::ptrdiff_t>(kept)) -
                    m_running.begin());
            break;
        }
        if (!same)
        {
            set(block, progress, i);
            block.m_publishedProgress = progress;
        }
        if (progress != 1.0)
            m_running[kept++] = i;
    }
    m_running.resize(kept);
}
