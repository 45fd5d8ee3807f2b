/*
 * Works out at build time which character each letter of a text shows in each frame, so that
 * animating is only a lookup. BuildBlocks seeds the random generator, makes the character set,
 * gives each block a place in the order and writes one string per block, one character per frame.
 * With a publish context it also prepares SWF texts for those characters and caches them by
 * character and style; AnimateBlocks later asks that cache without a context, so it cannot make
 * one that is absent. All random draws come from one generator, so changing their number or
 * sequence changes what a stored seed produces.
 */
#include "basic-effects/effects/ZANTextCombinationEffect.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextCombinationEffectControl.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/MJSWFEditorMovie.h"
#include "editor-core/model/ZANObjectTextSource.h"
#include "editor-core/model/ZANPublishContext.h"
#include "editor-core/model/ZANStoredSetting.h"
#include "flash/MJSWFFontGlyphSource.h"
#include "flash/MJSWFResourceManager.h"
#include "flash/MJSWFStringEncoding.h"
#include "flash/MJSWFText.h"
#include "platform/draw/MJFont.h"
#include "platform/os/MJOSText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
// The punctuation of the random set, as bytes of the Windows-1252 code page
// (the last is the pound sign).
constexpr unsigned char ms_punctuation[] = {0x60, 0x7E, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26,
                                            0x2A, 0x28, 0x29, 0x5F, 0x2D, 0x3D, 0x2B, 0x5B, 0x5D,
                                            0x7B, 0x7D, 0x5C, 0x7C, 0x3B, 0x3A, 0x27, 0x22, 0x2C,
                                            0x2E, 0x3C, 0x3E, 0x2F, 0x3F, 0xA3};

// Decodes to whole code points, so that one element is one shown character however many UTF-8
// bytes it takes. The frame strings rely on this, being indexed by frame.
std::u32string Characters(const MJString& text)
{
    return MJDrawDecodeUtf8(std::string_view(static_cast<const char*>(text), text.GetLength()));
}

MJString Utf8(char32_t c)
{
    const std::string text = MJOSText::EncodeUtf8(c);
    return MJString(text.c_str(), static_cast<int>(text.size()));
}

// Values a file may hold but the panel cannot give.
void KeepInRanges(ZANStructuredFile* file, ZANTextCombinationEffectProperties& p)
{
    using P = ZANTextCombinationEffectProperties;
    const char* record = ZANTextCombinationEffect::ms_type.m_name;
    const P defaults;
    // Any bit outside this mask resets the whole flag word, the character choices and the start
    // option along with the order. A new flag therefore has to be added here, or files that use it
    // lose all their flags on loading.
    const int known = P::RandomStart | P::Lowercase | P::Uppercase | P::Digits | P::Punctuation |
                      P::AllCharacters | P::Reverse | P::OrderMask | P::StaggerDelay |
                      P::RandomiseSpaces;
    // The order is one of three radio buttons.
    if ((p.m_flags & ~known) != 0 || (p.m_flags & P::OrderMask) == P::OrderMask)
    {
        ZANStoredSetting::ReportReplaced(file, record, "characters and order");
        p.m_flags = defaults.m_flags;
    }
    ZANStoredSetting::KeepInRange(file, record, "seed", p.m_seed, P::ms_min_seed, P::ms_max_seed,
                                  defaults.m_seed);
    ZANStoredSetting::KeepInRange(file, record, "letter delay", p.m_letterDelay,
                                  P::ms_min_letter_delay, P::ms_max_letter_delay,
                                  defaults.m_letterDelay);
}
} // namespace

// A read that fails part way throws away the fields already read and leaves a complete default
// record, never a mixture. The defaults then skip the range check.
void ZANTextCombinationEffectProperties::Read(ZANStructuredFile* file)
{
    try
    {
        ZANStructuredFolder folder(*file, 0);
        file->ReadInt(m_flags);
        file->ReadString(m_startString);
        file->ReadString(m_extraCharacters);
        file->ReadInt(m_seed);
        file->ReadInt(m_letterDelay);
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        *this = ZANTextCombinationEffectProperties();
        return;
    }
    KeepInRanges(file, *this);
}

// Must write the same folder and the same sequence of values as Read, which takes them by position
// and type.
void ZANTextCombinationEffectProperties::Write(ZANStructuredFile* file) const
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_flags);
    file->WriteString(m_startString);
    file->WriteString(m_extraCharacters);
    file->WriteInt(m_seed);
    file->WriteInt(m_letterDelay);
}

ZANTextCombinationEffect::ZANTextCombinationEffect() = default;

// Clears the blocks while this class's own members still exist; they are destroyed only after the
// body has run.
ZANTextCombinationEffect::~ZANTextCombinationEffect()
{
    ClearBlocks();
}

const ZANBasicEffectTypeRow ZANTextCombinationEffect::ms_type = {
    {0xF8B979A3, 0xDC5B, 0x4463, {0xA1, 0x36, 0x3D, 0x13, 0x47, 0x6B, 0x77, 0x4B}},
    "Text/Combination",
    false,
    ZANBasicEffectsBitmapTextIcons,
    0};

bool ZANTextCombinationEffect::CreateEditControl(MJAutoPtr2<ZANEffectEditControl>& control)
{
    return ZANTextCombinationEffectControl::MakeEditControl(this, control);
}

// Joins the chosen groups into the string RandomCharacter draws from. Repeats are kept and weigh
// more: lowercase with the extra characters "aa" gives 28 entries, 3 of them "a". The choice of
// all characters takes the 224 codes from 32 to 255 and returns early, so the other groups and the
// extra characters add nothing to it.
void ZANTextCombinationEffect::BuildCharacterSet()
{
    const int flags = GetProperties().m_flags;
    using P = ZANTextCombinationEffectProperties;
    m_characterSet.clear();
    if (flags & P::AllCharacters)
    {
        for (int code = 32; code <= 255; ++code)
            m_characterSet +=
                static_cast<char32_t>(MJFlash::MJSWFCodePageToUnicode(static_cast<uint8_t>(code)));
        return;
    }
    if (flags & P::Lowercase)
        for (char32_t c = U'a'; c <= U'z'; ++c)
            m_characterSet += c;
    if (flags & P::Uppercase)
        for (char32_t c = U'A'; c <= U'Z'; ++c)
            m_characterSet += c;
    if (flags & P::Digits)
        for (char32_t c = U'0'; c <= U'9'; ++c)
            m_characterSet += c;
    if (flags & P::Punctuation)
        for (unsigned char byte : ms_punctuation)
            m_characterSet += static_cast<char32_t>(MJFlash::MJSWFCodePageToUnicode(byte));
    m_characterSet += Characters(GetProperties().m_extraCharacters);
}

// An empty set gives "0" without drawing, which also keeps the remainder below from dividing by
// zero.
char32_t ZANTextCombinationEffect::RandomCharacter()
{
    if (m_characterSet.empty())
        return U'0';
    return m_characterSet[m_random.GetRandomInt() % m_characterSet.size()];
}

// Returns the characters of one letter, frame by frame: "a" for the start frames, then random ones
// that change every delay frames, then "c" for the final frames. The length is the sum of the
// three counts. Each random character costs one draw, so the letters must be built in a fixed
// sequence to repeat for a seed.
std::u32string ZANTextCombinationEffect::MakeFrameString(char32_t a, char32_t c, int start,
                                                         int random, int final, int index)
{
    // A negative count would turn into a huge size in the conversions below.
    start = std::max(0, start);
    random = std::max(0, random);
    final = std::max(0, final);
    std::u32string frames(static_cast<std::size_t>(start), a);
    // A delay below 1 from a file holds each character one frame.
    const int delay = std::max(1, GetProperties().m_letterDelay);
    const bool stagger =
        (GetProperties().m_flags & ZANTextCombinationEffectProperties::StaggerDelay) != 0;
    // The remainder keeps the dividend's sign: letters past the delay hold
    // their first character longer.
    int phase = (delay - (stagger ? index : 0)) % delay;
    while (random > 0)
    {
        const char32_t character = RandomCharacter();
        // The phase is below the delay, so a hold is at least one frame and the loop ends. With a
        // delay of 3, phase 2 and 5 random frames, the holds are 1, 3 and 1.
        const int hold = std::min(random, delay - phase);
        frames.append(static_cast<std::size_t>(hold), character);
        random -= hold;
        phase = 0;
    }
    frames.append(static_cast<std::size_t>(final), c);
    return frames;
}

void ZANTextCombinationEffect::BuildBlocks(ZANPublishContext* context,
                                           const MJATextFormattedFlow& flow,
                                           MJATextDrawBufferOutput* buffer, bool)
{
    const ZANTextCombinationEffectProperties& properties = GetProperties();
    using P = ZANTextCombinationEffectProperties;
    // Spaces become blocks according to this effect's own flag; the caller's wish, the unnamed
    // last parameter, is not used.
    ZANTextEffect::BuildBlocks(context, flow, buffer,
                               (properties.m_flags & P::RandomiseSpaces) != 0);
    // Reseeding on every build, before the order is shuffled and the characters are drawn, makes
    // the same text and settings give the same result each time.
    m_random.Reseed(static_cast<std::uint32_t>(properties.m_seed));
    BuildCharacterSet();
    // The two go together: the second holds indexes into the first.
    m_cache.clear();
    m_cacheByCharacter.clear();

    const std::vector<ZANTextEffectBlock*>& blocks = GetBlocks();
    const int n = static_cast<int>(blocks.size());
    // Holds each block's place, by text order: place 0 settles first. Backward with 4 blocks gives
    // 3, 2, 1, 0.
    m_order.assign(static_cast<std::size_t>(n), 0);
    switch (properties.m_flags & P::OrderMask)
    {
    case P::OrderBackward:
        for (int i = 0; i < n; ++i)
            m_order[i] = n - 1 - i;
        break;
    case P::OrderRandom:
        for (int i = 0; i < n; ++i)
            m_order[i] = i;
        // Swapping keeps every place present exactly once. With no blocks the loop does not run,
        // so the remainder never divides by zero.
        for (int i = 0; i < n; ++i)
            std::swap(m_order[i], m_order[m_random.GetRandomInt() % static_cast<unsigned>(n)]);
        break;
    default:
        for (int i = 0; i < n; ++i)
            m_order[i] = i;
        break;
    }

    const int length = std::max(1, GetEffectLength());
    const std::u32string start = Characters(properties.m_startString);
    // An empty start string has no character to begin with, so it is treated as a random start.
    const bool randomStart = (properties.m_flags & P::RandomStart) != 0 || start.empty();
    // Over 100 frames with a start string, the letters leave their start character during the
    // first 45 frames and settle from frame 55 on. With a random start they all change from frame
    // 0 and settle from frame 10 on.
    const int spread = randomStart ? 0 : length * 45 / 100;
    const int settle = randomStart ? length / 10 : length - spread;

    m_frameStrings.assign(static_cast<std::size_t>(n), std::u32string());
    // Goes with the new strings: the characters recorded from earlier publishing no longer say
    // what the rebuilt blocks show.
    m_published.assign(static_cast<std::size_t>(n), ms_none_published);
    for (int i = 0; i < n; ++i)
    {
        const std::u32string own = Characters(blocks[i]->m_text);
        const char32_t c = own.empty() ? U' ' : own[0];
        const int k = m_order[i];
        // The frame at which the letter takes its own character, spread evenly by place up to the
        // last frame. For 5 letters over 100 frames a random start gives 10, 32, 54, 76 and 99, a
        // start string 55, 66, 77, 88 and 99. A single letter settles at the last frame, and the
        // test keeps n - 1 from being a zero divisor.
        const int e = n > 1 ? settle + (length - settle - 1) * k / (n - 1) : length - 1;
        if (randomStart)
            m_frameStrings[i] = MakeFrameString(0, c, 0, e, length - e, i);
        else
        {
            // The start string repeats along the text: "AB" over 4 letters gives A, B, A, B. For 5
            // letters over 100 frames they begin to change at frames 0, 11, 22, 33 and 45.
            const char32_t a = start[static_cast<std::size_t>(i) % start.size()];
            const int p = n > 1 ? k * spread / (n - 1) : 0;
            m_frameStrings[i] = MakeFrameString(a, c, p, e - p, length - e, i);
        }
        if (context == nullptr)
            continue;
        // A character held for several frames is made once: asked again, the
        // text made would only be found in the cache.
        char32_t made = 0;
        // Until a text has been obtained nothing is skipped, so a character that failed is tried
        // again at its next frame, and the initial 0 is not mistaken for one already made.
        bool kept = false;
        for (char32_t shown : m_frameStrings[i])
        {
            if (kept && shown == made)
                continue;
            kept = static_cast<bool>(GetCharacterText(context, buffer, *blocks[i], shown));
            made = shown;
        }
    }
}

// Returns the SWF text of one character in the style of the block's first item. A cached one is
// returned whatever the other arguments are, so null context and buffer make this a pure lookup.
// Otherwise it is built and cached; a missing context, buffer, source, resource manager or font
// gives an empty result that is not cached.
MJAutoInterface2<MJFlash::MJSWFText>
ZANTextCombinationEffect::GetCharacterText(ZANPublishContext* context,
                                           MJATextDrawBufferOutput* buffer,
                                           ZANTextEffectBlock& block, char32_t c)
{
    if (block.m_items.empty() || !block.m_items[0].m_style)
        return {};
    const ZANTextEffectBlockItem& item = block.m_items[0];
    const MJATextItemStyle& style = *item.m_style;
    // One character can have several entries, one per style. The styles are compared by address
    // first, which spares comparing their contents.
    const auto found = m_cacheByCharacter.find(c);
    if (found != m_cacheByCharacter.end())
        for (const std::size_t at : found->second)
        {
            // The blocks of one text item share its style.
            const MJATextItemStyle* cached = m_cache[at].style.Get();
            if (cached == &style || *cached == style)
                return m_cache[at].text;
        }
    const ZANObjectTextSource* source = GetTextSource();
    if (context == nullptr || buffer == nullptr || source == nullptr)
        return {};
    MJFlash::MJSWFResourceManager* resources = context->GetMovie().GetResourceManager();
    if (resources == nullptr)
        return {};
    MJAutoInterface2<MJFlash::MJSWFFontGlyphSource> glyphs =
        source->CreateGlyphSource(style.GetFontName(), style.GetBold(), style.GetItalic(), false);
    MJAutoInterface2<MJFlash::MJSWFFont> font = resources->GetFont(glyphs.Get());
    if (!font)
        return {};
    MJAutoInterface2<MJFlash::MJSWFText> text(new MJFlash::MJSWFText);
    const MJTextMetrics* metrics = buffer->GetFontMetrics(item.m_font.Get());
    // SWF coordinates are in twips, 20 to a pixel, hence the factor on the ascent here and on the
    // size below. The mask keeps the three colour bytes of the style, and the opacity is always
    // full.
    text->SetFont(font.Get(), style.GetFontSize() / 10, false,
                  MJFlash::MJSWFColour(style.GetColour() & 0xFFFFFFu, 255),
                  MJFlash::MJSWFColour(0, 0, 0, 255), 0, (metrics ? metrics->ascent : 0) * 20);
    // A character that no embedded font of the movie can hold (the code
    // page's undefined bytes; before version 6 any beyond the code page)
    // shows as nothing.
    if (MJFlash::MJSWFFont::CanHold(c, context->GetMovie().GetVersion()))
        text->AddCharacter(c, 0);
    // Measured and cached even when no character was added, so that the later lookup finds an
    // empty text instead of leaving the previous character standing.
    const MJDrawSize size = buffer->GetTextExtent(item.m_font.Get(), Utf8(c));
    text->SetRect(MJRect(0, 0, size.cx * 20, size.cy * 20));
    // The size before the append is the index the new entry is about to get, so this line has to
    // come first.
    m_cacheByCharacter[c].push_back(m_cache.size());
    m_cache.push_back(CachedCharacter{item.m_style, c, text});
    return text;
}

// Puts into each block the character its string holds for this frame. The strings are as
// BuildBlocks left them, so the length passed here should be the effect length they were made for;
// a frame outside a string leaves the block's text as it is.
void ZANTextCombinationEffect::AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame,
                                             int length)
{
    const bool reverse =
        (GetProperties().m_flags & ZANTextCombinationEffectProperties::Reverse) != 0;
    // Reverse only reads the strings from the far end, with the strings built the same way: over
    // 30 frames, frame 0 shows entry 29 and frame 29 shows entry 0.
    const int index = reverse ? length - frame - 1 : frame;
    const bool publishing = IsPublishingFrames();
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        ZANTextEffectBlock& block = *blocks[i];
        // The blocks never move: while a movie is published, a block keeps
        // the matrix its first frame gave it.
        if (!publishing || !block.m_composed)
            UpdateBlockTransformation(block);
        if (i >= m_frameStrings.size() || index < 0 ||
            index >= static_cast<int>(m_frameStrings[i].size()) || block.m_items.empty())
            continue;
        const char32_t c = m_frameStrings[i][static_cast<std::size_t>(index)];
        // Most letters show the character of the frame before.
        if (publishing && i < m_published.size())
        {
            if (m_published[i] == c)
                continue;
            m_published[i] = c;
        }
        // The letter's text becomes the character's: written over in place
        // when it is as long, made again only when it is not.
        const std::string shown = MJOSText::EncodeUtf8(c);
        MJString& text = block.m_items[0].m_text;
        if (c != 0 && text.GetLength() == shown.size())
        {
            for (std::size_t k = 0; k < shown.size(); ++k)
                text.SetAt(static_cast<unsigned>(k), shown[k]);
        }
        else if (text.GetLength() != shown.size() ||
                 std::memcmp(static_cast<const char*>(text), shown.data(), shown.size()) != 0)
            text.SetString(shown.c_str(), static_cast<int>(shown.size()));
        // Without a context this can only find texts that BuildBlocks prepared. If there is none
        // for the character, the block keeps the object it has.
        if (block.m_swfObject)
            if (MJAutoInterface2<MJFlash::MJSWFText> text =
                    GetCharacterText(nullptr, nullptr, block, c))
                block.m_swfObject = text;
    }
}
