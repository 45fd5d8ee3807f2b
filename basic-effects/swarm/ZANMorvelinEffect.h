#pragma once
// The swarm effects: over the frames of the effect the instance is replaced
// by many copies of its object, each with a transformation of its own in
// every frame. The base draws a frame on the stage (masked to the effect's
// area through an off-screen buffer when the type asks), publishes one
// placement of the instance's SWF object per copy and frame on depths of its
// own above the instance (under a rectangular mask when asked), and chains to
// the swarm effect before it on the instance so that copies can start where
// that one left them. A type supplies its settings record, its motion
// (PrepareCopies, ComputeCopies) and whether its copies are masked.
//
// The motion data of a type is rebuilt at the start of every drawing,
// publish run and GetFinalCopies: it depends on the object's size, the
// movie's frame rate and the effect before, none of which tells the effect
// when it changes.

#include "editor-core/model/ZANEffect.h"
#include "geometry/MJTransformation2D.h"

#include <memory>
#include <vector>

// The part of every swarm settings record that the base reads: how many
// copies, and the size of the effect's area in twips. It is stored first, in
// a folder of its own.
class ZANMorvelinEffectProperties
{
public:
    bool operator==(const ZANMorvelinEffectProperties&) const = default;
    // The most copies and the largest area side the panels offer.
    static constexpr int ms_max_copies = 100;
    static constexpr int ms_min_area = 20;
    static constexpr int ms_max_area = 20000;

    explicit ZANMorvelinEffectProperties(int copies = 20) : m_numberOfCopies(copies) {}
    ZANMorvelinEffectProperties(const ZANMorvelinEffectProperties&) = default;
    ZANMorvelinEffectProperties& operator=(const ZANMorvelinEffectProperties&) = default;
    virtual ~ZANMorvelinEffectProperties() = default;

    // A record that fails to read gives 10 copies and keeps the area it had.
    virtual void Read(ZANStructuredFile* file);
    virtual void Write(ZANStructuredFile* file) const;
    // Read as the part of the named record (the effect type), for the load's
    // report: a folder that fails to read gives 10 copies as above, and a
    // number of copies or an area side the panels cannot give becomes that
    // of defaults, each with a line in the report.
    void ReadSwarmPart(ZANStructuredFile* file, const char* record,
                       const ZANMorvelinEffectProperties& defaults);

    // The values used, inside the panels' ranges; the stored ones are kept as
    // they were read.
    int GetCopiesUsed() const;
    int GetAreaWidthUsed() const;
    int GetAreaHeightUsed() const;

    int m_numberOfCopies;
    int m_areaWidth = 4000;
    int m_areaHeight = 4000;
};

class ZANMorvelinEffect : public ZANEffectBase
{
public:
    // One copy in one frame.
    struct CopyState
    {
        // A copy that is not visible is neither drawn nor shown.
        bool m_visible = true;
        // From the object's own twips to the instance's timeline; it ends
        // with the transformation of the effect's first placement.
        MJGeometry::MJTransformation2D m_transformation;
        // Larger keys stand further back.
        double m_depthKey = 0;
    };

    ~ZANMorvelinEffect() override;

    MJAutoInterface2<ZANPlacement> ChangePlacement(MJAutoInterface2<ZANPlacement> placement,
                                                   int index,
                                                   MJEditor::MJCommand* command) override;
    void SetEffectLength(int length, MJEditor::MJCommand* command) override;
    void DrawInstance(const ZANDrawInfo& info) const override;
    void Publish(ZANPublishContext& context, MJFlash::MJSWFSequence* sequence) override;
    void GetExtraPublishDepthLevels(ZANPublishContext& context, int& below, int& above) override;
    void RemoveEffectSWFObjects(MJFlash::MJSWFFrame* frame) override;
    void PublishComplete(ZANPublishContext& context) override;

    // The records of the effect's last frame, unsorted (record i belongs to
    // copy i); with a relative transformation each is followed by its
    // inverse.
    void GetFinalCopies(std::vector<CopyState>& copies,
                        const MJGeometry::MJTransformation2D* relative);
    // The swarm effect this one continues: the one set, else the effect right
    // before it on its instance when that is a swarm effect. Not counted: the
    // instance holds it.
    ZANMorvelinEffect* GetPreviousEffect() const;
    void SetPreviousEffect(ZANMorvelinEffect* effect);
    // The previous effect's final copies seen from this effect's first
    // placement; for a copy that belongs to no instance, those its source's
    // predecessor had when the copy was made. Empty when there is none.
    void GetPreviousCopies(std::vector<CopyState>& copies);
    // The same, fetched once for a whole publish run: while one runs, the
    // copies fetched at its start; otherwise those fetched into the scratch.
    const std::vector<CopyState>& PreviousCopies(std::vector<CopyState>& scratch);
    // The same in this effect's timeline: the previous effect's final copies
    // as they are, or a copy's carried ones moved with its first placement.
    void GetPreviousCopiesInTimeline(std::vector<CopyState>& copies);
    // Nothing: the motion data is rebuilt at every use.
    virtual void OnPreviousEffectChanged() {}

    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }
    const std::vector<ZANEffectBaseObject*>& GetCopyObjects() const { return m_copyObjects; }
    int GetMaskDepth() const { return m_maskDepth; }

    virtual const ZANMorvelinEffectProperties& GetProperties() const = 0;
    virtual bool IsMaskedToArea() const = 0;

    // The frame rate of the movie that holds the instance's object; 1 when
    // there is none or it is 0.
    int GetFrameRate() const;

protected:
    ZANMorvelinEffect();

    // Brings the type's motion data up to date when the effect is dirty and
    // clears the flag.
    virtual void PrepareCopies() = 0;
    // One record per copy for the frame (0 to length - 1 from the effect's
    // first frame).
    virtual void ComputeCopies(std::vector<CopyState>& copies, int frame, int length) = 0;
    // Larger depth keys first.
    virtual void SortCopies(std::vector<CopyState>& copies);
    virtual void CreateCopyObjects(ZANPublishContext& context);
    virtual void UpdateCopyObjects(int frame, int length, int firstDepth);
    virtual void DeleteCopyObjects();

    // The placements' preview rectangle grown (or shrunk) to the area.
    MJDrawRect GetPreviewBoundingRect() override;

    // For a copy: keeps, as data, the final copies of the effect the source
    // continues, so that the copy never reaches into the source's document
    // (a preview is published on another thread).
    void TakePreviousFrom(const ZANMorvelinEffect& source);

    // The instance's object's bounds in twips; empty without one.
    MJDrawRect GetObjectBounds() const;
    // Marks the motion data out of date and rebuilds it.
    void RefreshCopies();

private:
    void Draw(const ZANDrawInfo& info);

    // Owned; one per copy during a publish run.
    std::vector<ZANEffectBaseObject*> m_copyObjects;
    bool m_dirty = true;
    ZANMorvelinEffect* m_previousEffect = nullptr;
    int m_maskDepth = -1;
    // A copy's predecessor's final copies, relative to its first placement.
    bool m_hasPreviousCopies = false;
    bool m_askingPrevious = false;
    std::vector<CopyState> m_previousCopies;
    // The previous effect's final copies, fetched once while this effect
    // publishes its frames: they stay the same from frame to frame.
    bool m_holdingPrevious = false;
    std::vector<CopyState> m_heldPrevious;
    // A published frame's copies, kept so that each frame allocates nothing.
    std::vector<CopyState> m_frameCopies;
};
