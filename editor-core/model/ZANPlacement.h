#pragma once
// One key of an effect: at a frame the instance stands with a transformation,
// a colour transformation and a morph ratio, or is hidden. Placements are
// counted; each keeps a counted link to the effect that holds it, which
// CleanUp cuts before the project goes.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/model/ZANColourTransformation.h"
#include "editor-core/model/ZANTransformation.h"

class ZANEffect;
class ZANStructuredFile;

class ZANPlacement : public MJReferenceClass2
{
public:
    enum Type : int
    {
        // Shows the instance with the placement's transformation.
        TypeShow = 0,
        // Takes the instance off the stage.
        TypeHide = 1
    };

    // A shown key at frame 0 with identity transformations and morph ratio -1,
    // in no effect.
    ZANPlacement();
    // Copies everything, the effect link included.
    ZANPlacement(const ZANPlacement& other);
    ZANPlacement& operator=(const ZANPlacement& other);
    ~ZANPlacement() override;

    // A damaged transformation record reads as the identity; a missing folder
    // throws ZANStructuredFile::ReadFailedException to the caller.
    virtual void ReadPlacement(ZANStructuredFile* file);
    virtual void WritePlacement(ZANStructuredFile* file);

    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    MJAutoInterface2<ZANEffect> GetEffect() const;
    void SetEffect(MJAutoInterface2<ZANEffect> effect);
    // Empties the effect link.
    void CleanUp();
    int GetFrameIndex() const { return m_frameIndex; }
    void SetFrameIndex(int frame_index) { m_frameIndex = frame_index; }
    ZANTransformation& GetTransformation() { return m_transformation; }
    const ZANTransformation& GetTransformation() const { return m_transformation; }
    ZANColourTransformation& GetColourTransformation() { return m_colourTransformation; }
    const ZANColourTransformation& GetColourTransformation() const
    {
        return m_colourTransformation;
    }
    int GetMorphRatio() const { return m_morphRatio; }
    void SetMorphRatio(int morph_ratio) { m_morphRatio = morph_ratio; }
    const MJGeometry::MJTransformation2D& GetTransformation2D() const
    {
        return m_transformation.GetTransformation2D();
    }

private:
    // What the publishing walk reads of every placement (the frame, the
    // colour transformation and the matrix, which the transformation keeps
    // after its parameters) lies together at the front, in as few cache
    // lines as the members allow.
    Type m_type = TypeShow;
    int m_frameIndex = 0;
    int m_morphRatio = -1;
    MJAutoInterface2<ZANEffect> m_effect;
    ZANColourTransformation m_colourTransformation;
    ZANTransformation m_transformation;
};
