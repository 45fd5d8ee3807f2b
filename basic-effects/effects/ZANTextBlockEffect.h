#pragma once
// The text effects that run each block on a time slice of its own: how the
// text is divided, in which order the blocks run (forward, backward or in a
// seeded random order, optionally in groups that run together), how much
// their slices overlap, and the progress from 0 to 1 that each block has in
// a frame. The derived effect says only what a block looks like at a
// progress.

#include "basic-effects/effects/ZANTextEffect.h"
#include "geometry/MJRandomGenerator.h"

class ZANStructuredFile;

class ZANTextBlockSettings
{
public:
    // The order in flag bits 0 to 3.
    enum Order : unsigned
    {
        OrderForward = 0,
        OrderBackward = 1,
        OrderRandom = 2,
        OrderMask = 0x0F
    };
    // The blocks run in Factor groups, one group after another.
    static constexpr unsigned ms_alternate_flag = 0x10;
    // The factors the popup offers.
    static constexpr int ms_min_factor = 1, ms_max_factor = 100;

    bool operator==(const ZANTextBlockSettings&) const = default;

    // Their own folder; one that cannot be read gives the defaults, and so
    // does a value the popup cannot give, each with a line in the load's
    // report naming the record (the effect type).
    void Read(ZANStructuredFile* file, const char* record);
    void Write(ZANStructuredFile* file) const;

    unsigned m_division = 0;
    unsigned m_flags = 0;
    int m_factor = 2;
};

class ZANTextBlockEffectProperties
{
public:
    bool operator==(const ZANTextBlockEffectProperties&) const = default;
    ZANTextBlockEffectProperties() = default;
    ZANTextBlockEffectProperties(const ZANTextBlockEffectProperties&) = default;
    ZANTextBlockEffectProperties& operator=(const ZANTextBlockEffectProperties&) = default;
    virtual ~ZANTextBlockEffectProperties() = default;

    virtual void Read(ZANStructuredFile* file) = 0;
    virtual void Write(ZANStructuredFile* file) const = 0;

    // The common part's folder, which the derived records read and write
    // first. A failed overlap or seed gives 50 and 1 and leaves the block
    // settings as they were; an overlap beyond 0 to 100 is taken as the
    // nearer end, a seed the panel cannot give as 1. Each value replaced
    // gives a line in the load's report naming the record.
    void ReadBlockProperties(ZANStructuredFile* file, const char* record);
    void WriteBlockProperties(ZANStructuredFile* file) const;

    // Percent of a block's slice shared with the next: 0 one after another,
    // 100 all together.
    int m_overlap = 50;
    int m_seed = 1;
    // The seeds the panel offers.
    static constexpr int ms_seed_minimum = 1;
    static constexpr int ms_seed_maximum = 1000000;
    ZANTextBlockSettings m_blockSettings;
};

class ZANTextBlockEffect : public ZANTextEffect
{
public:
    ~ZANTextBlockEffect() override;

    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    int GetBlockDivision() const override;
    void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame, int length) override;

    virtual ZANTextBlockEffectProperties& GetBlockProperties() = 0;
    virtual const ZANTextBlockEffectProperties& GetBlockProperties() const = 0;
    // Sets the block for its progress t (0 to 1); index is its place in the
    // text. What it sets depends on t, index and the effect alone: while a
    // movie is published, a block whose progress is the same as in the frame
    // before is not set again.
    virtual void AnimateBlock(ZANTextEffectBlock& block, double t, int index) = 0;

    // Each block's place in the running order, by text order.
    const std::vector<int>& GetBlockOrder() const { return m_order; }
    // The number of places: the factor with the alternate flag (at least
    // 1), else the number of blocks.
    int GetOrderPlaces(int blocks) const;
    // A block's progress at frame f of an effect of length frames.
    static double BlockProgress(int place, int places, int frame, int length, int overlap);

protected:
    ZANTextBlockEffect();

    void BuildBlockOrder(const ZANTextBlockSettings& settings);
    // How AnimateBlock moves a block (its block transformation and own
    // placement) as its progress changes.
    enum class BlockMotion
    {
        // Now and then: its matrix is composed when the block moved.
        Some,
        // At every new progress (all through its slice): its matrix is
        // composed without first asking whether the block holds it.
        Always,
        // Never: while a movie is published, the matrix of its first frame
        // stays.
        Never
    };
    virtual BlockMotion GetBlockMotion() const { return BlockMotion::Some; }
    MJGeometry::MJRandomGenerator& GetRandomGenerator() { return m_random; }

private:
    // The blocks a publish run still has to set, by place in the running
    // order: made at a build and at the run's first frame, and a block is
    // dropped once it is done.
    void StartRunning(int blocks);
    // Each block's place in the running order.
    int PlaceOf(int block) const
    {
        return block < static_cast<int>(m_order.size()) ? m_order[static_cast<std::size_t>(block)]
                                                        : block;
    }

    std::vector<int> m_order;
    std::vector<int> m_running;
    MJGeometry::MJRandomGenerator m_random;
};
