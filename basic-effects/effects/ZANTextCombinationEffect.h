#pragma once
// "Text/Combination": every letter of a text runs through random characters,
// like the wheels of a combination lock, until it settles on its own. The
// letters settle one after another in the chosen order; before its random
// phase a letter may show a fixed start string. Each letter is published as
// a text of its own, replaced in every frame by the text of the character it
// shows.

#include "basic-effects/effects/ZANBasicEffect.h"
#include "basic-effects/effects/ZANTextEffect.h"
#include "editor-core/base/MJRegisteredObjectManager.h"
#include "geometry/MJRandomGenerator.h"
#include "platform/os/MJOSGUID.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace MJFlash
{
class MJSWFText;
}

class ZANTextCombinationEffectProperties
{
public:
    bool operator==(const ZANTextCombinationEffectProperties&) const = default;
    enum Flags : int
    {
        RandomStart = 0x01,
        Lowercase = 0x02,
        Uppercase = 0x04,
        Digits = 0x08,
        Punctuation = 0x10,
        AllCharacters = 0x20,
        Reverse = 0x40,
        OrderBackward = 0x100,
        OrderRandom = 0x200,
        OrderMask = 0x300,
        StaggerDelay = 0x1000,
        RandomiseSpaces = 0x2000
    };

    // The ranges the panel offers.
    static constexpr int ms_min_seed = 1, ms_max_seed = 1000000;
    static constexpr int ms_min_letter_delay = 1, ms_max_letter_delay = 100;

    // A folder that cannot be read gives all the defaults; a value the panel
    // cannot give becomes its default with a line in the load's report.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

    int m_flags = RandomStart | Lowercase | Uppercase | Digits | StaggerDelay;
    // Shown before the random phase when RandomStart is clear.
    MJString m_startString;
    // Added to the random characters.
    MJString m_extraCharacters;
    int m_seed = 1;
    // Frames that each random character stays.
    int m_letterDelay = 2;
};

class ZANTextCombinationEffect
    : public ZANBasicEffect<ZANTextCombinationEffect, ZANTextCombinationEffectProperties,
                            ZANTextEffect>
{
public:
    ZANTextCombinationEffect();
    ~ZANTextCombinationEffect() override;

    static const ZANBasicEffectTypeRow ms_type;

    bool CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control) override;

    void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                     MJATextDrawBufferOutput* buffer, bool includeSpaces) override;
    void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame, int length) override;

    // The random characters of the record's flags, in their order.
    void BuildCharacterSet();
    const std::u32string& GetCharacterSet() const { return m_characterSet; }
    // "0" when the set is empty.
    char32_t RandomCharacter();
    // count characters: start copies of a, random characters held the letter
    // delay each (the first one shorter or longer by the letter's phase when
    // staggered), final copies of c.
    std::u32string MakeFrameString(char32_t a, char32_t c, int start, int random, int final,
                                   int index);
    // The cached one-character text of the block's style; made (and cached)
    // only with a context and a buffer.
    MJAutoInterface2<MJFlash::MJSWFText> GetCharacterText(ZANPublishContext* context,
                                                          MJATextDrawBufferOutput* buffer,
                                                          ZANTextEffectBlock& block, char32_t c);

    // By block, from the last build.
    const std::vector<int>& GetBlockOrder() const { return m_order; }
    const std::vector<std::u32string>& GetFrameStrings() const { return m_frameStrings; }

private:
    struct CachedCharacter
    {
        MJAutoInterface2<const MJATextItemStyle> style;
        char32_t character = 0;
        MJAutoInterface2<MJFlash::MJSWFText> text;
    };

    std::vector<int> m_order;
    std::vector<std::u32string> m_frameStrings;
    // By block, the character a publish run last showed; none at a build.
    static constexpr char32_t ms_none_published = 0xFFFFFFFFu;
    std::vector<char32_t> m_published;
    std::vector<CachedCharacter> m_cache;
    // Where each character's entries lie in m_cache, in the order made: every
    // block asks for its character in every frame.
    std::unordered_map<char32_t, std::vector<std::size_t>> m_cacheByCharacter;
    MJGeometry::MJRandomGenerator m_random;
    std::u32string m_characterSet;
};
