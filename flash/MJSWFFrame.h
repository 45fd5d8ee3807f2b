#pragma once
// One frame of a timeline (the main one or a sprite's). Its display-list
// changes, label, exports and init actions are written in the order they were
// asked for, after the definitions the frame needs first and before the
// frame's own actions; the frame ends with ShowFrame. A call with a value out
// of range answers false, is left out, and makes the movie's write fail with
// the reason, so that nothing goes missing unnoticed.

#include "flash/MJFAction.h"
#include "flash/MJSWFBitWriter.h"
#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFSound.h"
#include "flash/MJSWFTransformation.h"

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MJFlash
{

class MJSWFFile;
class MJSWFSoundStreamBlock;
class MJSWFSprite;

class MJSWFFrame
{
public:
    // Placement flags.
    enum PlacementFlags
    {
        kPlaceNew = 1,     // a new character at the depth
        kPlaceModify = 4,  // a change to what stands at the depth
        kPlaceReplace = 5, // a different character in place of the one there
        kPlaceMatrix = 8,  // the matrix is given
        kPlaceColour = 16, // the colour transformation is given
    };

    MJSWFFrame() = default;
    MJSWFFrame(const MJSWFFrame&) = delete;
    MJSWFFrame& operator=(const MJSWFFrame&) = delete;

    // The sprite whose timeline holds the frame (none on the main timeline).
    // A character that is that sprite, or needs it, is refused: the sprite
    // would hold itself and never be freed.
    void SetOwner(const MJSWFEntity* owner) { m_owner = owner; }
    // The frame's place in its timeline, counted from 1 as a user counts
    // frames; 0 for a frame of no timeline.
    void SetNumber(int number) { m_number = number; }
    int GetNumber() const { return m_number; }

    // Every frame is written the same way; kept for the callers that ask.
    void SetSimpleMode() {}
    // An empty label writes none.
    void SetLabel(const char* label);
    // The actions run when the frame is shown.
    MJFActionList* GetFrameActionList() { return &m_actions; }

    // A new character with matrix (and colour transformation when it is not
    // the identity). Clip depth -1 or 0 and ratio -1 mean none; a null or empty
    // name means none.
    bool PlaceObject(MJSWFObject* object, int depth, const MJSWFTransformation& matrix,
                     int clip_depth, int ratio, const char* name,
                     const MJSWFColourTransformation& cxform);
    // The same with the arguments in the other order some callers use.
    bool PlaceObject(MJSWFObject* object, const char* name, int depth,
                     const MJSWFTransformation& matrix, int ratio, int clip_depth,
                     const MJSWFColourTransformation& cxform);
    // One placement record with the flags above; the matrix and the colour
    // transformation are written only when their flag is given.
    bool AddPlacement(int flags, MJSWFObject* object, int depth, const MJSWFTransformation& matrix,
                      int clip_depth, int ratio, const char* name,
                      const MJSWFColourTransformation& cxform);
    // The same with the matrix and the colour transformation already encoded.
    bool AddEncodedPlacement(int flags, MJSWFObject* object, int depth,
                             const MJSWFEncodedMatrix& matrix, int clip_depth, int ratio,
                             const char* name, const MJSWFEncodedColourTransformation& cxform);
    bool RemoveObject(int depth);
    // Exports the entity under the name (movies of version 5 on).
    bool AddExportAsset(MJSWFEntity* entity, const char* name);
    // Actions for clip events of the character placed at the depth in this
    // frame. The flags are the format's clip-event bits (1 load, 2 enter
    // frame, ...; 16 bits in version 5, 32 from version 6); key_code is used
    // with the key-press event. Null (and the write fails) when no such
    // placement is in this frame.
    MJFActionList* AddEventHandler(MJSWFObject* object, int depth, uint32_t event_flags,
                                   int key_code);
    // The index-th block of a streamed sound (index counts the timeline's
    // frames from the one the stream starts in); block 0 also writes the
    // stream's head before it.
    bool AddStreamingSound(MJSWFSoundStreamBlock* block, int index);
    // The same with the actions compiled from the script for the movie's
    // version. False when the script does not compile: nothing is attached
    // and the movie's write fails with the compiler's messages.
    bool AddEventHander(MJSWFObject* object, int depth, uint32_t event_flags, const char* script,
                        int version, int key_code);
    // Actions run once before the sprite is first used (version 6 on).
    MJFActionList* AddInitActions(MJSWFSprite* sprite, int reserved);

    // The first call that failed, empty when none did.
    bool HasError() const { return m_error.GetLength() != 0; }
    const MJString& GetError() const { return m_error; }

    // What must be defined before this frame.
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const;
    // Writes the frame's tags and ShowFrame. A sprite's frame passes exports
    // and init actions on to the main timeline.
    bool WriteTags(MJSWFFile& file, MJSWFBitWriter& out, bool main_timeline) const;

private:
    struct ClipAction
    {
        uint32_t flags;
        int key_code;
        std::unique_ptr<MJFActionList> actions;
    };
    enum class ItemKind : uint8_t
    {
        kPlace,
        kRemove,
        kLabel,
        kExport,
        kInitActions,
        kStreamBlock,
    };
    // What few items carry beside a placement's fields: kept apart, so that a
    // placement (most of a movie's items) stays small.
    struct ItemExtra
    {
        MJString text;
        std::vector<ClipAction> clip_actions;
        std::unique_ptr<MJFActionList> actions;
        MJAutoInterface2<MJSWFSoundStreamBlock> block;
    };
    struct Item
    {
        explicit Item(ItemKind item_kind) : kind(item_kind) {}

        MJAutoInterface2<MJSWFEntity> entity;
        std::unique_ptr<ItemExtra> extra;
        MJSWFEncodedMatrix matrix;
        // The colour transformation's multipliers then offsets, held as the
        // file can store them (15 bits with the sign).
        int16_t cxform[8] = {256, 256, 256, 256, 0, 0, 0, 0};
        int depth = 0; // a stream block's index
        int ratio = -1;
        uint16_t clip_depth = 0;
        ItemKind kind;
        uint8_t flags = 0;

        ItemExtra& Extra();
        const MJString& Text() const;
        bool HasClipActions() const { return extra && !extra->clip_actions.empty(); }
        MJSWFEncodedColourTransformation ColourTransformation() const;
    };

    // A frame's items in blocks that stay where they are made. A publish adds
    // a frame's placements a few at a time, effect after effect over every
    // frame, and one contiguous list would be copied afresh each time it grew.
    class ItemList
    {
    public:
        template <class Block, class Value> class Iterator
        {
        public:
            Iterator(Block* blocks, size_t block, size_t index)
                : m_blocks(blocks), m_block(block), m_index(index)
            {
            }
            Value& operator*() const { return m_blocks[m_block][m_index]; }
            Value* operator->() const { return &m_blocks[m_block][m_index]; }
            Iterator& operator++()
            {
                if (++m_index == m_blocks[m_block].size())
                {
                    ++m_block;
                    m_index = 0;
                }
                return *this;
            }
            bool operator==(const Iterator& other) const = default;

        private:
            Block* m_blocks;
            size_t m_block;
            size_t m_index;
        };
        using iterator = Iterator<std::vector<Item>, Item>;
        using const_iterator = Iterator<const std::vector<Item>, const Item>;

        // Inline: a publish adds most of a frame's items one placement at a
        // time, and only one in many needs a new block.
        Item& Add(ItemKind kind)
        {
            if (!m_blocks.empty() && m_blocks.back().size() != m_blocks.back().capacity())
                return m_blocks.back().emplace_back(kind);
            return AddToNewBlock(kind);
        }
        iterator begin() { return iterator(m_blocks.data(), 0, 0); }
        iterator end() { return iterator(m_blocks.data(), m_blocks.size(), 0); }
        const_iterator begin() const { return const_iterator(m_blocks.data(), 0, 0); }
        const_iterator end() const { return const_iterator(m_blocks.data(), m_blocks.size(), 0); }
        // The last item for which the test holds; null when none does.
        template <class Test> Item* FindLast(Test test)
        {
            for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block)
                for (auto item = block->rbegin(); item != block->rend(); ++item)
                    if (test(*item))
                        return &*item;
            return nullptr;
        }

    private:
        Item& AddToNewBlock(ItemKind kind);

        // No block is empty, and only the last has room.
        std::vector<std::vector<Item>> m_blocks;
    };

    bool Refuse(const char* message);
    // Whether the entity is the owner or needs it, directly or through others.
    bool NeedsOwner(const MJSWFEntity* entity) const
    {
        return m_owner != nullptr && NeedsOwnerOf(entity);
    }
    bool NeedsOwnerOf(const MJSWFEntity* entity) const;
    bool WritePlacement(MJSWFFile& file, MJSWFBitWriter& out, const Item& item) const;
    bool WritePlacementBody(MJSWFFile& file, MJSWFBitWriter& body, const Item& item) const;
    bool WriteStreamBlock(MJSWFFile& file, MJSWFBitWriter& out, const Item& item) const;

    const MJSWFEntity* m_owner = nullptr;
    int m_number = 0;
    ItemList m_items;
    MJFActionList m_actions;
    MJString m_error;
};

} // namespace MJFlash
