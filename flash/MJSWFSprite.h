#pragma once
// A sprite: a character with a timeline of its own. What its frames place is
// defined in the main timeline before the sprite.

#include "flash/MJSWFObject.h"
#include "flash/MJSWFSequence.h"

namespace MJFlash
{

class MJSWFSprite : public MJSWFObject
{
public:
    MJSWFSprite() { m_sequence.SetOwner(this); }
    MJSWFFrame* AddFrame() { return m_sequence.AddFrame(); }
    MJSWFFrame* GetFrame(int index) const { return m_sequence.GetFrame(index); }
    int TotalFrames() const { return m_sequence.TotalFrames(); }
    MJSWFSequence* GetSequence() { return &m_sequence; }

    bool Write(MJSWFFile& file) override;
    void CollectDependencies(std::vector<MJSWFEntity*>& dependencies) const override;
    bool IsReachedByName(int) const override { return true; }

private:
    MJSWFSequence m_sequence;
};

} // namespace MJFlash
