/*
 * Gathers the contents of one timeline frame as a list of items, then turns that list into tags of
 * the movie file. The adding calls check their arguments first and append an item when they pass;
 * clip event handlers instead attach to a placement already in the list, so that placement has to
 * be added before them. WriteTags walks the items in the order they were added, then writes the
 * frame's own actions and ShowFrame. A refused call records its reason in m_error, which the
 * writing step tests before it puts out anything. Writing also needs the file to have given ids to
 * the characters used, since an id of 0 makes it fail.
 */
#include "flash/MJSWFFrame.h"

#include "flash/MJFTag.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFScript.h"
#include "flash/MJSWFSprite.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MJFlash
{

namespace
{
bool IsNone(const char* text)
{
    return text == nullptr || *text == 0;
}
} // namespace

// Makes the extra part on first use, so calling this on a plain placement costs it an allocation.
// Code that just reads goes through Text() or HasClipActions(), which cope with a missing extra
// part.
MJSWFFrame::ItemExtra& MJSWFFrame::Item::Extra()
{
    if (!extra)
        extra = std::make_unique<ItemExtra>();
    return *extra;
}

// Returns a reference, so an item without extras answers with one shared empty string that
// outlives the call. That keeps the method const and free of allocation.
const MJString& MJSWFFrame::Item::Text() const
{
    static const MJString none;
    return extra ? extra->text : none;
}

// Widens the stored 16-bit values back to the encoded form the bit writer takes: entries 0 to 3
// are the multipliers, 4 to 7 the offsets, the layout AddEncodedPlacement stores.
MJSWFEncodedColourTransformation MJSWFFrame::Item::ColourTransformation() const
{
    MJSWFEncodedColourTransformation e;
    for (int i = 0; i < 4; ++i)
    {
        e.mult[i] = cxform[i];
        e.add[i] = cxform[4 + i];
    }
    return e;
}

// Called when there is no block or the last one is full, so its size is its capacity and doubling
// gives 16, 32, 64 and so on up to 1024. Reserving up front matters: Add stops at the capacity, so
// a block's items are not moved. When m_blocks itself grows, the inner vectors are moved and keep
// their storage, so references to items stay valid.
MJSWFFrame::Item& MJSWFFrame::ItemList::AddToNewBlock(ItemKind kind)
{
    // Each block twice the last, up to a size worth no more waste.
    const size_t size = m_blocks.empty() ? 16 : std::min<size_t>(m_blocks.back().size() * 2, 1024);
    m_blocks.emplace_back().reserve(size);
    return m_blocks.back().emplace_back(kind);
}

// Keeps the first reason, as later refusals may just follow from it. The false result lets callers
// return this call directly.
bool MJSWFFrame::Refuse(const char* message)
{
    if (!HasError())
        m_error = message;
    return false;
}

// Reached through NeedsOwner, which has already made sure that there is an owner.
bool MJSWFFrame::NeedsOwnerOf(const MJSWFEntity* entity) const
{
    return MJSWFNeeds(entity, m_owner);
}

// A frame holds at most one label item. A second call changes its text where it stands, so the
// label keeps its first place among the tags. Clearing an existing label leaves an item with empty
// text, which WriteTags skips.
void MJSWFFrame::SetLabel(const char* label)
{
    for (Item& item : m_items)
    {
        if (item.kind == ItemKind::kLabel)
        {
            item.Extra().text = label != nullptr ? label : "";
            return;
        }
    }
    if (IsNone(label))
        return;
    m_items.Add(ItemKind::kLabel).Extra().text = label;
}

// The flags come to 1 | 8 = 9 for an identity colour transformation and to 9 | 16 = 25 for another
// one.
bool MJSWFFrame::PlaceObject(MJSWFObject* object, int depth, const MJSWFTransformation& matrix,
                             int clip_depth, int ratio, const char* name,
                             const MJSWFColourTransformation& cxform)
{
    // A new character starts with the identity colour transformation.
    const int flags = kPlaceNew | kPlaceMatrix | (cxform.IsIdentity() ? 0 : kPlaceColour);
    return AddPlacement(flags, object, depth, matrix, clip_depth, ratio, name, cxform);
}

// Ratio and clip depth also trade places here, not just the name. Both are ints, so the compiler
// does not notice when a caller mixes up the two orders.
bool MJSWFFrame::PlaceObject(MJSWFObject* object, const char* name, int depth,
                             const MJSWFTransformation& matrix, int ratio, int clip_depth,
                             const MJSWFColourTransformation& cxform)
{
    return PlaceObject(object, depth, matrix, clip_depth, ratio, name, cxform);
}

bool MJSWFFrame::AddPlacement(int flags, MJSWFObject* object, int depth,
                              const MJSWFTransformation& matrix, int clip_depth, int ratio,
                              const char* name, const MJSWFColourTransformation& cxform)
{
    return AddEncodedPlacement(flags, object, depth, matrix.Encode(), clip_depth, ratio, name,
                               cxform.Encode());
}

// Every check comes before the item is added, so a refused call leaves no half-filled item in the
// list. The matrix and colour values are stored even without their flags, but are then not
// written.
bool MJSWFFrame::AddEncodedPlacement(int flags, MJSWFObject* object, int depth,
                                     const MJSWFEncodedMatrix& matrix, int clip_depth, int ratio,
                                     const char* name,
                                     const MJSWFEncodedColourTransformation& cxform)
{
    // The first test turns away unknown bits, such as 2 or 32; the second wants at least one of
    // new and modify. So 9 (new with matrix) and 5 (replace, which is 1 | 4) pass, while 8 alone
    // is refused.
    if ((flags & ~(kPlaceNew | kPlaceModify | kPlaceMatrix | kPlaceColour)) != 0 ||
        (flags & (kPlaceNew | kPlaceModify)) == 0)
        return Refuse("A placement has flags that are neither a new character nor a change.");
    if ((flags & kPlaceNew) != 0 && object == nullptr)
        return Refuse("A placement of a new character has no character.");
    if (depth < 0 || depth > 0xFFFF)
        return Refuse("A placement depth is outside 0 to 65535.");
    if (clip_depth < -1 || clip_depth > 0xFFFF)
        return Refuse("A clip depth is outside 1 to 65535.");
    if (ratio < -1 || ratio > 0xFFFF)
        return Refuse("A placement ratio is outside 0 to 65535.");
    if ((flags & kPlaceNew) != 0 && NeedsOwner(object))
        return Refuse("A sprite cannot contain itself.");
    // Made in place: effects add placements to every frame they cover.
    Item& item = m_items.Add(ItemKind::kPlace);
    item.flags = flags;
    // A pure change keeps no character even if the caller passed one: it acts on whatever stands
    // at the depth.
    if ((flags & kPlaceNew) != 0)
        item.entity.Assign(object);
    item.depth = depth;
    item.matrix = matrix;
    // The file holds no more than 15 bits with the sign of each.
#if defined(__SSE2__)
    // All eight at once: narrowed with saturation to 16 bits, then clamped.
    static_assert(sizeof cxform.mult == 16 && sizeof cxform.add == 16 && sizeof item.cxform == 16);
    // The pack puts the multipliers in the low four lanes and the offsets in the high four, the
    // order of item.cxform. Saturation is needed for the clamp to work: 70000 becomes 32767 and
    // then 16383, whereas cutting it to 16 bits would give 4464, which the clamp would let
    // through. The loads and the store are the unaligned kind, as nothing here promises 16-byte
    // alignment.
    const __m128i narrowed =
        _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cxform.mult)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(cxform.add)));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(item.cxform),
        _mm_min_epi16(_mm_max_epi16(narrowed, _mm_set1_epi16(-16384)), _mm_set1_epi16(16383)));
#else
    // Clamps before narrowing, so the results equal those of the SSE2 branch.
    for (int i = 0; i < 4; ++i)
    {
        item.cxform[i] = static_cast<int16_t>(std::clamp(cxform.mult[i], -16384, 16383));
        item.cxform[4 + i] = static_cast<int16_t>(std::clamp(cxform.add[i], -16384, 16383));
    }
#endif
    // Both -1 and 0 mean no clipping and are stored as 0, which frees the unsigned 16-bit field to
    // hold depths up to 65535.
    item.clip_depth = static_cast<uint16_t>(clip_depth > 0 ? clip_depth : 0);
    // Stays an int because 0 is a real ratio that gets written; -1 alone stands for none.
    item.ratio = ratio;
    if (!IsNone(name))
        item.Extra().text = name;
    return true;
}

bool MJSWFFrame::RemoveObject(int depth)
{
    if (depth < 0 || depth > 0xFFFF)
        return Refuse("A depth to remove is outside 0 to 65535.");
    m_items.Add(ItemKind::kRemove).depth = depth;
    return true;
}

bool MJSWFFrame::AddExportAsset(MJSWFEntity* entity, const char* name)
{
    if (entity == nullptr)
        return Refuse("An export has no character.");
    if (IsNone(name))
        return Refuse("An export has no name.");
    if (NeedsOwner(entity))
        return Refuse("A sprite cannot contain itself.");
    Item& item = m_items.Add(ItemKind::kExport);
    item.entity.Assign(entity);
    item.Extra().text = name;
    return true;
}

// The returned list belongs to the frame. It is allocated on its own, so the pointer survives
// further handlers being added to the same placement.
MJFActionList* MJSWFFrame::AddEventHandler(MJSWFObject* object, int depth, uint32_t event_flags,
                                           int key_code)
{
    if (event_flags == 0)
    {
        Refuse("A clip event handler has no event.");
        return nullptr;
    }
    if (key_code < 0 || key_code > 255)
    {
        Refuse("A clip event key code is outside 0 to 255.");
        return nullptr;
    }
    // Searches from the newest item back, so if the character was placed twice at this depth, the
    // later placement gets the handler. A change without the new flag does not match, even at the
    // same depth.
    Item* placement = m_items.FindLast(
        [&](const Item& item)
        {
            return item.kind == ItemKind::kPlace && item.depth == depth &&
                   (item.flags & kPlaceNew) != 0 && item.entity.Get() == object;
        });
    if (placement != nullptr)
    {
        std::vector<ClipAction>& clip_actions = placement->Extra().clip_actions;
        clip_actions.push_back(
            ClipAction{event_flags, key_code, std::make_unique<MJFActionList>()});
        return clip_actions.back().actions.get();
    }
    Refuse("A clip event handler names a character that this frame does not place at the "
           "depth.");
    return nullptr;
}

// Compiles into a local list first and looks for the placement afterwards, so a script that fails
// leaves no empty handler behind. The records are then moved into the handler's list.
bool MJSWFFrame::AddEventHander(MJSWFObject* object, int depth, uint32_t event_flags,
                                const char* script, int version, int key_code)
{
    MJFActionList compiled;
    MJString errors;
    MJSWFScript compiler(version, script, "", nullptr);
    if (!compiler.TransferActionRecords(&compiled, errors))
    {
        MJString message("A clip event's script does not compile: ");
        message += errors;
        if (!HasError())
            m_error = message;
        return false;
    }
    MJFActionList* actions = AddEventHandler(object, depth, event_flags, key_code);
    if (actions == nullptr)
        return false;
    actions->TakeRecords(compiled);
    return true;
}

bool MJSWFFrame::AddStreamingSound(MJSWFSoundStreamBlock* block, int index)
{
    if (block == nullptr || block->GetSound() == nullptr)
        return Refuse("A stream block has no sound.");
    if (index < 0)
        return Refuse("A stream block's index is negative.");
    Item& item = m_items.Add(ItemKind::kStreamBlock);
    item.Extra().block.Assign(block);
    // A stream block has no depth of its own, so the field carries its index; WriteStreamBlock
    // reads it back from there.
    item.depth = index;
    return true;
}

// The checks run before any output, and the one on the frame rate also guards the division below.
// A sound without a sample rate reports its own error text if it has one.
bool MJSWFFrame::WriteStreamBlock(MJSWFFile& file, MJSWFBitWriter& out, const Item& item) const
{
    const MJSWFSound& sound = *item.extra->block->GetSound();
    if (sound.GetSampleRate() == 0)
        return file.Fail(sound.GetErrorText().GetLength() != 0
                             ? sound.GetErrorText()
                             : MJString("A streamed sound has no samples."));
    if (file.GetVersion() < 4)
        return file.Fail("Uncompressed sound streams need a movie of version 4 or later.");
    const int rate = file.GetFrameRate();
    if (rate <= 0)
        return file.Fail("A sound cannot stream in a movie of frame rate 0.");
    if (item.depth == 0)
    {
        // The stream's head: playback and stream formats alike.
        const uint32_t format = static_cast<uint32_t>(sound.GetRateCode()) << 2 |
                                (sound.GetBitsPerSample() == 16 ? 2u : 0u) |
                                (sound.GetChannels() == 2 ? 1u : 0u);
        MJSWFBitWriter body;
        // Bit 0 marks stereo, bit 1 marks 16-bit samples and the rate code sits above them. For
        // rate code 3 with 16-bit stereo, that is 12 | 2 | 1 = 0x0F here and 0x3F in the next
        // byte.
        body.WriteUI8(format);
        body.WriteUI8(0x30 | format); // uncompressed little-endian
        // The average number of samples in a frame: 44100 samples a second at 12 frames a second
        // give 3675. The result is held within the 16-bit field.
        const double per_frame = static_cast<double>(sound.GetSampleRate()) / rate;
        body.WriteUI16(static_cast<uint32_t>(MJSWFBitWriter::RoundSaturate(per_frame, 0, 0xFFFF)));
        MJFTag head(MJFTag::kSoundStreamHead2, std::move(body.GetBytes()));
        file.PatchStreamingTag(head);
        head.WriteTo(out);
    }
    uint32_t first = 0, end = 0;
    sound.GetBlockRange(item.depth, rate, first, end);
    // An empty range is not an error: a timeline may run on after the sound ends, and such frames
    // get no block. For index 0 the head has been written by then and stays.
    std::vector<uint8_t> samples = sound.GetSampleBytes(first, end);
    if (samples.empty())
        return true; // past the sound's end
    MJFTag block(MJFTag::kSoundStreamBlock, std::move(samples), true);
    file.PatchStreamingTag(block);
    block.WriteTo(out);
    return true;
}

// The frame owns the returned list, and the caller fills it before the movie is written. The item
// produces its tag even if the list stays empty.
MJFActionList* MJSWFFrame::AddInitActions(MJSWFSprite* sprite, int reserved)
{
    if (sprite == nullptr)
    {
        Refuse("Init actions have no sprite.");
        return nullptr;
    }
    if (NeedsOwner(sprite))
    {
        Refuse("A sprite cannot contain itself.");
        return nullptr;
    }
    Item& item = m_items.Add(ItemKind::kInitActions);
    item.entity.Assign(sprite);
    item.Extra().actions = std::make_unique<MJFActionList>();
    return item.extra->actions.get();
}

// Lists entities in item order, repeats included: a character placed twice appears twice. Labels,
// removals and pure changes hold none. A streamed sound sits in the extra part and is not
// reported, as its data goes out inside the frame's own stream tags.
void MJSWFFrame::CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const
{
    for (const Item& item : m_items)
        if (item.entity)
            dependencies.push_back(item.entity.Get());
}

bool MJSWFFrame::WritePlacement(MJSWFFile& file, MJSWFBitWriter& out, const Item& item) const
{
    // Placements are most of a movie: the body goes straight into the output
    // rather than through a buffer of its own, and is taken back on failure.
    const size_t start = MJFTag::BeginBody(out);
    if (!WritePlacementBody(file, out, item))
    {
        out.Truncate(start);
        return false;
    }
    MJFTag::EndBody(out, start, MJFTag::kPlaceObject2, false);
    return true;
}

// The fields must follow in the format's fixed order: depth, character id, matrix, colour
// transformation, ratio, name, clip depth, clip actions. A reader learns from the flags byte which
// are present, so the condition for writing a field has to match the one that set its bit.
bool MJSWFFrame::WritePlacementBody(MJSWFFile& file, MJSWFBitWriter& body, const Item& item) const
{
    const int version = file.GetVersion();
    const bool has_name = item.Text().GetLength() != 0;
    const bool has_clip_actions = item.HasClipActions();
    // The file's bits differ from the PlacementFlags values and are mapped one by one: kPlaceNew
    // (1) becomes 0x02 and kPlaceModify (4) becomes 0x01. A new character with a matrix and a name
    // gives 0x02 | 0x04 | 0x20 = 0x26.
    uint32_t flags = 0;
    if (has_clip_actions)
        flags |= 0x80;
    if (item.clip_depth > 0)
        flags |= 0x40;
    if (has_name)
        flags |= 0x20;
    if (item.ratio >= 0)
        flags |= 0x10;
    if ((item.flags & kPlaceColour) != 0)
        flags |= 0x08;
    if ((item.flags & kPlaceMatrix) != 0)
        flags |= 0x04;
    if ((item.flags & kPlaceNew) != 0)
        flags |= 0x02;
    if ((item.flags & kPlaceModify) != 0)
        flags |= 0x01;
    body.WriteUI8(flags);
    body.WriteUI16(static_cast<uint32_t>(item.depth));
    if ((item.flags & kPlaceNew) != 0)
    {
        const uint16_t id = file.GetCharacterId(item.entity.Get());
        if (id == 0)
            return file.Fail("A placed character has no definition.");
        body.WriteUI16(id);
    }
    if ((item.flags & kPlaceMatrix) != 0)
        body.WriteMatrix(item.matrix);
    if ((item.flags & kPlaceColour) != 0)
        body.WriteColourTransformation(item.ColourTransformation(), true);
    if (item.ratio >= 0)
        body.WriteUI16(static_cast<uint32_t>(item.ratio));
    if (has_name)
    {
        std::string name;
        if (!file.EncodeString(item.Text(), name, "A placement name"))
            return false;
        body.WriteTerminated(name);
    }
    if (item.clip_depth > 0)
        body.WriteUI16(static_cast<uint32_t>(item.clip_depth));
    if (has_clip_actions)
    {
        if (version < 5)
            return file.Fail("Clip event handlers need a movie of version 5 or later.");
        const bool wide = version >= 6;
        // The union of the events of all handlers goes ahead of the records: handlers for 1 and 2
        // give 3.
        uint32_t all_flags = 0;
        for (const ClipAction& action : item.extra->clip_actions)
            all_flags |= action.flags;
        // Fails rather than letting a 16-bit field drop the upper events.
        if (!wide && all_flags > 0xFFFF)
            return file.Fail("Clip events above the first 16 need a movie of version 6 or later.");
        // A reserved field that the format wants as zero.
        body.WriteUI16(0);
        wide ? body.WriteUI32(all_flags) : body.WriteUI16(all_flags);
        for (const ClipAction& action : item.extra->clip_actions)
        {
            wide ? body.WriteUI32(action.flags) : body.WriteUI16(action.flags);
            // The record's size, filled in when it is written.
            const size_t size_at = body.GetSize();
            body.WriteUI32(0);
            // The key code goes with the key-press event, which exists from version 6.
            if (wide && (action.flags & 0x20000) != 0)
                body.WriteUI8(static_cast<uint32_t>(action.key_code));
            if (!action.actions->WriteTo(file, body, true))
                return false;
            body.Align();
            // The size leaves out its own four bytes but counts the key code, if there is one.
            // With the field at 40 and the record ending at 61, it is 61 - 40 - 4 = 17. Aligning
            // first makes the count cover whole bytes.
            body.PatchUI32(size_at, static_cast<uint32_t>(body.GetSize() - size_at - 4));
        }
        // A zero flags field, as wide as those of the records, ends the list.
        wide ? body.WriteUI32(0) : body.WriteUI16(0);
    }
    return true;
}

// A false result can leave the tags of earlier items in the output, since just the tag being
// written is taken back.
bool MJSWFFrame::WriteTags(MJSWFFile& file, MJSWFBitWriter& out, bool main_timeline) const
{
    if (HasError())
        return file.Fail(m_error);
    for (const Item& item : m_items)
    {
        switch (item.kind)
        {
        case ItemKind::kPlace:
            if (!WritePlacement(file, out, item))
                return false;
            break;
        case ItemKind::kRemove:
        {
            // The body is the 16-bit depth alone, hence the length of 2.
            MJFTag::WriteHeader(out, MJFTag::kRemoveObject2, 2, false);
            out.WriteUI16(static_cast<uint32_t>(item.depth));
            break;
        }
        case ItemKind::kLabel:
        {
            if (item.Text().GetLength() == 0)
                break;
            // Encoded before the tag is begun, so a failure has nothing to take back.
            std::string label;
            if (!file.EncodeString(item.Text(), label, "A frame label"))
                return false;
            const size_t start = MJFTag::BeginBody(out);
            out.WriteTerminated(label);
            MJFTag::EndBody(out, start, MJFTag::kFrameLabel, false);
            break;
        }
        case ItemKind::kExport:
        {
            if (file.GetVersion() < 5)
                return file.Fail("Exports need a movie of version 5 or later.");
            const uint16_t id = file.GetCharacterId(item.entity.Get());
            if (id == 0)
                return file.Fail("An exported character has no definition.");
            std::string name;
            if (!file.EncodeString(item.Text(), name, "An export name"))
                return false;
            // Built in a buffer of its own because the finished tag may go to the main timeline
            // instead of this output.
            MJSWFBitWriter body;
            // The number of exports in the tag: each export item writes its own.
            body.WriteUI16(1);
            body.WriteUI16(id);
            body.WriteTerminated(name);
            const MJFTag tag(MJFTag::kExportAssets, std::move(body.GetBytes()));
            main_timeline ? tag.WriteTo(out) : file.AddMainTimelineTag(tag);
            break;
        }
        case ItemKind::kStreamBlock:
            if (!WriteStreamBlock(file, out, item))
                return false;
            break;
        case ItemKind::kInitActions:
        {
            if (file.GetVersion() < 6)
                return file.Fail("Init actions need a movie of version 6 or later.");
            const uint16_t id = file.GetCharacterId(item.entity.Get());
            if (id == 0)
                return file.Fail("Init actions name a sprite that has no definition.");
            // Buffered like an export, as a sprite's frame hands this tag to the file too.
            MJSWFBitWriter body;
            body.WriteUI16(id);
            if (!item.extra->actions->WriteTo(file, body, true))
                return false;
            const MJFTag tag(MJFTag::kDoInitAction, std::move(body.GetBytes()));
            main_timeline ? tag.WriteTo(out) : file.AddMainTimelineTag(tag);
            break;
        }
        }
    }
    // Comes after the items, so the frame's display changes precede its actions in the file. An
    // empty list writes no tag.
    if (!m_actions.IsEmpty())
    {
        const size_t start = MJFTag::BeginBody(out);
        if (!m_actions.WriteTo(file, out, true))
        {
            out.Truncate(start);
            return false;
        }
        MJFTag::EndBody(out, start, MJFTag::kDoAction, false);
    }
    MJFTag::WriteHeader(out, MJFTag::kShowFrame, 0, false);
    return true;
}

} // namespace MJFlash
