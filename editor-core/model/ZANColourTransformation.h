#pragma once
// The colour transformation of a placement: offsets and multipliers for red,
// green, blue and alpha, and a type that the effects use and the core only
// keeps.

#include "geometry/MJColourTransformation.h"

class ZANStructuredFile;

namespace MJFlash
{
class MJSWFColourTransformation;
}

class ZANColourTransformation : public MJGeometry::MJColourTransformation
{
public:
    enum Type : int
    {
        TypeDefault = 0
    };

    // The identity, of type 0.
    ZANColourTransformation();
    ZANColourTransformation(const ZANColourTransformation& other);
    ZANColourTransformation& operator=(const ZANColourTransformation& other);
    virtual ~ZANColourTransformation();

    // The eight values and the type.
    bool operator==(const ZANColourTransformation& other) const;
    bool operator!=(const ZANColourTransformation& other) const { return !(*this == other); }

    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }

    void GetSWFColourTransformation(MJFlash::MJSWFColourTransformation& swf) const;
    MJFlash::MJSWFColourTransformation GetSWFColourTransformation() const;
    void SetSWFColourTransformation(const MJFlash::MJSWFColourTransformation& swf);

    // A value that cannot be read gives the identity (the type read stays);
    // a missing folder throws ZANStructuredFile::ReadFailedException.
    void Read(ZANStructuredFile* file);
    void Write(ZANStructuredFile* file) const;

private:
    Type m_type = TypeDefault;
};
