#pragma once
// "Text/Marquee": the lines of a text, laid end to end in one row on a
// common baseline, run across the text's page from right to left like a
// ticker: the row enters at the page's right edge and has left at its left
// edge by the last frame. Only what lies inside the page is seen: the stage
// clips every line to the page, and the movie masks the lines with the
// page's rectangle on the depth below them.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "platform/os/MJOSGUID.h"

#include <vector>

// The Marquee has no settings: an empty folder in the project file.
class ZANTextMarqueeEffectProperties
{
public:
    bool operator==(const ZANTextMarqueeEffectProperties&) const = default;
    // A file without the folder reads as well.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;
};

class ZANTextMarqueeEffect
    : public ZANBasicEffect<ZANTextMarqueeEffect, ZANTextMarqueeEffectProperties, ZANTextEffect>
{
public:
    ZANTextMarqueeEffect();
    ~ZANTextMarqueeEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;
    // The text's depths and one for the mask.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;

    // One block a line, each clipped to the page; the row's layout; when
    // publishing a text with lines, the page's mask at the first line's depth
    // and the lines one depth higher each.
    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    int GetBlockDivision() const override;
    void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame, int length) override;

    // Where each line starts in the row, the row's width and its largest
    // ascent (layout units), from the last build.
    const std::vector<int>& GetLineOffsets() const { return m_lineOffsets; }
    int GetStripWidth() const { return m_stripWidth; }
    int GetMaxAscent() const { return m_maxAscent; }

private:
    std::vector<int> m_lineOffsets;
    int m_stripWidth = 0;
    int m_maxAscent = 0;
};
