/*
 * Holds one placement of an effect: its type, frame, morph ratio, transformation and colour
 * transformation, together with a handle to the effect. Reading and writing go through the same
 * fields in the same order inside one folder, so a change to one must be matched in the other. The
 * effect handle is not stored in the file and has to be set separately.
 */
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANEffectBounds.h"

#include "basic/MJReport.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANStructuredFile.h"

ZANPlacement::ZANPlacement() = default;

// The base is built afresh instead of copied, so the new object does not take over the other's
// reference state. The effect handle is shared.
ZANPlacement::ZANPlacement(const ZANPlacement& other)
    : MJReferenceClass2(), m_type(other.m_type), m_frameIndex(other.m_frameIndex),
      m_morphRatio(other.m_morphRatio), m_effect(other.m_effect),
      m_colourTransformation(other.m_colourTransformation), m_transformation(other.m_transformation)
{
}

ZANPlacement& ZANPlacement::operator=(const ZANPlacement& other)
{
    if (this != &other)
    {
        m_type = other.m_type;
        m_effect = other.m_effect;
        m_frameIndex = other.m_frameIndex;
        m_transformation = other.m_transformation;
        m_colourTransformation = other.m_colourTransformation;
        m_morphRatio = other.m_morphRatio;
    }
    return *this;
}

ZANPlacement::~ZANPlacement() = default;

void ZANPlacement::ReadPlacement(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    int type = TypeShow;
    file->ReadInt(type, TypeShow);
    m_type = static_cast<Type>(type);
    file->ReadInt(m_frameIndex, 0);
    // A frame no movie can hold is damage: the placement is refused.
    if (m_frameIndex < 0 || m_frameIndex >= ZANMaximumFrames)
    {
        // Frames are stored from 0 but reported from 1.
        if (MJReport* report = file->GetReport())
            report->ReportError("A placement is at frame %d; a movie holds frames 1 to %d",
                                m_frameIndex + 1, ZANMaximumFrames);
        // Leaves a valid frame behind before the read is abandoned.
        m_frameIndex = 0;
        throw ZANStructuredFile::ReadFailedException();
    }
    m_transformation.Read(file);
    m_colourTransformation.Read(file);
    // Older records have no ratio; they read as 0, not as a new placement's -1.
    file->ReadInt(m_morphRatio, 0);
}

void ZANPlacement::WritePlacement(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(m_type);
    file->WriteInt(m_frameIndex);
    m_transformation.Write(file);
    m_colourTransformation.Write(file);
    file->WriteInt(m_morphRatio);
}

MJAutoInterface2<ZANEffect> ZANPlacement::GetEffect() const
{
    return m_effect;
}

void ZANPlacement::SetEffect(MJAutoInterface2<ZANEffect> effect)
{
    m_effect = std::move(effect);
}

// A placement and an effect holding each other would keep each other alive; this breaks the link.
void ZANPlacement::CleanUp()
{
    m_effect = nullptr;
}
