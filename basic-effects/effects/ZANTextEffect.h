#pragma once
// What the text effects share: the laid-out text of the instance's object
// cut into blocks (letters, words or lines), each block its own SWF text at
// its own depth above the instance, set by the derived effect for every
// frame (moved, turned, recoloured, hidden or given other text), drawn on
// the stage and placed frame by frame in the movie.
//
// Blocks are working state: a draw builds them, animates them for its frame,
// draws them and lets them go; a publish run keeps them from Publish to
// PublishComplete. Block rectangles are in layout units of the text flow
// (pixels); the movie takes them times 20.

#include "MJUTIL/MJString.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectBaseObject.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"
#include "text/MJATextDrawInfo.h"
#include "text/MJATextFormattedFlow.h"
#include "text/MJATextStyle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MJImage2;
namespace MJFlash
{
class MJSWFTextPieces;
}
class ZANObjectTextSource;

// A piece of one flow block's text that belongs to an effect block.
class ZANTextEffectBlockItem
{
public:
    MJString m_text;
    // The characters' cells on the line.
    MJDrawRect m_layoutRect;
    // What the draw buffer measures the piece's ink to cover.
    MJDrawRect m_inkRect;
    MJATextFont m_font;
    MJAutoInterface2<const MJATextItemStyle> m_style;
    // Each byte's extent from the piece's left edge.
    std::vector<int> m_extents;
};

class ZANTextEffectBlock : public ZANEffectBaseObject
{
public:
    ZANTextEffectBlock() = default;
    ZANTextEffectBlock(const ZANTextEffectBlock&) = delete;
    ZANTextEffectBlock& operator=(const ZANTextEffectBlock&) = delete;
    virtual ~ZANTextEffectBlock() = default;

    // The items' text joined.
    MJString m_text;
    // Unions of the items' rectangles.
    MJDrawRect m_layoutRect;
    MJDrawRect m_inkRect;
    // Of the line of the last item added: its top plus its largest ascent,
    // and the ascent and descent.
    int m_baseline = 0;
    int m_ascent = 0;
    int m_descent = 0;
    // What the effect sets each frame, in layout units of the whole flow.
    MJGeometry::MJTransformation2D m_blockTransformation;
    // Where the block stands in place of the first placement, when the effect
    // places each block on its own (in twips, as a placement's matrix).
    std::optional<MJGeometry::MJTransformation2D> m_placement;
    // 0 draws straight onto the stage; 1 through a scratch picture copied
    // inside the clip rectangle; any other value draws nothing visible.
    int m_drawMode = 0;
    // For draw mode 1, in layout units; the block transformation leaves it.
    MJDrawRect m_clipRect;
    // The derived effects' own.
    int m_userValue = 0;
    std::vector<ZANTextEffectBlockItem> m_items;
    // The block's mask in the movie, a clip layer among the effect's own
    // objects (ZANTextEffect::SetBlockMask); null without one. The stage
    // cuts the block by its draw mode and clip rectangle instead.
    ZANEffectBaseObject* m_mask = nullptr;

    // What UpdateBlockTransformation last worked m_transformation out from
    // and what it gave: a block that did not move keeps it without the
    // matrix work.
    bool m_composed = false;
    int m_composedLeft = 0;
    int m_composedTop = 0;
    MJGeometry::MJTransformation2D m_composedBlock;
    // The placement composed with: the publish run's first placement, which
    // stays as it is while the run lasts and so is not compared, or else
    // the one held here.
    bool m_composedWithPublishPlacement = false;
    MJGeometry::MJTransformation2D m_composedPlacement;
    MJFlash::MJSWFTransformation m_composedResult;
    // The step from layout units to the block's place (the first two steps
    // of every composition) and the layout corner it was made for.
    bool m_layoutKept = false;
    int m_layoutLeft = 0;
    int m_layoutTop = 0;
    MJGeometry::MJTransformation2D m_layoutMatrix;
    // The progress a block effect last set the block to in a publish run.
    std::optional<double> m_publishedProgress;
};

class ZANTextEffect : public ZANEffectBase
{
public:
    enum BlockDivision
    {
        DivideLetters = 0,
        DivideWords = 1,
        DivideLines = 2
    };

    ~ZANTextEffect() override;

    // The text effects' own registration record, "Text/Test". It is never
    // registered, so no project file finds a type by its GUID, and it makes
    // no effect: the text effect itself is only a base.
    static const ZANEffectInfo& GetAbstractTypeInfo();

    // Objects that offer a laid-out text flow.
    bool CanApplyTo(MJAutoInterface2<ZANObject> object) const override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    // None below; above, one depth per character of the text (every block
    // holds at least one). An object without text needs none.
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;
    void PublishComplete(ZANPublishContext& context) override;

    // Cuts the flow into blocks by the division, at depths from the
    // instance's depth + 1 (1 without publish information). White space is
    // left out of letters unless includeSpaces. With a context every block
    // gets its SWF text.
    virtual void BuildBlocks(ZANPublishContext* context, const MJATextFormattedFlow& flow,
                             MJATextDrawBufferOutput* buffer, bool includeSpaces);
    virtual int GetBlockDivision() const;
    // Sets every block for the frame (0 to length - 1) of the effect.
    virtual void AnimateBlocks(std::vector<ZANTextEffectBlock*>& blocks, int frame, int length) = 0;
    virtual void DrawBlocks(std::vector<ZANTextEffectBlock*>& blocks, const ZANDrawInfo& info,
                            MJATextDrawBufferOutput* buffer);
    virtual void DrawBlock(ZANTextEffectBlock& block, MJATextDrawBufferOutput* buffer);
    virtual void ClearBlocks();

    const std::vector<ZANTextEffectBlock*>& GetBlocks() const { return m_blocks; }
    // What the movie places: the blocks in text order, then the derived
    // effect's own objects in the order they were added.
    const std::vector<ZANEffectBaseObject*>& GetEffectObjects() const { return m_effectObjects; }
    // The flow's page rectangle at the last build.
    const MJDrawRect& GetPageRect() const { return m_pageRect; }

    // Copies the source image onto the target inside a convex polygon of the
    // source's coordinates (the target's are moved by offset), blending by
    // the source's alpha; fewer than 3 corners copy nothing.
    static void BlitPolygon(const MJImage2& source, MJImage2& target, const MJDrawPoint* corners,
                            int count, const MJDrawPoint& offset);

protected:
    ZANTextEffect();

    ZANTextEffectBlock* CreateBlock(int depth);
    // Appends an object of the derived effect's own to what the movie
    // places, after the blocks: the effect owns it until its blocks are
    // cleared (after a drawing, when a publish run completes), and
    // RemoveEffectSWFObjects takes it away with them.
    ZANEffectBaseObject* AddEffectObject(std::unique_ptr<ZANEffectBaseObject> object);
    // Gives the block a mask, added as AddEffectObject adds an object; a
    // mask the block had stays among the objects.
    ZANEffectBaseObject* SetBlockMask(ZANTextEffectBlock& block,
                                      std::unique_ptr<ZANEffectBaseObject> mask);
    // Adds count bytes of the accessor's current flow block from first on.
    void AddBlockText(ZANTextEffectBlock& block, const MJATextFormattedFlow::Accessor& accessor,
                      int first, int count, ZANPublishContext* context,
                      MJATextDrawBufferOutput* buffer);
    // The block's SWF transformation from its block transformation: the text
    // at the block's layout origin, the block transformation, then the
    // block's own placement or else the first placement's.
    void UpdateBlockTransformation(ZANTextEffectBlock& block);
    // The same for a block whose block transformation was just set anew
    // (one that moves in every frame): composed without first asking
    // whether the block already holds it.
    void ComposeBlockTransformation(ZANTextEffectBlock& block);
    // The text source of the instance's object; null when it has none.
    const ZANObjectTextSource* GetTextSource() const;
    // While Publish walks the frames: the effect's settings, placements and
    // blocks' text stay as they are, so that what a block was set to from
    // the same inputs in an earlier frame still holds.
    bool IsPublishingFrames() const { return m_publishPlacement.has_value(); }

private:
    // With keep, a block whose inputs are those it was last composed from
    // keeps its matrix, and the inputs of a new one are kept.
    void SetBlockTransformation(ZANTextEffectBlock& block, bool keep);
    // Writes the block's SWF text from its items, every item placed from
    // the block's own layout origin.
    void MakeBlockText(ZANTextEffectBlock& block, ZANPublishContext& context,
                       MJATextDrawBufferOutput* buffer);
    void WriteBlockRecords(ZANTextEffectBlock& block, MJFlash::MJSWFTextPieces& text,
                           ZANPublishContext& context, MJATextDrawBufferOutput* buffer);

    std::vector<ZANTextEffectBlock*> m_blocks;
    std::vector<std::unique_ptr<ZANTextEffectBlock>> m_ownedBlocks;
    std::vector<std::unique_ptr<ZANEffectBaseObject>> m_ownedObjects;
    std::vector<ZANEffectBaseObject*> m_effectObjects;
    MJDrawRect m_pageRect;
    // The source that a build reads, for the glyph sources of its fonts.
    const ZANObjectTextSource* m_buildSource = nullptr;
    // Whether a character the movie cannot show was left out in this run.
    std::string m_droppedCharacters; // left out of the movie, each once
    // The first placement's transformation while Publish walks the frames.
    std::optional<MJGeometry::MJTransformation2D> m_publishPlacement;
};
